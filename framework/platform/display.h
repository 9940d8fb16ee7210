// The display a backend provides: windows that present finished frames, and input events
// already translated to the platform's virtual keys, shift states and UTF-16 characters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/events.h"
#include "framework/core/types.h"
#include "framework/graphics/bitmap.h"

namespace korvane {

struct TColorDialogRequest;
struct TFontDialogRequest;

struct TDisplayEvent {
    enum Kind : std::uint8_t {
        None,
        KeyDown,      // key, shift
        KeyUp,        // key, shift
        Char,         // ch: one UTF-16 code unit
        MouseDown,    // button, shift (ssDouble for a double click), x, y
        MouseMove,    // shift, x, y
        MouseUp,      // button, shift, x, y
        MouseWheel,   // delta (+120 a notch away from the user), shift, x, y
        MouseLeave,   // the pointer left the window
        CloseRequest,
        Expose,
        Activate,     // the window got the keyboard focus
        Deactivate,
        Wake,         // no content: somebody wants the loop to run
    };
    Kind kind = None;
    std::uint32_t window = 0;
    unsigned short key = 0;
    char16_t ch = 0;
    TShiftState shift;
    TMouseButton button = mbLeft;
    int x = 0;
    int y = 0;
    int delta = 0;
};

struct TWindowParams {
    WideString title;
    int clientWidth = 0;
    int clientHeight = 0;
    bool resizable = false;
    bool centred = true;
    int left = 0;  // when not centred
    int top = 0;
    bool dialog = false;  // no minimise/maximise
    // A pop-up (drop-down list, menu, hint): no border, placed at left/top in screen coordinates,
    // free to reach past its owner's edges, above it, and never taking the keyboard from it.
    bool popup = false;
    std::uint32_t owner = 0;  // the window a pop-up belongs to
};

class IWindow {
public:
    virtual ~IWindow() = default;
    virtual std::uint32_t Id() const = 0;
    virtual void SetTitle(const WideString& title) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Shows `frame` (the whole client area); `dirty` is the part that changed since the last call.
    virtual void Present(const TBitmap& frame, const TRect& dirty) = 0;
    // Where the client area's top-left corner is on the screen.
    virtual TPoint ScreenOrigin() const = 0;
    // Moves the client area's top-left corner to a screen point (pop-ups).
    virtual void MoveTo(int left, int top) = 0;
    // A disabled window takes no input from the user while a modal one is up, as the platform
    // shows it; a backend without the notion ignores it (the application filters input anyway).
    virtual void SetEnabled(bool) {}
};

class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual const char* Name() const = 0;
    virtual std::unique_ptr<IWindow> NewWindow(const TWindowParams& params) = 0;
    // Takes the next event, waiting up to timeoutMs for one (0: do not wait, negative: forever).
    virtual bool NextEvent(TDisplayEvent& event, int timeoutMs) = 0;
    // Thread-safe: makes a waiting NextEvent return.
    virtual void Wake() = 0;
    virtual TSize ScreenSize() = 0;
    virtual WideString ClipboardText() = 0;
    virtual void SetClipboardText(const WideString& text) = 0;
    // Keeps mouse events coming to the window while a button is held outside it.
    virtual void CaptureMouse(bool capture) = 0;
    // The pointer's shape over our windows (crDefault: the arrow).
    virtual void SetCursor(TCursor cursor) = 0;
    // Shortest time between two presents of one window; 0 presents every repaint.
    virtual int FrameIntervalMs() const = 0;
    // Whether anybody can answer a modal window: a person at a screen, or a test that drives the
    // display. Without, a modal box answers itself with its default button.
    virtual bool Attended() const = 0;
    // The platform's own colour and font dialogs, where it has them, run modally over the active
    // window: whether the user confirmed. nullopt leaves the dialog to the framework's own.
    virtual std::optional<bool> NativeColorDialog(TColorDialogRequest&) { return std::nullopt; }
    virtual std::optional<bool> NativeFontDialog(TFontDialogRequest&) { return std::nullopt; }
};

// The display in force. The first use opens one: the headless display when KORVANE_DISPLAY is
// "headless", the platform's own otherwise (EDisplayError when there is none).
IDisplay& Display();
bool HasDisplay();
// Installs a display (tests install a THeadlessDisplay); nullptr closes the one in force.
void SetDisplay(std::unique_ptr<IDisplay> display);

// Thrown when no display can be opened. The message suits any of our programs; Reason() is the
// backend's own account, for a program that words its message itself.
class EDisplayError : public Exception {
public:
    EDisplayError(const std::string& message, std::string reason) : Exception(message), FReason(std::move(reason)) {}
    const std::string& Reason() const { return FReason; }

private:
    std::string FReason;
};

}  // namespace korvane
