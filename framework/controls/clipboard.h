// The clipboard with Unicode text.
#pragma once

#include "framework/core/types.h"

namespace korvane {

class TWideClipboard {
public:
    WideString AsWideText() const;
    void SetAsWideText(const WideString& text);
    bool HasText() const { return !AsWideText().empty(); }
};

TWideClipboard& WideClipboard();

}  // namespace korvane
