// Actions: the library's action list, its actions' shortcuts, and what ran.
#include <array>

#include "app/Unitmainform.h"
#include "components/labels/Zractionlist.h"
#include "components/labels/Zrlabelinfo.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"

namespace {

using namespace layout;

// Row columns, counted from kControlX = 132: shortcut text at 132, state at 242, run count at 322,
// the Run button at 392, and the toggle one button width and a 12-pixel gap later, at 392 + 75 +
// 12 = 479.
constexpr int kShortCutX = kControlX;
constexpr int kStateX = kControlX + 110;
constexpr int kRunsX = kControlX + 190;
constexpr int kRunX = kControlX + 260;
constexpr int kToggleX = kRunX + kButtonWidth + 12;

struct ActionSpec {
    const char16_t* caption;
    TShortCut shortCut;
    bool enabled;
};

// An entry's index is its row and the index every handler captures: Ran has its own status text
// for indices 0 to 3, and shows the caption for any other.
constexpr std::array<ActionSpec, 5> kActions{{
    {u"Say hello", scCtrl | 'H', true},
    {u"Count", VK_F1 + 5, true},
    {u"Toggle the light", scCtrl | 'L', true},
    {u"Show the folder", scCtrl | scAlt | 'E', true},
    {u"Disabled at start", scCtrl | 'D', false},
}};

class TActionsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Actions"; }
    WideString Hint() const override {
        return u"Press the shortcuts anywhere in the gallery, or the Run buttons: the status line says what ran "
               u"and how. A disabled action ignores both until Enable turns it on.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Action list (TZRActionList)");
        int y = kMargin + 24;
        b.Text(kMargin, y, u"Action");
        b.Text(kShortCutX, y, u"Shortcut");
        b.Text(kStateX, y, u"State");
        b.Text(kRunsX, y, u"Runs");
        y += 20;

        auto* list = b.Component<TZRActionList>();
        for (std::size_t i = 0; i < kActions.size(); ++i) {
            const ActionSpec& spec = kActions[i];
            auto* action = b.Component<TAction>();
            action->SetActionList(list);
            action->SetCaption(spec.caption);
            action->SetShortCut(spec.shortCut);
            action->SetEnabled(spec.enabled);
            action->OnExecute = TNotifyEvent([this, i](TObject*) { Ran(i); });
            FActions[i] = action;

            b.RowCaption(y, spec.caption);
            // Placed 4 pixels down, as Live places its labels, so the shortcut shares a text line
            // with the state and the count.
            b.Text(kShortCutX, y + 4, AnsiToWide(ShortCutToText(spec.shortCut)));
            FStates[i] = b.Live(kStateX, y, 70);
            FRuns[i] = b.Live(kRunsX, y, 60);
            TButton* run = b.Button(kRunX, y, u"Run");
            // FByButton is true only around Execute, so when Ran is reached from here it names the
            // Run button; a shortcut reaches Ran with the flag false and names its key. If Execute
            // returns false, only the lower line changes, to say nothing ran.
            run->OnClick = TNotifyEvent([this, i](TObject*) {
                FByButton = true;
                if (!FActions[i]->Execute()) Refused(i);
                FByButton = false;
            });
            // Kept so that Shown gives the keyboard focus to the first row's Run button.
            if (i == 0) FFirstRun = run;
            // Made without a caption; ShowRow writes Enable or Disable from the action's current
            // state.
            FToggles[i] = b.Button(kToggleX, y, WideString());
            FToggles[i]->OnClick = TNotifyEvent([this, i](TObject*) {
                FActions[i]->SetEnabled(!FActions[i]->Enabled());
                ShowRow(i);
            });
            ShowRow(i);
            // Each row takes 30 pixels: a 25-pixel button and a 5-pixel gap.
            y += kButtonHeight + 5;
        }

        // The last row already added its 5-pixel gap, so the heading lands a full kSectionGap of
        // 20 below the last buttons.
        y += kSectionGap - 5;
        b.Heading(y, u"What ran");
        y += 24;
        // 2 * 75 + 392 - 132 + 12 = 422 wide, so from x = 132 it ends at 554, the right edge of
        // the toggle column.
        FStatus = b.Add<TZRLabelInfo>(kControlX, y, 2 * kButtonWidth + kRunX - kControlX + 12, 23);
        FStatus->SetLight(true);
        FStatus->SetLightColor(kLightGreen);
        FStatus->SetCaption(u"Ready");
        // 5 pixels down to sit on the text line of the 23-pixel status line.
        b.Text(kMargin, y + 5, u"Status line");
        y += 23 + 8;
        FHow = b.Live(kControlX, y, 400);
        FHow->SetCaption(u"No action has run yet.");
    }

    TWinControl* Shown() override { return FFirstRun; }

private:
    // The enabled state is read from the action, not from kActions, so after a toggle the row
    // shows what the action now does.
    void ShowRow(std::size_t i) {
        FStates[i]->SetCaption(FActions[i]->Enabled() ? u"enabled" : u"disabled");
        FRuns[i]->SetCaption(IntToWide(FCounts[i]));
        FToggles[i]->SetCaption(FActions[i]->Enabled() ? u"Disable" : u"Enable");
    }

    void Ran(std::size_t i) {
        ++FCounts[i];
        ShowRow(i);
        const WideString how = FByButton ? WideString(u"its Run button")
                                         : AnsiToWide(ShortCutToText(FActions[i]->ShortCut()));
        switch (i) {
            case 0: FStatus->SetCaption(u"Hello!"); break;
            case 1: FStatus->SetCaption(u"Count: " + IntToWide(FCounts[i])); break;
            case 2:
                // Each run flips the light and names the new state, so a second run turns it back.
                FStatus->SetLight(!FStatus->Light());
                FStatus->SetCaption(FStatus->Light() ? u"Light on" : u"Light off");
                break;
            case 3: FStatus->SetCaption(u"The utility shows its folder here"); break;
            default: FStatus->SetCaption(kActions[i].caption); break;
        }
        // With a key the line reads "Say hello ran, by " and the shortcut's own text; with the
        // button it ends "by its Run button.".
        FHow->SetCaption(WideString(kActions[i].caption) + u" ran, by " + how + u".");
    }

    void Refused(std::size_t i) { FHow->SetCaption(WideString(kActions[i].caption) + u" is disabled: nothing ran."); }

    // All five arrays are indexed like kActions; only Ran raises a count.
    std::array<TAction*, kActions.size()> FActions{};
    std::array<TLabel*, kActions.size()> FStates{};
    std::array<TLabel*, kActions.size()> FRuns{};
    std::array<TButton*, kActions.size()> FToggles{};
    std::array<int, kActions.size()> FCounts{};
    TButton* FFirstRun = nullptr;
    TZRLabelInfo* FStatus = nullptr;
    TLabel* FHow = nullptr;
    bool FByButton = false;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeActionsPage() { return std::make_unique<TActionsPage>(); }
