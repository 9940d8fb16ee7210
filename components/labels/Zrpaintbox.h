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
    const TNotifyEvent& OnPaint() const { return FPaintHandler; }
    void SetOnPaint(TNotifyEvent handler) { FPaintHandler = std::move(handler); }

protected:
    void Paint() override;

private:
    TNotifyEvent FPaintHandler;
};

namespace Zrpaintbox {
void Register();
}

}  // namespace korvane
