// The binding key the library's data controls hold: the name of the application setting a control
// shows. The controls only keep it; its length is the one rule.
#pragma once

#include "framework/widgets/msgbox.h"

namespace korvane {

constexpr std::size_t kMaxBindKeyLength = 32;

// Stores `value` in `key`, or refuses a key longer than 32 characters with the library's one
// message box and keeps the old key.
inline void StoreBindKey(AnsiString& key, const AnsiString& value) {
    if (value.size() > kMaxBindKeyLength) {
        ShowMessage("setdbindex : value not permit");
        return;
    }
    key = value;
}

}  // namespace korvane
