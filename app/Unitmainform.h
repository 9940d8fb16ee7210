// The driver update utility's window.
#pragma once

#include <atomic>

#include "app/SmartPtr.h"
#include "components/labels/Zractionlist.h"
#include "components/labels/Zrlabelinfo.h"
#include "framework/controls/actions.h"
#include "framework/widgets/extctrls.h"
#include "framework/controls/forms.h"
#include "framework/widgets/stdctrls.h"
#include "framework/controls/threads.h"
#include "framework/platform/system.h"

using namespace korvane;

// The worker of an update run: shows the clean-up phase and runs the installer.
class TMyThread : public TThread {
public:
    TMyThread();
    // Waits for Execute to end before the flags it writes go away.
    ~TMyThread() override;
    // Set by the worker as its last action; polled by the user-interface thread.
    std::atomic<bool> FDone{false};
    // Whether the installer could be started; the closing message is shown only then.
    std::atomic<bool> FInstalled{false};

protected:
    void Execute() override;
};

class TMainForm : public TForm {
    PUBLISHED_CLASS(TMainForm)
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    // Published members, in declaration order; set from the form description.
    TImage* Image1 = nullptr;
    TStaticText* Step2 = nullptr;
    TStaticText* Step1 = nullptr;
    TStaticText* Step3 = nullptr;
    TStaticText* Step4 = nullptr;
    TButton* Button1 = nullptr;
    TZRLabelInfo* ZRLabelInfo1 = nullptr;
    TStaticText* Title = nullptr;
    TZRActionList* ZRActionList1 = nullptr;
    TAction* ActionDir = nullptr;
    TProgressBar* ProgressBar = nullptr;
    TAction* ActionClean = nullptr;

    void Button1Click(TObject* Sender);
    void ActionDirExecute(TObject* Sender);
    void ActionCleanExecute(TObject* Sender);

    // Refused while a worker runs: the installer must not be orphaned.
    bool CloseQuery() override;
    bool RunInProgress() const { return FRunInProgress; }

protected:
    // Starts the worker; an empty holder when the thread cannot be created.
    virtual SmartPtr<TMyThread> StartWorker();

private:
    // The pacing loop's turn: advances the bar when due, then handles messages until the next
    // advance is due or something happens.
    void PaceOnce(DWORD& next);

    bool FRunInProgress = false;
};

// The single main window.
extern TMainForm* MainForm;

// Status words, set once by the constructor in the user's language.
extern WideString StatusInit;
extern WideString StatusCleanup;
extern WideString StatusInstall;
extern WideString StatusError;

// The window's description as compiled into the program.
std::string_view MainFormDescription();

// --- the driver package -------------------------------------------------------------------------

// The folder on drive C: that holds "updsspd.exe", with a trailing backslash, or empty. The walk
// runs on the first call (ticking the progress bar, pumping messages) and its result is kept for
// the rest of the run.
WideString GetUpdateFolder();
// Depth first from `folder` (no trailing backslash): the folder that holds the entry, or empty.
WideString SearchUpdateFolder(const WideString& folder);
WideString WithTrailingBackslash(const WideString& path);
bool FolderExists(const WideString& path);

// Starts a program and waits for it to end; false when it could not be started.
bool RunProgramAndWait(const WideString& commandLine, bool show);
bool IsNTPlatform();
// low + a uniform pick in low..high from the runtime's generator; low when low >= high.
int RandomInRange(int low, int high);
// The command lines of the package's programs, their paths quoted.
WideString InstallerCommand(const WideString& folder);
WideString CleanupCommand(const WideString& folder);

// Light colours of the run.
constexpr TColor kLightRed = MakeTColor(0x000000FF);
constexpr TColor kLightOrange = MakeTColor(0x004080FF);
constexpr TColor kLightYellow = MakeTColor(0x0000FFFF);
constexpr TColor kLightGreen = MakeTColor(0x0000FF00);
