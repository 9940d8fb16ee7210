// Hints: a small pop-up with a control's Hint text, shown when the pointer rests over a control
// whose ShowHint is on, in the classic tooltip colours.
#pragma once

#include "framework/controls/application.h"

namespace korvane {

class THintWindow : public TPopupWindow {
    PUBLISHED_CLASS(THintWindow)
public:
    explicit THintWindow(TComponent* owner);
    // Sizes itself to `text` (CR LF breaks lines) and shows it at a screen point.
    void ActivateHint(TCustomWindow* owner, TPoint screenPos, const WideString& text);
    const WideString& Text() const { return FText; }

    TAccRole AccRole() const override { return TAccRole::ToolTip; }
    WideString AccName() const override { return FText; }

protected:
    void Paint() override;

private:
    WideString FText;
};

// The hint window the application shows now, or nullptr.
THintWindow* ShownHint();

namespace hints {
// Makes the application show hints.
void Register();
}  // namespace hints

}  // namespace korvane
