// Object-bound callbacks with the sender first, as the controls publish them.
#pragma once

#include <functional>
#include <type_traits>
#include <string>
#include <utility>

#include "framework/core/types.h"

namespace korvane {

class TObject;

// An event slot: a callable plus, when it was bound from a form file or to a published method, the
// method's name (so that the form file can write the binding back).
template <class... Args>
class TEvent {
public:
    using Handler = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    TEvent(Handler h, std::string methodName = {}) : FHandler(std::move(h)), FName(std::move(methodName)) {}
    // Any callable taking the event's arguments: a lambda, a free function, a bound object.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> &&
                                                !std::is_same_v<std::decay_t<F>, Handler> &&
                                                std::is_invocable_v<F&, Args...>>>
    TEvent(F&& f) : FHandler(std::forward<F>(f)) {}
    template <class C, class Base>
    TEvent(C* object, void (Base::*method)(Args...), std::string methodName = {})
        : FHandler([object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); }),
          FName(std::move(methodName)) {}

    explicit operator bool() const { return static_cast<bool>(FHandler); }
    void operator()(Args... a) const {
        if (FHandler) FHandler(std::forward<Args>(a)...);
    }
    const std::string& MethodName() const { return FName; }
    const Handler& Function() const { return FHandler; }

private:
    Handler FHandler;
    std::string FName;
};

using TNotifyEvent = TEvent<TObject*>;

enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
using enum TShiftStateItem;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

// Mouse pointer shapes, by the platform's numbers.
using TCursor = short;
constexpr TCursor crDefault = 0;  // the parent's, and at the top the arrow
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crHandPoint = -21;

// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;

using TKeyEvent = TEvent<TObject*, unsigned short&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char16_t&>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
// Sender, shift, wheel delta (+120 a notch away from the user), pointer in the control, handled.
using TMouseWheelEvent = TEvent<TObject*, TShiftState, int, TPoint, bool&>;

}  // namespace korvane
