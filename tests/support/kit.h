// Test support: a headless application, keys and clicks sent as a user would, frames read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/controls/dialogs.h"
#include "framework/controls/forms.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

// Puts the application on a headless display (once per process) and returns it.
THeadlessDisplay& UseHeadless();
// Processes everything pending.
void Pump();

// Keys and text go through the display's event queue and the form's dispatch, like a backend's.
void PressKey(TCustomForm& form, unsigned short key, TShiftState shift = {});
void TypeText(TCustomForm& form, const WideString& text);
// Queues a press and release at window coordinates without processing them (for a window that a
// modal loop will serve).
void PostClick(std::uint32_t window, int x, int y, TMouseButton button = mbLeft);
// A left click at form coordinates, or at the centre of a control.
void ClickAt(TCustomForm& form, int x, int y, TMouseButton button = mbLeft);
void ClickOn(TControl& control, TMouseButton button = mbLeft);
void DoubleClickOn(TControl& control);

// Repaints what is dirty and returns the form's frame.
const TBitmap& Frame(TCustomForm& form);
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
