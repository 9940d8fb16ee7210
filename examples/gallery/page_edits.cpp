// Edits: the framework's Unicode edit and the library's time edit with its templates.
#include <array>

#include "components/edits/Zredittime.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/edits.h"

namespace {

using namespace layout;

constexpr int kValue64X = kControlX + 232;
constexpr int kValueX = kValue64X + 150;

constexpr std::int64_t kSample = 3'723'456'789;  // 1 h 02 min 03.456789 s

struct TimeRow {
    const char16_t* caption;
    const char* timeTemplate;
    std::int64_t value;
    bool readOnly;
    bool enabled;
};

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

class TEditsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Edits"; }
    WideString Hint() const override {
        return u"Type digits into a time edit: they overwrite in place, the caret steps over separators, "
               u"Backspace writes 0, - and + sign the signed one. The values follow every key; a zero turns "
               u"blank when you leave it.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Unicode edit (TWideEdit)");
        int y = kMargin + 24;
        FText = b.Add<TWideEdit>(kControlX, y, 220, kEditHeight);
        FText->SetText(u"Gr\u00FC\u00DFe, \u03B5\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, "
                       u"\u043A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430");
        b.RowCaption(y, u"Enabled");
        FTextInfo = b.Live(kControlX + 232, y, 280);
        FText->OnChange = TNotifyEvent([this](TObject*) { ShowText(); });
        ShowText();

        y += kRow;
        auto* readOnly = b.Add<TWideEdit>(kControlX, y, 220, kEditHeight);
        readOnly->SetText(u"Select and copy, but no typing");
        readOnly->SetReadOnly(true);
        b.RowCaption(y, u"Read-only");

        y += kRow;
        auto* disabled = b.Add<TWideEdit>(kControlX, y, 220, kEditHeight);
        disabled->SetText(u"Cannot take the focus");
        disabled->SetEnabled(false);
        b.RowCaption(y, u"Disabled");

        y += kRow;
        auto* limited = b.Add<TWideEdit>(kControlX, y, 220, kEditHeight);
        limited->SetMaxLength(8);
        limited->SetText(u"12345678");
        b.RowCaption(y, u"At most 8");

        y += kEditHeight + kSectionGap;
        b.Heading(y, u"Time edit (TZREditTime)");
        y += 24;
        b.Text(kControlX, y, u"Edit");
        b.Text(kControlX + 132, y, u"Template");
        b.Text(kValue64X, y, u"Value64 (microseconds)");
        b.Text(kValueX, y, u"Value (milliseconds)");
        y += 18;
        for (std::size_t i = 0; i < kTimeRows.size(); ++i) {
            const TimeRow& row = kTimeRows[i];
            auto* edit = b.Add<TZREditTime>(kControlX, y, 120, kEditHeight);
            edit->SetTimeFormat(row.timeTemplate);
            edit->SetValue64(row.value);
            edit->SetReadOnly(row.readOnly);
            edit->SetEnabled(row.enabled);
            b.RowCaption(y, row.caption);
            TLabel* shape = b.Text(kControlX + 132, y + 4, AnsiToWide(row.timeTemplate));
            shape->Font().SetName("Courier");
            FTimes[i] = edit;
            FValues64[i] = b.Live(kValue64X, y, kValueX - kValue64X - 8);
            FValues[i] = b.Live(kValueX, y, 120);
            edit->OnChange = TNotifyEvent([this, i](TObject*) { ShowValue(i); });
            ShowValue(i);
            y += kRow;
        }

        y += 6;
        b.RowCaption(y, u"All editable");
        b.Button(kControlX, y, u"Set 1:02:03.456789", 120)->OnClick =
            TNotifyEvent([this](TObject*) { SetAll(kSample); });
        b.Button(kControlX + 132, y, u"Set zero", 120)->OnClick = TNotifyEvent([this](TObject*) { SetAll(0); });
        b.Button(kControlX + 264, y, u"Swap separators", 120)->OnClick =
            TNotifyEvent([this](TObject*) { SwapSeparators(); });
    }

    TWinControl* Shown() override { return FTimes[0]; }

private:
    void ShowText() {
        FTextInfo->SetCaption(IntToWide(static_cast<long long>(FText->Text().size())) + u" characters");
    }

    void ShowValue(std::size_t i) {
        const std::int64_t v = FTimes[i]->GetValue64();
        FValues64[i]->SetCaption(GroupedNumber(v) + u" \u00B5s");
        FValues[i]->SetCaption(GroupedNumber(FTimes[i]->GetValue()) + u" ms");
    }

    // Every edit except the read-only and the disabled ones, as a person could have typed it.
    void SetAll(std::int64_t value) {
        for (std::size_t i = 0; i < kTimeRows.size(); ++i)
            if (!kTimeRows[i].readOnly && kTimeRows[i].enabled) FTimes[i]->SetValue64(value);
    }

    // The separators are shared by every time edit of the program.
    void SwapSeparators() {
        std::array<std::int64_t, kTimeRows.size()> values;
        for (std::size_t i = 0; i < kTimeRows.size(); ++i) values[i] = FTimes[i]->GetValue64();
        const bool classic = TZREditTime::DefaultSeparator() == "h:.";
        TZREditTime::SetDefaultTimeSeparator(classic ? " :," : "h:.");
        for (std::size_t i = 0; i < kTimeRows.size(); ++i) FTimes[i]->SetValue64(values[i]);
    }

    TWideEdit* FText = nullptr;
    TLabel* FTextInfo = nullptr;
    std::array<TZREditTime*, kTimeRows.size()> FTimes{};
    std::array<TLabel*, kTimeRows.size()> FValues64{};
    std::array<TLabel*, kTimeRows.size()> FValues{};
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeEditsPage() { return std::make_unique<TEditsPage>(); }
