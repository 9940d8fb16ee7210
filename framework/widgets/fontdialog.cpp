/*
 * Runs a modal font dialog that edits a private copy of the request's font and copies it back only
 * on OK. The family, style and size edits and lists, and the optional effects group (strikeout,
 * underline, colour), each write their part into FFont. FFont's OnChange then repaints the sample.
 * When the program writes text into an edit, ShowText raises FUpdating, so the edit's OnChange is
 * not taken as typing. Register installs ShowFontDialog as the framework's font dialog presenter.
 */
#include "framework/widgets/fontdialog.h"

#include <algorithm>

#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/widgets/style.h"

namespace korvane {

namespace {

constexpr int kMaxPoints = 1638;  // the largest size a font height holds

// Only ASCII A–Z are folded, so other letters must match exactly.
char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

bool StartsWithNoCase(const WideString& text, const WideString& prefix) {
    // An empty prefix passes, since the loop below never runs.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldAscii(text[i]) != FoldAscii(prefix[i])) return false;
    return true;
}

// Digits as a size in points; 0 when the text is no size.
int PointsOf(const WideString& text) {
    int v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;
        // The value saturates at kMaxPoints + 1, so a long digit run cannot overflow int and is
        // then rejected. For example, "12" gives 12, while "99999", "12a" and the empty text give
        // 0.
        v = std::min(kMaxPoints + 1, v * 10 + (c - u'0'));
    }
    return v <= kMaxPoints ? v : 0;
}

struct TNamedColor {
    const char16_t* name;
    TColor color;
};

// FColors is filled from this table in this order, after an optional "Custom" entry, so combo item
// i always pairs with FColors[i].
const TNamedColor kNamedColors[] = {
    {u"Black", clBlack}, {u"Maroon", clMaroon}, {u"Green", clGreen}, {u"Olive", clOlive},
    {u"Navy", clNavy},   {u"Purple", clPurple}, {u"Teal", clTeal},   {u"Gray", clGray},
    {u"Silver", clSilver}, {u"Red", clRed},     {u"Lime", clLime},   {u"Yellow", clYellow},
    {u"Blue", clBlue},   {u"Fuchsia", clFuchsia}, {u"Aqua", clAqua}, {u"White", clWhite},
};

}  // namespace

// =============================================================================================
// TFontSample

DEFINE_CLASS(TFontSample, TCustomControl, )

TFontSample::TFontSample(TComponent* owner, const TFont& font) : TCustomControl(owner), FSampleFont(font) {}

// The sample font is assigned into the canvas on each paint, and clipping keeps large sizes inside
// the box.
void TFontSample::Paint() {
    TCanvas& c = Canvas();
    c.Font().Assign(FSampleFont);
    TTextFormat format{taCenter, tlCenter};
    format.Clip = true;
    CurrentStyle().DrawAlignedText(c, ClientRect(), Text(), format, true);
}

// =============================================================================================
// TFontDialogForm

