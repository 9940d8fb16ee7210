// MSAA over the accessibility tree: what a Win32 window answers to WM_GETOBJECT (see
// win32_accessibility.cpp for what it implements).
#pragma once

#include "framework/platform/win32/windows_api.h"
#include <ole2.h>
#include <oleacc.h>

#include <cstdint>

namespace korvane {

class TAccessible;

// Answers WM_GETOBJECT for our window `windowId`: the client object of the tree's root shown in
// it. False leaves the message to the system. The first call loads what MSAA needs and starts
// listening to the tree; until then nobody pays anything.
bool Win32AnswerGetObject(std::uint32_t windowId, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The IAccessible of a node (a new reference), the one the window's answer leads to.
IAccessible* Win32AccessibleOf(TAccessible* node);

// Runs what clients asked for (default actions, focus, selection, values) after their calls
// returned: the application's loop calls it, so a click that opens a modal window never holds a
// screen reader's call. Whether anything ran.
bool Win32RunAccessibleRequests();

// Stops following the tree and disconnects every object, which then answers as a node that went:
// the end of a test. The next request starts again.
void Win32EndAccessibility();

}  // namespace korvane
