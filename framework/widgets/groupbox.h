// The group box: an etched frame with a caption set into its top line, around the controls of one
// section of a form.
#pragma once

#include "framework/widgets/style.h"

namespace korvane {

// Children live inside the frame, below the caption: their (0, 0) is the client area's top-left,
// which moves down when the caption's font grows.
class TWideCustomGroupBox : public TCustomControl {
    PUBLISHED_CLASS(TWideCustomGroupBox)
public:
    explicit TWideCustomGroupBox(TComponent* owner);

    // The title in the frame's top edge.
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& caption);

    TRect ClientArea() const override;

    // A grouping named by its caption; its child controls are its members.
    TAccRole AccRole() const override { return TAccRole::Grouping; }
    WideString AccName() const override { return StripAccelChars(FCaption); }
    std::vector<TAccessible*> AccMembers() const override;

protected:
    void Paint() override;
    void FontChanged() override;
    // The height of a caption line in the control's font.
    int CaptionHeight() const;

private:
    WideString FCaption;
};

// A frame with a caption around related controls.
class TWideGroupBox : public TWideCustomGroupBox {
    PUBLISHED_CLASS(TWideGroupBox)
public:
    explicit TWideGroupBox(TComponent* owner);
};

namespace groupbox {
// Makes TWideGroupBox known to form files.
void Register();
}  // namespace groupbox

}  // namespace korvane
