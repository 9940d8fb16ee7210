// Edits, on three sheets chosen at the top of the page: the library's numeric and date edits with
// up-downs beside them under three locales; the framework's Unicode edit, the library's text edit
// and the memos; and the library's time edit with its templates.
#include <array>

#include "components/edits/Zreditalpha.h"
#include "components/edits/Zreditdate.h"
#include "components/edits/Zreditnum.h"
#include "components/edits/Zredittime.h"
#include "components/edits/Zrmemo.h"
#include "components/edits/Zrupdown.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/memo.h"

namespace {

using namespace layout;

// The sheet switcher: a row of buttons, the current one underlined.
constexpr int kSheetButtonWidth = 150;
// Each sheet panel runs from here to the bottom of the page, so its height is kPageHeight -
// kSheetY (see Build).
constexpr int kSheetY = 44;  // where a sheet starts on the page
// The underline sits 2 pixels below the sheet buttons and is as wide as one of them; ShowSheet
// only moves it sideways.
constexpr int kMarkHeight = 4;

// --- numbers and dates ---

constexpr int kNumWidth = 80;
// The up-down sits flush against the right edge of its numeric edit, and the live value label
// starts 21 pixels further right: the 15-pixel up-down plus a gap of 6.
constexpr int kSpinX = kControlX + kNumWidth;
constexpr int kNumValueX = kSpinX + 21;
// The date column follows the same scheme: caption, 100-pixel edit, an up-down right after it,
// then the value label 21 pixels beyond the up-down.
constexpr int kDateCaptionX = 344;
constexpr int kDateX = 436;
constexpr int kDateSpinX = kDateX + 100;
constexpr int kDateValueX = kDateSpinX + 21;

// One numeric edit as BuildNumbers makes it: each field goes to the TZREditNum setter of the same
// name, and spin adds an up-down whose increment is step.
struct NumberRow {
    const char16_t* caption;
    // minimum, maximum and value are all integers on one scale; decimals is passed to SetDecimal
    // as it stands.
    int minimum, maximum, decimals, value;
    bool displayZero, readOnly, enabled, spin;
    int step;
};

// Row order is the index used by FNumbers, FNumberValues and the change handlers. kNumbers.size()
// sizes those arrays and places the locale row, so a new row here moves that row down too.
constexpr std::array<NumberRow, 6> kNumbers{{
    {u"0 to 99999", 0, 99999, 0, 1234, true, false, true, true, 1},
    {u"Two decimals", -5000, 50000, 2, 1234, true, false, true, true, 25},
    {u"Up to 0.005", 0, 5, 3, 5, true, false, true, false, 1},
    {u"Blank zero", 0, 999, 0, 0, false, false, true, false, 1},
    {u"Read-only", 0, 99999, 0, 4242, true, true, true, false, 1},
    {u"Disabled", 0, 99999, 0, 777, true, false, false, false, 1},
}};

// One date edit; ShowDate shows a value of 0 as "no date".
struct DateRow {
    const char16_t* caption;
    int value;
    bool readOnly, enabled, spin;
};

// Row order indexes FDates, FDateSpins, FDateValues and FDateCaptions. Only the first two rows
// have spin set, so FDateSpins stays null for the rest.
constexpr std::array<DateRow, 5> kDates{{
    {u"Christmas 2015", 42363, false, true, true},
    {u"No date", 0, false, true, true},
    {u"1 January 1900", 2, false, true, false},
    {u"Read-only", 42363, true, true, false},
    {u"Disabled", 42363, false, false, false},
}};

// A locale as SetLocale applies it: these three fields overwrite the program-wide format settings,
// and name is only the button caption.
struct Locale {
    const char16_t* name;
    const char16_t* dateFormat;
    char16_t dateSeparator;
    char16_t decimalSeparator;
};

constexpr std::array<Locale, 3> kLocales{{
    {u"dd/MM/yyyy, comma", u"dd/MM/yyyy", u'/', u','},
    {u"M/d/yyyy, point", u"M/d/yyyy", u'/', u'.'},
    {u"yyyy-MM-dd, comma", u"yyyy-MM-dd", u'-', u','},
}};

// --- text ---

constexpr int kMemoWidth = 250;
// The second memo starts 12 pixels past the first one and stretches to the right margin.
constexpr int kMemo2X = kControlX + kMemoWidth + 12;

// --- time ---

constexpr int kValue64X = kControlX + 232;
// Time sheet columns: the 120-pixel edit at kControlX, its template at +132, the microsecond value
// at +232 and the millisecond value 150 pixels further on.
constexpr int kValueX = kValue64X + 150;

constexpr std::int64_t kSample = 3'723'456'789;  // 1 h 02 min 03.456789 s

// One time edit. timeTemplate is a narrow string: it goes to SetTimeFormat and, converted, into
// the Courier label beside the edit. value is set through SetValue64.
struct TimeRow {
    const char16_t* caption;
    const char* timeTemplate;
    std::int64_t value;
    bool readOnly;
    bool enabled;
};

// The readOnly and enabled flags also decide which rows SetAll is allowed to overwrite.
constexpr std::array<TimeRow, 8> kTimeRows{{
    {u"Default", "HHMMSSdcm", kSample, false, true},
    {u"Microseconds", "HHMMSSdcmxxx", kSample, false, true},
    {u"Signed", "+SSdcm", -5'123'000, false, true},
    {u"Total seconds", "SSSSdcm", kSample, false, true},
    {u"Hours, minutes", "HHMM", kSample, false, true},
    {u"Zero", "HHMMSSdcm", 0, false, true},
    {u"Read-only", "HHMMSSdcm", kSample, true, true},
    {u"Disabled", "HHMMSSdcm", kSample, false, false},
}};

// The three sheets are panels stacked on the same rectangle, and only one is visible at a time.
// Controls that handlers or the locale and separator switches must reach later are kept in the
// fields at the bottom.
class TEditsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Edits"; }
    WideString Hint() const override {
        return u"Three sheets. Type numbers (red out of bounds, clamped when you leave) and dates over the zeros, "
               u"click or hold the arrows, switch the locale; type into the text edits and memos; type digits "
               u"into the time edits, which overwrite in place.";
    }