const std::vector<int>& TFontDialogForm::StandardSizes() {
    // FSizeList is filled from this vector in order, so SizeChosen can turn a list index straight
    // into a size.
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

DEFINE_CLASS(TFontDialogForm, TForm, )

TFontDialogForm::TFontDialogForm(const TFontDialogRequest& request) : TForm(nullptr), FFont(std::make_unique<TFont>()) {
    // FFont is a copy, so changes made in the dialog leave request.Font alone until ShowFontDialog
    // copies them back after OK.
    FFont->Assign(request.Font);
    SetCaption(u"Font");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    // The form's own font is what its controls use; the chosen font reaches only the sample.
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);

    // kListTop is 8 + 16 + 21 = 45, where a 21-pixel edit starting at 24 ends. Every list ends at
    // 165.
    constexpr int kMargin = 8, kLabelGap = 16, kListTop = kMargin + kLabelGap + 21, kListBottom = 165;
    auto label = [this](TWinControl* parent, int x, int y, const WideString& text) {
        auto* l = new TLabel(this);
        l->SetParent(parent);
        l->SetLeft(x);
        l->SetTop(y);
        l->SetCaption(text);
    };
    auto list = [this](int x, int y, int w, int h) {
        auto* l = new TWideListBox(this);
        l->SetParent(this);
        l->SetBounds(x, y, w, h);
        return l;
    };
    auto edit = [this](int x, int y, int w) {
        auto* e = new TWideEdit(this);
        e->SetParent(this);
        e->SetBounds(x, y, w, 21);
        return e;
    };

    // Family: typed, or picked from the installed ones.
    label(this, kMargin, kMargin, u"&Font:");
    FNameEdit = edit(kMargin, kMargin + kLabelGap, 160);
    FFamilyList = list(kMargin, kListTop, 160, kListBottom - kListTop);
    FFamilyList->Items().BeginUpdate();
    for (const std::string& family : InstalledFontFamilies()) FFamilyList->Items().Add(Utf8ToWide(family));
    FFamilyList->Items().EndUpdate();

    label(this, 176, kMargin, u"Font st&yle:");
    // The style list has no edit above it, so it starts at 24 and is 141 high, ending at 165 like
    // the others.
    FStyleList = list(176, kMargin + kLabelGap, 110, kListBottom - kMargin - kLabelGap);
    for (const char16_t* style : {u"Regular", u"Italic", u"Bold", u"Bold Italic"}) FStyleList->Items().Add(style);

    label(this, 294, kMargin, u"&Size:");
    FSizeEdit = edit(294, kMargin + kLabelGap, 60);
    FSizeList = list(294, kListTop, 60, kListBottom - kListTop);
    for (int size : StandardSizes()) FSizeList->Items().Add(IntToWide(size));

    auto button = [this](int y, const WideString& caption, TModalResult result) {
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetBounds(366, y, 75, 23);
        b->SetCaption(caption);
        b->SetModalResult(result);
        return b;
    };
    FOk = button(kMargin + kLabelGap, u"OK", mrOk);
    FOk->SetDefault(true);
    FCancel = button(kMargin + kLabelGap + 29, u"Cancel", mrCancel);
    FCancel->SetCancel(true);

    // Effects, only when asked for.
    const bool effects = request.Options.Contains(fdEffects);
    constexpr int kBoxTop = kListBottom + 8, kBoxHeight = 100;
    FEffects = new TWideGroupBox(this);
    FEffects->SetParent(this);
    FEffects->SetBounds(kMargin, kBoxTop, 160, kBoxHeight);
    FEffects->SetCaption(u"Effects");
    // The group and its controls exist even when hidden, so the constructor and EffectsChanged can
    // read the check boxes and the colour box either way.
    FEffects->SetVisible(effects);
    auto check = [this](int y, const WideString& caption, bool checked) {
        auto* c = new TWideCheckBox(this);
        c->SetParent(FEffects);
        c->SetBounds(8, y, 120, 17);
        c->SetCaption(caption);
        c->SetChecked(checked);
        c->OnClick = [this](TObject*) { EffectsChanged(); };
        return c;
    };
    FStrikeOut = check(2, u"Stri&keout", FFont->Style().Contains(fsStrikeOut));
    FUnderline = check(22, u"&Underline", FFont->Style().Contains(fsUnderline));
    label(FEffects, 8, 44, u"&Color:");
    FColorBox = new TWideComboBox(this);
    FColorBox->SetParent(FEffects);
    FColorBox->SetBounds(50, 40, 100, 21);
    FColorBox->SetStyle(csOwnerDrawFixed);
    FColorBox->SetItemHeight(15);
    FColorBox->SetDropDownCount(17);
    // A colour of none of the named ones stays on offer as it is.
    const TColor current = FFont->Color();
    if (std::none_of(std::begin(kNamedColors), std::end(kNamedColors),
                     [current](const TNamedColor& n) { return n.color == current; })) {
        FColorBox->Items().Add(u"Custom");
        FColors.push_back(current);
    }
    for (const TNamedColor& n : kNamedColors) {
        FColorBox->Items().Add(n.name);
        FColors.push_back(n.color);
    }
    // FColors holds the current colour either as a named entry or as "Custom", so find always
    // lands on a valid index.
    FColorBox->SetItemIndex(static_cast<int>(std::find(FColors.begin(), FColors.end(), current) - FColors.begin()));
    FColorBox->OnDrawItem = [this](TObject*, int index, TRect rect, TOwnerDrawState state) {
        DrawColorItem(index, rect, state);
    };
    FColorBox->OnChange = [this](TObject*) { EffectsChanged(); };

    FSampleBox = new TWideGroupBox(this);
    FSampleBox->SetParent(this);
    FSampleBox->SetCaption(u"Sample");
    // With effects, the sample sits beside the group, at 176 and 265 wide; without them it takes
    // the row from 8 and 433 wide. Both end at 441, and the client width of 449 adds the 8-pixel
    // margin.
    FSampleBox->SetBounds(effects ? 176 : kMargin, kBoxTop, effects ? 265 : 433, kBoxHeight);
    FSample = new TFontSample(this, *FFont);
    FSample->SetParent(FSampleBox);
    FSample->SetAlign(alClient);
    SetClientSize(449, kBoxTop + kBoxHeight + kMargin);

    FFont->OnChange = [this] { FSample->Invalidate(); };
    // ShowText below raises FUpdating, so the initial text it writes into these edits does not
    // reach NameTyped or SizeTyped.
    FNameEdit->OnChange = [this](TObject*) { NameTyped(); };
    FFamilyList->OnClick = [this](TObject*) { FamilyChosen(); };
    FStyleList->OnClick = [this](TObject*) { StyleChosen(); };
    FSizeEdit->OnChange = [this](TObject*) { SizeTyped(); };
    FSizeList->OnClick = [this](TObject*) { SizeChosen(); };

    // What the font is now, shown as if typed, without changing it.
    ShowText(*FNameEdit, AnsiToWide(FFont->Name()));
    const WideString name = FNameEdit->Text();
    for (int i = 0; i < FFamilyList->Items().Count(); ++i)
        if (StartsWithNoCase(FFamilyList->Items().Strings(i), name) && FFamilyList->Items().Strings(i).size() == name.size())
            FFamilyList->SetItemIndex(i);
    // The style index counts bold as 2 and italic as 1, matching the order Regular, Italic, Bold,
    // Bold Italic; StyleChosen reads the same bits back.
    FStyleList->SetItemIndex((FFont->Style().Contains(fsBold) ? 2 : 0) + (FFont->Style().Contains(fsItalic) ? 1 : 0));
    ShowText(*FSizeEdit, IntToWide(FFont->Size()));
    // IndexOf gives −1 for a size not in the list, which leaves nothing selected.
    FSizeList->SetItemIndex(FSizeList->Items().IndexOf(FSizeEdit->Text()));
    SetActiveControl(FNameEdit);
}

