// TZREditColor: a swatch of one colour with a ">>" button that opens the colour dialog; a
// confirmed choice becomes the colour and raises OnChange.
#pragma once

#include "framework/widgets/stdctrls.h"

namespace korvane {

class TZREditColor : public TCustomControl {
    PUBLISHED_CLASS(TZREditColor)
public:
    explicit TZREditColor(TComponent* owner);
    ~TZREditColor() override;

    const AnsiString& DBIndex() const { return FDBIndex; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);
    TColor EditColor() const { return FEditColor; }
    // Stores the colour, repaints, and raises OnChange every time, the same colour again included.
    virtual void SetEditColor(TColor colour);
    // The ">>" button's click: the colour dialog, started from EditColor.
    void ButtonClick(TObject* sender);
    TButton& Button() { return *FButton; }

    // A colour was chosen in the dialog (or set by SetEditColor), the same one again included.
    TNotifyEvent OnChange;

    // A colour chooser whose name says the colour (after its label's text, when it has one).
    TAccRole AccRole() const override { return TAccRole::ColorChooser; }
    WideString AccName() const override;
    TAccActions AccActions() const override { return {TAccAction::Press}; }
    bool AccDoAction(TAccAction action) override;

protected:
    void Paint() override;

private:
    AnsiString FDBIndex;
    TColor FEditColor = clWhite;
    TButton* FButton;  // a child, owned by this chooser
};

namespace Zreditcolor {
void Register();
}  // namespace Zreditcolor

}  // namespace korvane