    // The buttons, panels and underline come first and the sheets are filled after them.
    // ShowSheet(0) comes last because it needs FMark and each sheet's first control to exist.
    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        const std::array<const char16_t*, 3> names{u"Numbers and dates", u"Text and memos", u"Time"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Button i sits at kMargin + i * 158, so the third one sits at kMargin + 316.
            // ShowSheet places the underline with the same formula.
            const int x = kMargin + static_cast<int>(i) * (kSheetButtonWidth + 8);
            // i is captured by value, so each button keeps its own sheet number.
            b.Button(x, kMargin, names[i], kSheetButtonWidth)->OnClick =
                TNotifyEvent([this, i](TObject*) { ShowSheet(i); });
            // All three panels share one rectangle; only SetVisible in ShowSheet decides which one
            // is seen.
            FSheets[i] = b.Add<TPanel>(0, kSheetY, kPageWidth, kPageHeight - kSheetY);
            FSheets[i]->SetBevelOuter(bvNone);
        }
        FMark = b.Add<TPanel>(kMargin, kMargin + kButtonHeight + 2, kSheetButtonWidth, kMarkHeight);
        FMark->SetBevelOuter(bvNone);
        FMark->SetColor(clHighlight);

        // Each sheet is built through its own builder, made from the panel's owner and the panel
        // itself, rather than through the page builder b.
        TPageBuilder numbers(*FSheets[0]->Owner(), *FSheets[0]);
        BuildNumbers(numbers);
        TPageBuilder text(*FSheets[1]->Owner(), *FSheets[1]);
        BuildText(text);
        TPageBuilder time(*FSheets[2]->Owner(), *FSheets[2]);
        BuildTime(time);
        ShowSheet(0);
    }

    // Gives the control that should take the focus on the current sheet. FSheet indexes this
    // three-entry array, so it must stay in 0..2.
    TWinControl* Shown() override {
        const std::array<TWinControl*, 3> first{FNumbers[0], FText, FTimes[0]};
        return first[FSheet];
    }

    // Lets the gallery count and switch sheets from outside; index must lie in 0..2, since FSheets
    // holds three panels.
    int SheetCount() const override { return static_cast<int>(FSheets.size()); }
    void ShowSheetAt(int index) override { ShowSheet(static_cast<std::size_t>(index)); }

