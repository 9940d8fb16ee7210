// Object-bound callbacks with the sender first, as the controls publish them.
#pragma once

#include <functional>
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

using TKeyEvent = TEvent<TObject*, unsigned short&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char16_t&>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;

}  // namespace korvane
