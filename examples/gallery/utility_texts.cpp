#include "examples/gallery/utility_texts.h"

#include "app/Unitmainform.h"
#include "framework/platform/platform.h"

namespace {

// The platform's services with the interface language fixed, for as long as it is installed.
class TLanguageSystem : public TForwardingSystem {
public:
    explicit TLanguageSystem(LANGID language) : TForwardingSystem(CreatePlatformSystem()), FLanguage(language) {
        SetSystem(this);
    }
    ~TLanguageSystem() override { SetSystem(nullptr); }
    LANGID UILanguage() override { return FLanguage; }

private:
    LANGID FLanguage;
};

TUtilityTexts ReadWindow(LANGID language) {
    TUtilityTexts t;
    t.language = language;
    // The window picks its language in its constructor; it is never shown.
    TMainForm window(nullptr);
    t.title = window.Title->WideCaption();
    t.steps[0] = window.Step1->WideCaption();
    t.steps[1] = window.Step2->WideCaption();
    t.steps[2] = window.Step3->WideCaption();
    t.steps[3] = window.Step4->WideCaption();
    t.statusInit = StatusInit;
    t.statusCleanup = StatusCleanup;
    t.statusInstall = StatusInstall;
    t.statusError = StatusError;
    t.ok = u"Ok";  // the utility's one word that is the same in both languages
    return t;
}

}  // namespace

TUtilityTexts LoadUtilityTexts(LANGID language) {
    TLanguageSystem system(language);
    return ReadWindow(language);
}

TBitmap UtilityBanner() {
    TMainForm window(nullptr);
    return window.Image1->Picture().Bitmap();
}

LANGID InitialLanguage() {
    // Whatever the user's language, the utility speaks French or English: ask it which.
    const WideString init = ReadWindow(GetSystemDefaultUILanguage()).statusInit;
    return init == LoadUtilityTexts(kFrench).statusInit ? kFrench : kEnglish;
}
