// The font dialog the framework shows on the desktop: the installed families (fontconfig), the
// four styles, sizes, a sample written in the font chosen, and, when asked for, the effects
// (strike-out, underline, colour).
#pragma once

#include <memory>
#include <vector>

#include "framework/controls/commondialogs.h"
#include "framework/controls/forms.h"
#include "framework/widgets/checks.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/listbox.h"
#include "framework/widgets/stdctrls.h"

namespace korvane {

// A line of text in a font, centred: the dialog's sample.
class TFontSample : public TCustomControl {
    PUBLISHED_CLASS(TFontSample)
public:
    TFontSample(TComponent* owner, const TFont& font);
    WideString Text() const { return u"AaBbYyZz"; }

    TAccRole AccRole() const override { return TAccRole::Label; }
    WideString AccName() const override { return Text(); }

protected:
    void Paint() override;

private:
    const TFont& FSampleFont;
};

class TFontDialogForm : public TForm {
    PUBLISHED_CLASS(TFontDialogForm)
public:
    // The sizes the size list offers; any other can be typed.
    static const std::vector<int>& StandardSizes();

    explicit TFontDialogForm(const TFontDialogRequest& request);

    // The font as chosen so far.
    const TFont& ChosenFont() const { return *FFont; }

    TWideEdit& NameEdit() { return *FNameEdit; }
    TWideListBox& FamilyList() { return *FFamilyList; }
    TWideListBox& StyleList() { return *FStyleList; }
    TWideEdit& SizeEdit() { return *FSizeEdit; }
    TWideListBox& SizeList() { return *FSizeList; }
    TWideGroupBox& EffectsBox() { return *FEffects; }
    TWideCheckBox& StrikeOutBox() { return *FStrikeOut; }
    TWideCheckBox& UnderlineBox() { return *FUnderline; }
    TWideComboBox& ColorBox() { return *FColorBox; }
    TFontSample& Sample() { return *FSample; }
    TButton& OkButton() { return *FOk; }
    TButton& CancelButton() { return *FCancel; }

private:
    void NameTyped();
    void FamilyChosen();
    void StyleChosen();
    void SizeTyped();
    void SizeChosen();
    void EffectsChanged();
    void DrawColorItem(int index, const TRect& rect, TOwnerDrawState state);
    // Sets an edit's text without it counting as typed.
    void ShowText(TWideEdit& edit, const WideString& text);

    std::unique_ptr<TFont> FFont;
    std::vector<TColor> FColors;  // the colour of each entry of the colour box
    bool FUpdating = false;
    TWideEdit* FNameEdit;
    TWideListBox* FFamilyList;
    TWideListBox* FStyleList;
    TWideEdit* FSizeEdit;
    TWideListBox* FSizeList;
    TWideGroupBox* FEffects;
    TWideCheckBox* FStrikeOut;
    TWideCheckBox* FUnderline;
    TWideComboBox* FColorBox;
    TWideGroupBox* FSampleBox;
    TFontSample* FSample;
    TButton* FOk;
    TButton* FCancel;
};

// Shows the dialog now, whatever hook is set.
bool ShowFontDialog(TFontDialogRequest& request);

namespace fontdialog {
// Makes the font dialogs show this dialog.
void Register();
}  // namespace fontdialog

}  // namespace korvane
