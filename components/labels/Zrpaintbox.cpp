#include "components/labels/Zrpaintbox.h"

namespace korvane {

DEFINE_CLASS(TZRPaintBox, TCustomControl,
    b.Publish({"DoubleBuffered", "Align", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove",
               "OnResize"});
    b.Event("OnPaint", &TZRPaintBox::OnPaint))

// Every windowed control of the framework can be a parent, at run time and in form files, so the
// box needs no flag to hold children.
TZRPaintBox::TZRPaintBox(TComponent* owner) : TCustomControl(owner) {}

void TZRPaintBox::Paint() { OnPaint(this); }

namespace Zrpaintbox {
void Register() { RegisterComponents("Korvane", {&TZRPaintBox::StaticClass()}); }
}

}  // namespace korvane
