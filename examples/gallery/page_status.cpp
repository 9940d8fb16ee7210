// Status label: the library's self-drawn status line (look 0) in every light colour of the
// utility's update run, with the utility's own captions in the language chosen on the gallery.
#include <array>
#include <functional>

#include "app/Unitmainform.h"
#include "components/labels/Zrlabelinfo.h"
#include "examples/gallery/page.h"
#include "framework/widgets/edits.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"

namespace {

using namespace layout;

// The utility's status line is this size.
constexpr int kStatusWidth = 225;
// kPitch is the row step for a standard-height label, which leaves 7 pixels between rows.
constexpr int kStatusHeight = 23;
constexpr int kPitch = 30;

// One sample: its caption from the utility's texts, its light, and when the utility shows it.
struct Sample {
    const char16_t* name;
    // Kept as a function of the texts, so captions can be rebuilt whenever the language changes.
    std::function<WideString(const TUtilityTexts&)> caption;
    bool light;
    TColor colour;
    bool enabled;
    int height;
    const char16_t* moment;
};

// Built once, on first use. Index i matches FSamples[i], so both hold 10 entries.
const std::array<Sample, 10>& Samples() {
    static const std::array<Sample, 10> samples{{
        {u"Red", [](const TUtilityTexts& t) { return t.statusInit; }, true, kLightRed, true, kStatusHeight,
         u"the search for the package starts"},
        {u"Orange", [](const TUtilityTexts& t) { return t.statusCleanup; }, true, kLightOrange, true, kStatusHeight,
         u"the clean-up phase"},
        {u"Yellow", [](const TUtilityTexts& t) { return t.statusInstall; }, true, kLightYellow, true, kStatusHeight,
         u"the installer runs"},
        {u"Green", [](const TUtilityTexts& t) { return t.statusInstall + t.ok; }, true, kLightGreen, true,
         kStatusHeight, u"the installer has ended"},
        {u"Error", [](const TUtilityTexts& t) { return t.statusInit + t.statusError; }, true, kLightRed, true,
         kStatusHeight, u"no package folder on drive C:"},
        {u"Light off", [](const TUtilityTexts& t) { return t.statusInit + t.ok; }, false, kLightRed, true,
         kStatusHeight, u"a caption alone"},
        {u"Disabled", [](const TUtilityTexts& t) { return t.statusCleanup; }, true, kLightOrange, false,
         kStatusHeight, u"a disabled label: greyed"},
        {u"Two lines", [](const TUtilityTexts& t) { return t.statusCleanup + u"\r\n" + t.statusInstall; }, true,
         kLightYellow, true, 36, u"each line centred in its half"},
        {u"Too wide", [](const TUtilityTexts& t) { return t.steps[0]; }, true, kLightGreen, true, kStatusHeight,
         u"the font shrinks to fit"},
        {u"Empty", [](const TUtilityTexts&) { return WideString(); }, true, kLightRed, true, kStatusHeight,
         u"background, frame and light"},
    }};
    return samples;
}

// The update run as the status line shows it, phase after phase.
struct Phase {
    std::function<WideString(const TUtilityTexts&)> caption;
    bool light;
    TColor colour;
    // Each value is the bar position at that phase. The last phase reaches 300, the bar's maximum.
    int progress;  // of 300, like the utility's bar
};

// Phase 0 is the empty line with the light off. The six phases after it step through the utility's
// run.
const std::array<Phase, 7>& Phases() {
    static const std::array<Phase, 7> phases{{
        {[](const TUtilityTexts&) { return WideString(); }, false, kLightRed, 0},
        {[](const TUtilityTexts& t) { return t.statusInit; }, true, kLightRed, 40},
        {[](const TUtilityTexts& t) { return t.statusInit + t.ok; }, true, kLightRed, 80},
        {[](const TUtilityTexts& t) { return t.statusCleanup; }, true, kLightOrange, 130},
        {[](const TUtilityTexts& t) { return t.statusCleanup + t.ok; }, true, kLightOrange, 180},
        {[](const TUtilityTexts& t) { return t.statusInstall; }, true, kLightYellow, 240},
        {[](const TUtilityTexts& t) { return t.statusInstall + t.ok; }, true, kLightGreen, 300},
    }};
    return phases;
}

class TStatusPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Status label"; }
    WideString Hint() const override {
        return u"Press Next phase to play the utility's update run on the live status line, type your own "
               u"caption above it, and switch the language at the left: every caption here is the utility's.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts& texts) override {
        b.Heading(kMargin, u"Status label (TZRLabelInfo), look 0");
        int y = kMargin + 24;
        // Each row advances by its height plus 7. Standard rows are 30 apart; the 36-tall two-line
        // row advances 43.
        for (std::size_t i = 0; i < Samples().size(); ++i) {
            const Sample& s = Samples()[i];
            auto* label = b.Add<TZRLabelInfo>(kControlX, y, kStatusWidth, s.height);
            label->SetLight(s.light);
            label->SetLightColor(s.colour);
            label->SetEnabled(s.enabled);
            // Centres the 13-pixel caption text on the label: (23 - 13) / 2 = 5.
            b.Text(kMargin, y + (s.height - 13) / 2, s.name)->SetFocusControl(label);
            b.Text(kControlX + kStatusWidth + 12, y + (s.height - 13) / 2, s.moment);
            FSamples[i] = label;
            y += s.height + kPitch - kStatusHeight;
        }

        // Removes the last row's 7-pixel spacing before adding the section gap.
        y += kSectionGap - (kPitch - kStatusHeight);
        b.Heading(y, u"Live");
        y += 24;
        FCaption = b.Add<TWideEdit>(kControlX, y, kStatusWidth, kEditHeight);
        b.RowCaption(y, u"Your caption")->SetFocusControl(FCaption);
        // FLive is assigned a few lines below. This handler reads it only when it fires.
        FCaption->OnChange = TNotifyEvent([this](TObject*) { FLive->SetCaption(FCaption->Text()); });

        y += kRow;
        FLive = b.Add<TZRLabelInfo>(kControlX, y, kStatusWidth, kStatusHeight);
        b.Text(kMargin, y + 5, u"Status line")->SetFocusControl(FLive);
        // The bar's maximum of 300 matches the progress values in Phases.
        FBar = b.Add<TProgressBar>(kControlX, y + kStatusHeight + 3, kStatusWidth, 11);
        FBar->SetMax(300);
        FPhaseInfo = b.Live(kControlX + kStatusWidth + 12, y, 260);

        // Moves below the status line (23), the gap (3), the bar (11) and 10 pixels more.
        y += kStatusHeight + 3 + 11 + 10;
        b.Button(kControlX, y, u"Next phase", 110)->OnClick = TNotifyEvent([this](TObject*) { NextPhase(); });
        b.Button(kControlX + kStatusWidth - 110, y, u"Light on/off", 110)->OnClick =
            TNotifyEvent([this](TObject*) { FLive->SetLight(!FLive->Light()); });

        // Runs last because it writes captions into every sample and into the live controls.
        LanguageChanged(texts);
    }