private:
    // Hides every panel but index, records index for Shown, slides the underline under the
    // matching button, and then focuses the sheet's first control.
    void ShowSheet(std::size_t index) {
        for (std::size_t i = 0; i < FSheets.size(); ++i) FSheets[i]->SetVisible(i == index);
        FSheet = index;
        FMark->SetLeft(kMargin + static_cast<int>(index) * (kSheetButtonWidth + 8));
        // The focus is skipped when Shown gives null or when the control reports that it cannot
        // take the focus.
        if (TWinControl* focus = Shown(); focus && focus->CanFocus()) focus->SetFocus();
    }

    // =========================================================================================
    // Numbers and dates

    void BuildNumbers(TPageBuilder& b) {
        b.Heading(kMargin, u"Numeric edit (TZREditNum), date edit (TZREditDate), up-down (TZRUpDown)");
        // Rows start 24 pixels below the heading and are kRow apart; the date column below
        // restarts at this same y.
        int y = kMargin + 24;
        for (std::size_t i = 0; i < kNumbers.size(); ++i) {
            const NumberRow& row = kNumbers[i];
            auto* edit = b.Add<TZREditNum>(kControlX, y, kNumWidth, kEditHeight);
            edit->SetMinimum(row.minimum);
            edit->SetMaximum(row.maximum);
            edit->SetDecimal(row.decimals);
            edit->SetDisplayZero(row.displayZero);
            edit->SetValue(row.value);
            edit->SetReadOnly(row.readOnly);
            edit->SetEnabled(row.enabled);
            // The row caption is linked to the edit as its focus control.
            b.RowCaption(y, row.caption)->SetFocusControl(edit);
            // Only rows with spin get an up-down. Spin associates it with this edit, and the row's
            // step becomes its increment, e.g. 25 on the "Two decimals" row.
            if (row.spin) Spin(b, kSpinX, y, edit)->SetIncrement(row.step);
            // The label may grow up to 8 pixels short of the date captions.
            FNumberValues[i] = b.Live(kNumValueX, y, kDateCaptionX - kNumValueX - 8);
            // i is captured by value, so every edit refreshes only its own label.
            edit->OnChange = TNotifyEvent([this, i](TObject*) { ShowNumber(i); });
            FNumbers[i] = edit;
            // Fills the label once, before any change has happened.
            ShowNumber(i);
            y += kRow;
        }
        y = kMargin + 24;
        for (std::size_t i = 0; i < kDates.size(); ++i) {
            // The caption and up-down outlive the date edit: SetLocale rebuilds the edit, and
            // MakeDate then links both of them to the new one.
            FDateCaptions[i] = b.Text(kDateCaptionX, y + 4, kDates[i].caption);
            FDateValues[i] = b.Live(kDateValueX, y, kPageWidth - kMargin - kDateValueX);
            // The up-down starts with no associate; MakeDate attaches it. Rows without spin leave
            // their FDateSpins entry null, and MakeDate tests for that.
            if (kDates[i].spin) FDateSpins[i] = Spin(b, kDateSpinX, y, nullptr);
            MakeDate(b.Add<TZREditDate>(kDateX, y, 100, kEditHeight), i, kDates[i].value);
            y += kRow;
        }
        // One row below the last date: an up-down with no edit, disabled, shown for its look.
        TZRUpDown* off = Spin(b, kDateSpinX, y, nullptr);
        off->SetEnabled(false);
        b.Text(kDateCaptionX, y + 4, u"Disabled up-down")->SetFocusControl(off);

        // The locale row sits two pixels below the last numeric row, at kMargin + 24 + 6 * kRow +
        // 2 with six rows.
        y = kMargin + 24 + static_cast<int>(kNumbers.size()) * kRow + 2;
        b.RowCaption(y, u"Locale", nullptr, kButtonHeight);
        // Buttons are 124 wide on a 132-pixel pitch. Each lambda passes its constant table row, so
        // the reference given to SetLocale stays valid.
        for (std::size_t i = 0; i < kLocales.size(); ++i)
            b.Button(kControlX + static_cast<int>(i) * 132, y, kLocales[i].name, 124)->OnClick =
                TNotifyEvent([this, i](TObject*) { SetLocale(kLocales[i]); });
        // The label starts after the three buttons and runs to the right margin.
        FLocale = b.Live(kControlX + 3 * 132, y, kPageWidth - kMargin - kControlX - 3 * 132);
        ShowLocale();
    }

    // The up-down is 15 pixels wide and as high as an edit. edit may be null; it is then
    // unattached until SetAssociateEdit is called again.
    TZRUpDown* Spin(TPageBuilder& b, int x, int y, TZRCustomEdit* edit) {
        auto* spin = b.Add<TZRUpDown>(x, y, 15, kEditHeight);
        spin->SetAssociateEdit(edit);
        return spin;
    }

    // A date edit takes its field order from the locale when it is made: a new locale needs new ones.
    void MakeDate(TZREditDate* edit, std::size_t i, int value) {
        // Used both for the first edit of a row and for every edit SetLocale rebuilds, so every
        // per-row setting and link must be set here rather than in BuildNumbers.
        edit->SetValue(value);
        edit->SetReadOnly(kDates[i].readOnly);
        edit->SetEnabled(kDates[i].enabled);
        edit->OnChange = TNotifyEvent([this, i](TObject*) { ShowDate(i); });
        // The up-down and the caption still point at the edit they had; here they are moved onto
        // this one.
        if (FDateSpins[i]) FDateSpins[i]->SetAssociateEdit(edit);
        FDateCaptions[i]->SetFocusControl(edit);
        FDates[i] = edit;
        ShowDate(i);
    }

    // Switches the program-wide format settings. Numeric edits are kept and reset in place; date
    // edits are replaced, as the comment on MakeDate requires.
    void SetLocale(const Locale& locale) {
        // The numeric values are read under the old settings and set again under the new ones.
        std::array<int, kNumbers.size()> numbers;
        for (std::size_t i = 0; i < kNumbers.size(); ++i) numbers[i] = FNumbers[i]->GetValue();
        // A copy of the current settings, so every field other than these three is kept.
        TFormatSettings settings = FormatSettings();
        settings.ShortDateFormat = locale.dateFormat;
        settings.DateSeparator = locale.dateSeparator;
        settings.DecimalSeparator = locale.decimalSeparator;
        SetFormatSettings(settings);
        for (std::size_t i = 0; i < kNumbers.size(); ++i) {
            // Each edit's maximum length is recomputed before its saved value is put back.
            FNumbers[i]->UpdateMaxLength();
            FNumbers[i]->SetValue(numbers[i]);
        }
        for (std::size_t i = 0; i < kDates.size(); ++i) {
            TZREditDate* old = FDates[i];
            // The value and tab order are read before the delete below, because old must not be
            // touched after it.
            const int value = old->GetValue(), tabOrder = old->TabOrder();
            // The new edit gets the old one's owner, parent and bounds, so it takes the same place
            // on the sheet.
            auto* edit = new TZREditDate(old->Owner());
            edit->SetParent(old->Parent());
            edit->SetBounds(old->Left(), old->Top(), old->Width(), old->Height());
            delete old;
            edit->SetTabOrder(tabOrder);
            MakeDate(edit, i, value);
        }
        // Refreshes the label that shows the format now in force.
        ShowLocale();
    }

    // The label shows the committed value (GetValue), grouped. The out-of-bounds check uses
    // GetCurrentValue instead, e.g. 120000 typed on the first row (maximum 99999) adds " (out of
    // bounds)".
    void ShowNumber(std::size_t i) {
        const TZREditNum& edit = *FNumbers[i];
        const int current = edit.GetCurrentValue();
        WideString text = u"Value " + GroupedNumber(edit.GetValue());
        if (current < edit.Minimum() || current > edit.Maximum()) text += u" (out of bounds)";
        FNumberValues[i]->SetCaption(text);
    }

    // DoGetValue reports through valid whether the text forms a real date. An invalid date wins
    // over zero, zero reads "no date", and any other value is shown as a grouped day number.
    void ShowDate(std::size_t i) {
        bool valid = true;
        const int day = FDates[i]->DoGetValue(valid);
        FDateValues[i]->SetCaption(!valid     ? WideString(u"no real date")
                                   : day == 0 ? WideString(u"no date")
                                              : u"day " + GroupedNumber(day));
    }

    // Shows the short date format and the decimal separator in quotes, e.g. dd/MM/yyyy  "," after
    // the first locale button.
    void ShowLocale() {
        const TFormatSettings& s = FormatSettings();
        FLocale->SetCaption(s.ShortDateFormat + u"  \"" + WideString(1, s.DecimalSeparator) + u"\"");
    }

    // =========================================================================================
    // Text and memos

    void BuildText(TPageBuilder& b) {
        b.Heading(kMargin, u"Unicode edit (TWideEdit)");
        int y = kMargin + 24;
        // FText is kept in a field because Shown focuses it and ShowText counts its text.
        FText = b.Add<TWideEdit>(kControlX, y, 220, kEditHeight);
        FText->SetText(u"Gr\u00FC\u00DFe, \u03B5\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, "
                       u"\u043A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430");
        b.RowCaption(y, u"Enabled")->SetFocusControl(FText);
        // The character count appears 232 pixels right of the edit's left edge, past the 220-pixel
        // edit.
        FTextInfo = b.Live(kControlX + 232, y, 280);
        FText->OnChange = TNotifyEvent([this](TObject*) { ShowText(); });
        ShowText();

        y += kRow;
        auto* readOnly = b.Add<TWideEdit>(kControlX, y, 220, kEditHeight);
        readOnly->SetText(u"Select and copy, but no typing");
        readOnly->SetReadOnly(true);
        b.RowCaption(y, u"Read-only")->SetFocusControl(readOnly);
        auto* disabled = b.Add<TWideEdit>(kControlX + 232, y, 160, kEditHeight);
        disabled->SetText(u"Cannot take the focus");
        disabled->SetEnabled(false);
        b.Text(kControlX + 400, y + 4, u"Disabled")->SetFocusControl(disabled);

        y += kRow;
        auto* limited = b.Add<TWideEdit>(kControlX, y, 220, kEditHeight);
        // The limit is set before the text, and the eight-character text fills it exactly.
        limited->SetMaxLength(8);
        limited->SetText(u"12345678");
        b.RowCaption(y, u"At most 8")->SetFocusControl(limited);

        // Sections are kEditHeight + kSectionGap apart, each with a 24-pixel heading.
        y += kEditHeight + kSectionGap;
        b.Heading(y, u"Text edit (TZREditAlpha)");
        y += 24;
        auto* alpha = b.Add<TZREditAlpha>(kControlX, y, 180, kEditHeight);
        alpha->SetText(u"Free text, \u00E9\u00E0\u00FC\u00DF \u03B1\u03B2\u03B3");
        alpha->SetMaxLength(40);
        b.RowCaption(y, u"At most 40")->SetFocusControl(alpha);
        auto* alphaReadOnly = b.Add<TZREditAlpha>(kControlX + 192, y, 140, kEditHeight);
        alphaReadOnly->SetText(u"Read-only text");
        alphaReadOnly->SetReadOnly(true);
        alphaReadOnly->SetHint(u"Read-only text edit");
        auto* alphaDisabled = b.Add<TZREditAlpha>(kControlX + 344, y, 140, kEditHeight);
        alphaDisabled->SetText(u"Disabled text");
        alphaDisabled->SetEnabled(false);
        alphaDisabled->SetHint(u"Disabled text edit");

        y += kEditHeight + kSectionGap;
        b.Heading(y, u"Memos (TZRMemo, TWideMemo)");
        y += 24;
        TLabel* memoCaption = b.RowCaption(y, u"Word wrap, 5 lines");
        // FMemo is kept because ShowMemo reads its lines, its limit and its rows.
        FMemo = b.Add<TZRMemo>(kControlX, y, kMemoWidth, 110);
        memoCaption->SetFocusControl(FMemo);
        // ShowMemo reports this limit of five lines next to the current line and row counts.
        FMemo->SetMaxLine(5);
        FMemo->SetScrollBars(ssVertical);
        FMemo->SetText(u"A library memo: words wrap at its edge, and rows made that way are not lines.\r\n"
                       u"Enter stops at five lines; more lines pasted go when you leave.\r\nThird line.");
        // Both memos call ShowMemo, which refreshes both labels whichever memo changed.
        FMemo->OnChange = TNotifyEvent([this](TObject*) { ShowMemo(); });
        FWide = b.Add<TWideMemo>(kMemo2X, y, kPageWidth - kMargin - kMemo2X, 110);
        FWide->SetWordWrap(false);
        FWide->SetHint(u"Framework memo, no word wrap");
        FWide->SetScrollBars(ssBoth);
        WideString lines;
        // Twelve lines, each ending in CRLF, too long to fit without the sideways scroll bar.
        for (int i = 1; i <= 12; ++i)
            lines += u"Line " + IntToWide(i) + u" of the framework memo, without word wrap: it scrolls sideways.\r\n";
        FWide->SetText(lines);
        FWide->OnChange = TNotifyEvent([this](TObject*) { ShowMemo(); });
        // The two info labels sit 2 pixels under the 110-pixel memos.
        y += 110 + 2;
        FMemoInfo = b.Live(kControlX, y, kMemoWidth);
        FWideInfo = b.Live(kMemo2X, y, kPageWidth - kMargin - kMemo2X);
        // Called once here because OnChange fires only on later edits, and both labels exist only
        // from this line on.
        ShowMemo();

        y += 24;
        TLabel* offCaption = b.RowCaption(y, u"Disabled, read-only");
        auto* off = b.Add<TZRMemo>(kControlX, y, kMemoWidth, 44);
        offCaption->SetFocusControl(off);
        off->SetText(u"A disabled memo: greyed text on the button face.");
        off->SetEnabled(false);
        auto* fixed = b.Add<TWideMemo>(kMemo2X, y, kPageWidth - kMargin - kMemo2X, 44);
        fixed->SetText(u"Read-only: select and copy,\r\nbut no typing.");
        fixed->SetReadOnly(true);
        fixed->SetHint(u"Read-only framework memo");
    }

    // The count is Text().size(), the string's element count.
    void ShowText() {
        FTextInfo->SetCaption(IntToWide(static_cast<long long>(FText->Text().size())) + u" characters");
    }

    // The library memo reports CountLines of its text against MaxLine, plus RowCount; the
    // framework memo reports Lines().Count() and its text size.
    void ShowMemo() {
        FMemoInfo->SetCaption(IntToWide(TZRMemo::CountLines(FMemo->Text())) + u" lines of " +
                              IntToWide(FMemo->MaxLine()) + u", " + IntToWide(FMemo->RowCount()) + u" rows");
        FWideInfo->SetCaption(IntToWide(FWide->Lines().Count()) + u" lines, " +
                              IntToWide(static_cast<long long>(FWide->Text().size())) + u" characters");
    }

    // =========================================================================================
    // Time

    void BuildTime(TPageBuilder& b) {
        b.Heading(kMargin, u"Time edit (TZREditTime)");
        int y = kMargin + 24;
        // Column headers sit 18 pixels above the first row.
        b.Text(kControlX, y, u"Edit");
        b.Text(kControlX + 132, y, u"Template");
        b.Text(kValue64X, y, u"Value64 (microseconds)");
        b.Text(kValueX, y, u"Value (milliseconds)");
        y += 18;
        for (std::size_t i = 0; i < kTimeRows.size(); ++i) {
            const TimeRow& row = kTimeRows[i];
            auto* edit = b.Add<TZREditTime>(kControlX, y, 120, kEditHeight);
            // The template is set before the value that is shown in it.
            edit->SetTimeFormat(row.timeTemplate);
            edit->SetValue64(row.value);
            edit->SetReadOnly(row.readOnly);
            edit->SetEnabled(row.enabled);
            b.RowCaption(y, row.caption)->SetFocusControl(edit);
            // The template is shown as written, in Courier; AnsiToWide converts the narrow string
            // for the label.
            TLabel* shape = b.Text(kControlX + 132, y + 4, AnsiToWide(row.timeTemplate));
            shape->Font().SetName("Courier");
            FTimes[i] = edit;
            FValues64[i] = b.Live(kValue64X, y, kValueX - kValue64X - 8);
            FValues[i] = b.Live(kValueX, y, 120);
            // Each edit refreshes both of its value labels; i is captured by value.
            edit->OnChange = TNotifyEvent([this, i](TObject*) { ShowValue(i); });
            ShowValue(i);
            y += kRow;
        }

        // The button row sits 6 pixels below the last time row.
        y += 6;
        b.RowCaption(y, u"All editable");
        b.Button(kControlX, y, u"Set 1:02:03.456789", 120)->OnClick =
            TNotifyEvent([this](TObject*) { SetAll(kSample); });
        b.Button(kControlX + 132, y, u"Set zero", 120)->OnClick = TNotifyEvent([this](TObject*) { SetAll(0); });
        b.Button(kControlX + 264, y, u"Swap separators", 120)->OnClick =
            TNotifyEvent([this](TObject*) { SwapSeparators(); });
    }

    // Both labels read the same edit: Value64 in microseconds and GetValue in milliseconds, each
    // grouped.
    void ShowValue(std::size_t i) {
        const std::int64_t v = FTimes[i]->GetValue64();
        FValues64[i]->SetCaption(GroupedNumber(v) + u" \u00B5s");
        FValues[i]->SetCaption(GroupedNumber(FTimes[i]->GetValue()) + u" ms");
    }

    // Every edit except the read-only and the disabled ones, as a person could have typed it.
    void SetAll(std::int64_t value) {
        // The table flags decide, not the edits' current state, so the read-only and disabled rows
        // keep their values.
        for (std::size_t i = 0; i < kTimeRows.size(); ++i)
            if (!kTimeRows[i].readOnly && kTimeRows[i].enabled) FTimes[i]->SetValue64(value);
    }

    // The separators are shared by every time edit of the program.
    void SwapSeparators() {
        // Values are saved before the switch and set back after it, so every edit shows its value
        // again with the new separators.
        std::array<std::int64_t, kTimeRows.size()> values;
        for (std::size_t i = 0; i < kTimeRows.size(); ++i) values[i] = FTimes[i]->GetValue64();
        // Compares with one of the two sets only, so each click toggles between them, and any
        // other default goes to "h:.".
        const bool classic = TZREditTime::DefaultSeparator() == "h:.";
        TZREditTime::SetDefaultTimeSeparator(classic ? " :," : "h:.");
        for (std::size_t i = 0; i < kTimeRows.size(); ++i) FTimes[i]->SetValue64(values[i]);
    }

    // Indexed by sheet number; FSheet is the visible one and is read by Shown.
    std::array<TPanel*, 3> FSheets{};
    TPanel* FMark = nullptr;
    std::size_t FSheet = 0;

    // These arrays are indexed like the tables they are sized from, and are filled only by
    // BuildNumbers, MakeDate and BuildTime.
    std::array<TZREditNum*, kNumbers.size()> FNumbers{};
    std::array<TLabel*, kNumbers.size()> FNumberValues{};
    // Entries are replaced on every locale change; FDateSpins and FDateCaptions keep their
    // objects.
    std::array<TZREditDate*, kDates.size()> FDates{};
    std::array<TZRUpDown*, kDates.size()> FDateSpins{};
    std::array<TLabel*, kDates.size()> FDateValues{};
    std::array<TLabel*, kDates.size()> FDateCaptions{};
    TLabel* FLocale = nullptr;

    TWideEdit* FText = nullptr;
    TLabel* FTextInfo = nullptr;
    TZRMemo* FMemo = nullptr;
    TWideMemo* FWide = nullptr;
    TLabel* FMemoInfo = nullptr;
    TLabel* FWideInfo = nullptr;

    std::array<TZREditTime*, kTimeRows.size()> FTimes{};
    std::array<TLabel*, kTimeRows.size()> FValues64{};
    std::array<TLabel*, kTimeRows.size()> FValues{};
};

}  // namespace

// Returns a new page whose control fields are all null until Build runs.
std::unique_ptr<TGalleryPage> MakeEditsPage() { return std::make_unique<TEditsPage>(); }
