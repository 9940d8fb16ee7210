#include "examples/gallery/utility_texts.h"

#include "app/Unitmainform.h"
#include "framework/platform/platform.h"

namespace {

// The platform's services with the interface language fixed, for as long as it is installed.
class TLanguageSystem : public ISystem {
public:
    explicit TLanguageSystem(LANGID language) : FReal(CreatePlatformSystem()), FLanguage(language) {
        SetSystem(this);
    }
    ~TLanguageSystem() override { SetSystem(nullptr); }

    LANGID UILanguage() override { return FLanguage; }
    int PlatformId() override { return FReal->PlatformId(); }
    HANDLE StartProcess(std::u16string_view commandLine, DWORD flags, bool show) override {
        return FReal->StartProcess(commandLine, flags, show);
    }
    DWORD Wait(HANDLE h, DWORD ms) override { return FReal->Wait(h, ms); }
    bool ExitCode(HANDLE h, DWORD& code) override { return FReal->ExitCode(h, code); }
    bool Close(HANDLE h) override { return FReal->Close(h); }
    DWORD LastError() override { return FReal->LastError(); }
    void Sleep(DWORD ms) override { FReal->Sleep(ms); }
    DWORD TickCount() override { return FReal->TickCount(); }
    int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec) override {
        return FReal->FindFirst(pattern, attr, rec);
    }
    int FindNext(TSearchRec& rec) override { return FReal->FindNext(rec); }
    void FindClose(TSearchRec& rec) override { FReal->FindClose(rec); }
    bool DirectoryExists(std::u16string_view path) override { return FReal->DirectoryExists(path); }
    TFormatSettings LocaleFormat() override { return FReal->LocaleFormat(); }
    WideString ProgramName() override { return FReal->ProgramName(); }

private:
    std::unique_ptr<ISystem> FReal;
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
