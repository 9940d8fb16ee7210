#pragma once

// Sends an event to a window the X server does not know, on a connection of its own, and waits for
// the server's answer. False when Xlib or the server cannot be reached.
bool SendEventToGoneWindow();
// Likewise gives the keyboard to a window that is not shown.
bool FocusHiddenWindow();

// Another program's window holding the keyboard: mapped away from the windows under test and given
// the input focus, on a connection of its own; both go with the object (the focus then goes to
// nobody).
class TOtherProgramsWindow {
public:
    TOtherProgramsWindow();
    ~TOtherProgramsWindow();
    TOtherProgramsWindow(const TOtherProgramsWindow&) = delete;
    TOtherProgramsWindow& operator=(const TOtherProgramsWindow&) = delete;
    // False when Xlib or the server cannot be reached.
    bool Opened() const;
    // Its X id, as xdotool prints it.
    unsigned long Id() const { return FWindow; }

private:
    void* FDisplay = nullptr;
    unsigned long FWindow = 0;
};