void TFontDialogForm::ShowText(TWideEdit& edit, const WideString& text) {
    FUpdating = true;
    edit.SetText(text);
    FUpdating = false;
}

void TFontDialogForm::NameTyped() {
    if (FUpdating) return;
    const WideString name = FNameEdit->Text();
    // Clearing the edit keeps the last family rather than setting an empty name.
    if (!name.empty()) FFont->SetName(WideToAnsi(name));
    // The list shows the first family the typed letters begin.
    const TWideStrings& families = FFamilyList->Items();
    // Typing "ar", for example, selects the first family whose name begins with those letters in
    // either case. With no match, or an empty name, the list selection is cleared.
    for (int i = 0; i < families.Count() && !name.empty(); ++i)
        if (StartsWithNoCase(families.Strings(i), name)) {
            FFamilyList->SetItemIndex(i);
            return;
        }
    FFamilyList->SetItemIndex(-1);
}

void TFontDialogForm::FamilyChosen() {
    const int i = FFamilyList->ItemIndex();
    if (i < 0) return;
    const WideString family = FFamilyList->Items().Strings(i);
    // The text is shown, not typed, so NameTyped does not redo its prefix search and move the list
    // away from the chosen row.
    ShowText(*FNameEdit, family);
    FFont->SetName(WideToAnsi(family));
}

