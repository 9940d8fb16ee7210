#include "framework/widgets/hints.h"

#include <algorithm>

namespace korvane {

namespace {

constexpr int kPadding = 3;
constexpr int kBelowPointer = 20;  // clear of the arrow's tip and body

// Follows the control under the pointer and shows its hint after a pause.
class THintController {
public:
    void Hover(TControl* control, TPoint screen) {
        if (control == FControl && control) {
            FPoint = screen;  // moving inside the same control keeps the hint as it is
            return;
        }
        Cancel();
        FControl = control;
        FPoint = screen;
        if (!control || !control->ShowHint() || control->Hint().empty()) return;
        FShowTimer = Application->SetTimer(Application->HintPause(), [this] { Show(); });
    }

    THintWindow* Window() const { return FWindow && FWindow->IsOpen() ? FWindow.Get() : nullptr; }

private:
    void Show() {
        StopTimers();
        TControl* control = FControl;
        if (!control) return;
        if (!FWindow) FWindow = new THintWindow(Application);
        FWindow->ActivateHint(control->RootWindow(), {FPoint.X, FPoint.Y + kBelowPointer}, control->Hint());
        FHideTimer = Application->SetTimer(Application->HintHidePause(), [this] {
            StopTimers();
            if (FWindow) FWindow->ClosePopup();
        });
    }

    void StopTimers() {
        if (FShowTimer) Application->KillTimer(FShowTimer);
        if (FHideTimer) Application->KillTimer(FHideTimer);
        FShowTimer = FHideTimer = 0;
    }

    void Cancel() {
        StopTimers();
        if (FWindow) FWindow->ClosePopup();
        FControl = nullptr;
    }

    TComponentRef<TControl> FControl;
    TPoint FPoint;
    TTimerId FShowTimer = 0;
    TTimerId FHideTimer = 0;
    TComponentRef<THintWindow> FWindow;
};

THintController& Controller() {
    // Never destroyed: the application is a global that goes later at exit, and it still reports
    // hovers while it destroys its forms.
    static THintController* const controller = new THintController;
    return *controller;
}

}  // namespace

DEFINE_CLASS(THintWindow, TPopupWindow, )

THintWindow::THintWindow(TComponent* owner) : TPopupWindow(owner) { SetColor(clInfoBk); }

void THintWindow::ActivateHint(TCustomWindow* owner, TPoint screenPos, const WideString& text) {
    FText = text;
    const TSize extent = MeasureTextBlock(Font(), text, 10000, false);
    SetBounds(Left(), Top(), extent.cx + 2 * kPadding + 2, extent.cy + 2 * kPadding);
    Popup(owner, screenPos);
}

void THintWindow::Paint() {
    TCanvas& c = PaintCanvas();
    c.Brush().SetColor(clInfoText);
    c.FrameRect({0, 0, Width(), Height()});
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(clInfoText);
    const int lineHeight = c.TextHeight(WideString(u"Wp"));
    int y = kPadding;
    for (const WideString& line : WrapText(c, FText, Width(), false)) {
        c.TextOut(kPadding + 1, y, line);
        y += lineHeight;
    }
}

THintWindow* ShownHint() { return Controller().Window(); }

namespace hints {
void Register() {
    Application->OnHover = [](TControl* control, TPoint screen) { Controller().Hover(control, screen); };
}
}  // namespace hints

}  // namespace korvane
