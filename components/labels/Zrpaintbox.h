// TZRPaintBox: a windowed drawing surface whose content the application paints in OnPaint, and
// which, unlike a plain paint box, holds other controls as its children.
#pragma once

#include "framework/controls/controls.h"

namespace korvane {

class TZRPaintBox : public TCustomControl {
    PUBLISHED_CLASS(TZRPaintBox)
public:
    explicit TZRPaintBox(TComponent* owner);

    // A surface the program draws on.
    TAccRole AccRole() const override { return TAccRole::Canvas; }

    // Called by every paint with the box as sender, to draw on Canvas() over the background,
    // which is already filled with Color. Children are painted after it, over its drawing.
    TNotifyEvent OnPaint;
    // The same as assigning OnPaint (the older spelling, kept for the programs that use it).
    void SetOnPaint(TNotifyEvent handler) { OnPaint = std::move(handler); }

protected:
    void Paint() override;
};

namespace Zrpaintbox {
void Register();
}

}  // namespace korvane