void TFontDialogForm::StyleChosen() {
    const int i = FStyleList->ItemIndex();
    if (i < 0) return;
    TFontStyles style = FFont->Style();
    // Only bold and italic are set here; strikeout and underline in the same style set are kept.
    // For example, i = 3 sets both.
    style = (i & 2) ? style << fsBold : style >> fsBold;
    style = (i & 1) ? style << fsItalic : style >> fsItalic;
    FFont->SetStyle(style);
}

void TFontDialogForm::SizeTyped() {
    if (FUpdating) return;
    // The list follows the typed text exactly; "13" selects nothing but still sets 13 points
    // below.
    FSizeList->SetItemIndex(FSizeList->Items().IndexOf(FSizeEdit->Text()));
    // Text that is no size leaves the size as it was.
    if (const int points = PointsOf(FSizeEdit->Text()); points > 0) FFont->SetSize(points);
}

void TFontDialogForm::SizeChosen() {
    const int i = FSizeList->ItemIndex();
    if (i < 0) return;
    ShowText(*FSizeEdit, FSizeList->Items().Strings(i));
    // Taking the size from StandardSizes rather than parsing the item text relies on the list
    // having been filled from it in order.
    FFont->SetSize(StandardSizes()[static_cast<std::size_t>(i)]);
}

void TFontDialogForm::EffectsChanged() {
    TFontStyles style = FFont->Style();
    // Both effect flags are rebuilt from the check boxes while bold and italic are kept, so one
    // handler serves both boxes and the colour box.
    style = FStrikeOut->Checked() ? style << fsStrikeOut : style >> fsStrikeOut;
    style = FUnderline->Checked() ? style << fsUnderline : style >> fsUnderline;
    FFont->SetStyle(style);
    if (const int i = FColorBox->ItemIndex(); i >= 0) FFont->SetColor(FColors[static_cast<std::size_t>(i)]);
}

void TFontDialogForm::DrawColorItem(int index, const TRect& rect, TOwnerDrawState state) {
    TCanvas& c = FColorBox->Canvas();
    // A disabled item is never drawn highlighted, even when selected.
    const bool selected = state.Contains(odSelected) && !state.Contains(odDisabled);
    c.Brush().SetColor(selected ? clHighlight : clWindow);
    c.FillRect(rect);
    // The swatch is 22 pixels wide, two pixels in from the item's left and top. The name starts
    // four pixels after it and is centred vertically by its text height.
    const TRect swatch{rect.Left + 2, rect.Top + 2, rect.Left + 24, rect.Bottom - 2};
    c.Brush().SetColor(FColors[static_cast<std::size_t>(index)]);
    c.FillRect(swatch);
    c.Brush().SetColor(clWindowText);
    c.FrameRect(swatch);
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(state.Contains(odDisabled) ? clGrayText : selected ? clHighlightText : clWindowText);
    const WideString text = FColorBox->Items().Strings(index);
    c.TextRect(rect, swatch.Right + 4, rect.Top + (rect.Height() - c.TextHeight(text)) / 2, text);
}

bool ShowFontDialog(TFontDialogRequest& request) {
    TFontDialogForm form(request);
    if (form.ShowModal() != mrOk) return false;
    // A cancelled or closed dialog returns false with request.Font untouched.
    request.Font.Assign(form.ChosenFont());
    return true;
}

namespace fontdialog {
// Once this has run, the framework's font dialog requests are answered by ShowFontDialog.
void Register() { SetFontDialogPresenter(ShowFontDialog); }
}  // namespace fontdialog

}  // namespace korvane
