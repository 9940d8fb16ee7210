// What the display tests share: events written one line each (a mismatch prints readably), test
// pictures and their comparison, and a watchdog for calls that must return.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "framework/core/events.h"
#include "framework/graphics/bitmap.h"
#include "framework/platform/display.h"

namespace korvane::displaytest {

// Set flags are named in kNames' fixed order, not the order they were added, and joined by spaces
// inside brackets: {ssRight, ssCtrl} gives "[ctrl right]", and an empty state gives "[]".
inline std::string ShiftText(TShiftState s) {
    static constexpr std::pair<TShiftStateItem, const char*> kNames[] = {
        {ssShift, "shift"}, {ssCtrl, "ctrl"},     {ssAlt, "alt"},      {ssLeft, "left"},
        {ssRight, "right"}, {ssMiddle, "middle"}, {ssDouble, "double"},
    };
    std::string text = "[";
    for (auto [item, name] : kNames) {
        if (!s.Contains(item)) continue;
        // A size above 1 means a name already follows the "[", so a space goes only between names.
        if (text.size() > 1) text += ' ';
        text += name;
    }
    return text + "]";
}

// One line per event, so that a mismatch prints readably.
inline std::string Describe(const TDisplayEvent& e) {
    // Mouse button lines index this array with int(e.button), so the button's value must lie in
    // 0..2.
    static const char* const kButtons[] = {"left", "right", "middle"};
    char buffer[96];
    switch (e.kind) {
        case TDisplayEvent::KeyDown:
        case TDisplayEvent::KeyUp:
            // The key code prints as at least two uppercase hex digits, then a space, then the
            // shift text: 'A' with Shift gives "KeyDown 0x41 [shift]".
            std::snprintf(buffer, sizeof buffer, "%s 0x%02X ", e.kind == TDisplayEvent::KeyDown ? "KeyDown" : "KeyUp",
                          e.key);
            return buffer + ShiftText(e.shift);
        // Each UTF-16 unit gets its own line, so an emoji shows as two lines, such as U+D83D and
        // U+DE00.
        case TDisplayEvent::Char: std::snprintf(buffer, sizeof buffer, "Char U+%04X", unsigned(e.ch)); return buffer;
        case TDisplayEvent::MouseDown:
        case TDisplayEvent::MouseUp:
            std::snprintf(buffer, sizeof buffer, "%s %s %d,%d ", e.kind == TDisplayEvent::MouseDown ? "MouseDown" : "MouseUp",
                          kButtons[int(e.button)], e.x, e.y);
            return buffer + ShiftText(e.shift);
        case TDisplayEvent::MouseMove:
            std::snprintf(buffer, sizeof buffer, "MouseMove %d,%d ", e.x, e.y);
            return buffer + ShiftText(e.shift);
        case TDisplayEvent::MouseWheel:
            // %+d always prints the sign, so one notch prints as +120 and the other as -120.
            std::snprintf(buffer, sizeof buffer, "MouseWheel %+d %d,%d ", e.delta, e.x, e.y);
            return buffer + ShiftText(e.shift);
        case TDisplayEvent::MouseLeave: return "MouseLeave";
        // A kind with no format still prints its number, so a mismatch stays readable.
        default: std::snprintf(buffer, sizeof buffer, "event %d", int(e.kind)); return buffer;
    }
}

// The expected line is built through Describe, so it matches the actual event's line character for
// character. Fields not set here keep their defaults.
inline std::string KeyDown(unsigned short key, TShiftState shift = {}) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::KeyDown;
    e.key = key;
    e.shift = shift;
    return Describe(e);
}

inline std::string Char(char16_t ch) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::Char;
    e.ch = ch;
    return Describe(e);
}

inline std::string Mouse(TDisplayEvent::Kind kind, TMouseButton button, int x, int y, TShiftState shift = {}) {
    TDisplayEvent e;
    e.kind = kind;
    e.button = button;
    e.x = x;
    e.y = y;
    e.shift = shift;
    return Describe(e);
}

// mbLeft is only there because Mouse needs a button: Describe prints no button for MouseMove.
inline std::string Move(int x, int y, TShiftState shift = {}) { return Mouse(TDisplayEvent::MouseMove, mbLeft, x, y, shift); }

// Distinct values in every channel, changing along both axes: swapped channels, a wrong pitch or
// a shifted row all show.
inline TBitmap Pattern(int width, int height, int seed) {
    // Each channel has its own formula masked to one byte, and alpha is always 0xFF: red from
    // x*37+y+seed, green from y*59+x*3 (the same for any seed), blue from (x^y)*11+seed*7. For
    // x=1, y=0, seed=0 that gives red 0x25, green 0x03, blue 0x0B, so the pixel is 0xFF25030B.
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, 0xFF000000u | TPixel((x * 37 + y + seed) & 0xFF) << 16 | TPixel((y * 59 + x * 3) & 0xFF) << 8 |
                                 TPixel(((x ^ y) * 11 + seed * 7) & 0xFF));
    return b;
}

// "" when equal, else where they first differ.
inline std::string Difference(const TBitmap& expected, const TBitmap& actual) {
    // Sizes are compared first, so the pixel loop never reads outside the actual bitmap.
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
        return "size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) + ", expected " +
               std::to_string(expected.Width()) + "x" + std::to_string(expected.Height());
    // Rows are scanned top to bottom, so the first difference reported is the first in row-major
    // order.
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (expected.Pixel(x, y) != actual.Pixel(x, y)) {
                char buffer[96];
                std::snprintf(buffer, sizeof buffer, "pixel %d,%d is %08X, expected %08X", x, y, actual.Pixel(x, y),
                              expected.Pixel(x, y));
                return buffer;
            }
    return "";
}

// Aborts the process when a blocking call the test makes never returns, rather than hanging CI.
class Watchdog {
public:
    // The thread starts while the constructor runs and waits up to 30 seconds for FDone. If time
    // runs out, it prints the call's name and aborts.
    explicit Watchdog(const char* what) : FThread([this, what] {
        std::unique_lock lock(FMutex);
        // With the predicate, a spurious wake-up does not end the wait early, and a notify that
        // came before the wait began is still seen.
        if (!FCv.wait_for(lock, std::chrono::seconds(30), [this] { return FDone; })) {
            std::fprintf(stderr, "%s did not return\n", what);
            std::abort();
        }
    }) {}
    ~Watchdog() {
        {
            // FDone is set under the mutex, so the waiting thread cannot check it just before the
            // notify and then sleep through it.
            std::lock_guard lock(FMutex);
            FDone = true;
        }
        FCv.notify_all();
        // The destructor blocks until the thread has seen FDone and ended.
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FCv;
    bool FDone = false;
    // FThread is declared last, so the mutex, condition variable and FDone are built before the
    // thread's lambda can touch them.
    std::thread FThread;
};

}  // namespace korvane::displaytest