    TWinControl* Shown() override { return FCaption; }

    // Stores a copy of the texts so that NextPhase can rebuild the phase caption in the current
    // language.
    void LanguageChanged(const TUtilityTexts& texts) override {
        FTexts = texts;
        for (std::size_t i = 0; i < Samples().size(); ++i) FSamples[i]->SetCaption(Samples()[i].caption(texts));
        ShowPhase();
    }

private:
    void NextPhase() {
        // Wraps around: after phase 6 the run goes back to phase 0, the empty line.
        FPhase = (FPhase + 1) % Phases().size();
        ShowPhase();
    }

    void ShowPhase() {
        const Phase& p = Phases()[FPhase];
        FCaption->SetText(p.caption(FTexts));  // the live line follows the edit
        // The status line is set from the edit's text, so it shows exactly what the edit holds.
        FLive->SetCaption(FCaption->Text());
        FLive->SetLight(p.light);
        FLive->SetLightColor(p.colour);
        FBar->SetPosition(p.progress);
        // For example, phase 3 reads "phase 3 of 6". Phase 0 reads "before the run".
        FPhaseInfo->SetCaption(FPhase == 0 ? WideString(u"before the run") : u"phase " + IntToWide(FPhase) + u" of 6");
    }

    std::array<TZRLabelInfo*, 10> FSamples{};
    TWideEdit* FCaption = nullptr;
    TZRLabelInfo* FLive = nullptr;
    TProgressBar* FBar = nullptr;
    TLabel* FPhaseInfo = nullptr;
    TUtilityTexts FTexts;
    // Index into Phases. It stays below 7 because NextPhase wraps it.
    std::size_t FPhase = 0;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeStatusPage() { return std::make_unique<TStatusPage>(); }
