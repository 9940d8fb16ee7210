// TZREditFont: a font's name and size, written in that font, with a ">>" button that opens the
// font dialog; a confirmed choice becomes the font and raises OnChange.
#pragma once

#include <memory>

#include "framework/widgets/stdctrls.h"

namespace korvane {

class TZREditFont : public TCustomControl {
    PUBLISHED_CLASS(TZREditFont)
public:
    explicit TZREditFont(TComponent* owner);
    ~TZREditFont() override;

    const AnsiString& DBIndex() const { return FDBIndex; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);
    // The chosen font; changing it in place repaints without OnChange.
    TFont* GetEditFont() const { return FEditFont.get(); }
    // Copies every attribute of `font`, repaints, and raises OnChange every time.
    void SetEditFont(const TFont* font);
    // Without effects the dialog offers no colour, underline or strike-out, and the font keeps
    // its colour.
    bool UseFontEffects() const { return FUseFontEffects; }
    void SetUseFontEffects(bool value) { FUseFontEffects = value; }
    // The background the sample text is drawn on.
    TColor ColorBk() const { return FColorBk; }
    void SetColorBk(TColor colour);
    // The ">>" button's click: the font dialog, started from the font.
    void ButtonClick(TObject* sender);
    TButton& Button() { return *FButton; }
    // What the chooser writes: the font's name, " - " and its size in points.
    AnsiString Description() const;

    // A font was chosen in the dialog (or set by SetEditFont).
    TNotifyEvent OnChange;

    // A font chooser named by its description (after its label's text, when it has one).
    TAccRole AccRole() const override { return TAccRole::FontChooser; }
    WideString AccName() const override;
    TAccActions AccActions() const override { return {TAccAction::Press}; }
    bool AccDoAction(TAccAction action) override;

protected:
    void Paint() override;

private:
    AnsiString FDBIndex;
    std::unique_ptr<TFont> FEditFont;
    TButton* FButton;  // a child, owned by this chooser
    bool FUseFontEffects = true;
    TColor FColorBk = clWhite;
};

namespace Zreditfont {
void Register();
}  // namespace Zreditfont

}  // namespace korvane
