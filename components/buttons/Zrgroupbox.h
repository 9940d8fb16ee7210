// TZRGroupBox: the library's section frame: a rectangle with rounded corners and a caption in a
// colour matched to the desktop's colour scheme.
#pragma once

#include "framework/widgets/groupbox.h"

namespace korvane {

class TZRGroupBox : public TWideCustomGroupBox {
    PUBLISHED_CLASS(TZRGroupBox)
public:
    explicit TZRGroupBox(TComponent* owner);
    ~TZRGroupBox() override;

    // Kept for the application's message loader; the control never reads it.
    bool AutoLoadMessage() const { return FAutoLoadMessage; }
    void SetAutoLoadMessage(bool value) { FAutoLoadMessage = value; }

    // The caption's colour and the corners' size for the active caption colour in force.
    static TColor CaptionColor();
    static int CornerSize();

    // Inside the rounded frame and below the caption.
    TRect ClientArea() const override;

protected:
    void Paint() override;

private:
    bool FAutoLoadMessage = false;
};

namespace Zrgroupbox {
void Register();
}  // namespace Zrgroupbox

}  // namespace korvane
