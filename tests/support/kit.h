// Test support: a headless application, keys and clicks sent as a user would, frames read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/controls/dialogs.h"
#include "framework/controls/forms.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

// Puts the application on a headless display (once per process) and returns it. The tests drive
// it and answer its modal boxes themselves, so it counts as attended.
THeadlessDisplay& UseHeadless();
// Processes everything pending.
void Pump();

// Keys and text go through the display's event queue and the form's dispatch, like a backend's.
void PressKey(TCustomWindow& window, unsigned short key, TShiftState shift = {});
void TypeText(TCustomWindow& window, const WideString& text);
// Queues a press and release at window coordinates without processing them (for a window that a
// modal loop will serve).
void PostClick(std::uint32_t window, int x, int y, TMouseButton button = mbLeft);
// A left click at window coordinates (a form or a pop-up), or at the centre of a control.
void ClickAt(TCustomWindow& window, int x, int y, TMouseButton button = mbLeft);
void ClickOn(TControl& control, TMouseButton button = mbLeft);
void DoubleClickOn(TControl& control);
// Two left clicks at window coordinates, the second a double click.
void DoubleClickAt(TCustomWindow& window, int x, int y);
// Presses, moves with the button held, and releases: a drag from one point to another.
void DragFrom(TCustomWindow& window, int x1, int y1, int x2, int y2);
// The left button goes down at window coordinates and stays down (a button held pressed); the
// release comes with ReleaseMouse, at the same or another point.
void PressMouse(TCustomWindow& window, int x, int y);
void ReleaseMouse(TCustomWindow& window, int x, int y);
// The pointer moves to window coordinates (hover, enter and leave follow).
void MoveMouse(TCustomWindow& window, int x, int y);
// The pointer leaves the window.
void LeaveWindow(TCustomWindow& window);
// Turns the wheel at window coordinates: positive notches away from the user.
void WheelAt(TCustomWindow& window, int x, int y, int notches, TShiftState shift = {});
// Processes messages for about `ms` milliseconds of real time (timers run meanwhile).
void PumpFor(int ms);

// Repaints what is dirty and returns the form's frame.
const TBitmap& Frame(TCustomForm& form);
// The pop-ups open now, the most recent last.
const std::vector<TPopupWindow*>& OpenPopups();
// The colour at (x, y) of a frame as 0x00BBGGRR, comparable with ColorToRGB.
std::uint32_t RGBAt(const TBitmap& frame, int x, int y);
// Saves the frame as a PNG beside the test binary when the current test has failed.
void SaveFrameIfFailed(const TBitmap& frame, const std::string& name);

// Answers message boxes instead of showing them, and keeps what they said.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    std::vector<TMessageBoxRequest> boxes;
    int answer;
};
