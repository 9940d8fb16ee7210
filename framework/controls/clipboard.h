// The clipboard with Unicode text.
#pragma once

#include "framework/core/types.h"

class TWideClipboard {
public:
    WideString AsWideText() const;
    void SetAsWideText(const WideString& text);
    bool HasText() const { return !AsWideText().empty(); }
};

TWideClipboard& WideClipboard();
