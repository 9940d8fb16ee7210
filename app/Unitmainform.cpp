#include "app/Unitmainform.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "framework/widgets/msgbox.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"

using namespace korvane;

extern const unsigned char kMainFormDescription[];
extern const unsigned long kMainFormDescription_size;

TMainForm* MainForm = nullptr;

WideString StatusInit;
WideString StatusCleanup;
WideString StatusInstall;
WideString StatusError;

std::string_view MainFormDescription() {
    return {reinterpret_cast<const char*>(kMainFormDescription), kMainFormDescription_size};
}

namespace {

// French-speaking France's languages: French, Breton, Occitan, Alsatian.
bool IsFrenchUI(LANGID id) { return id == 1036 || id == 1150 || id == 1156 || id == 1154; }

const WideString kPackageMarker = u"updsspd.exe";
const WideString kOk = u"Ok";

// The package folder, once searched; the main window resets it when it is created.
WideString gUpdateFolder;
bool gUpdateFolderKnown = false;

}  // namespace

DEFINE_CLASS(TMainForm, TForm,
    b.Field("Image1", &TMainForm::Image1)
     .Field("Step2", &TMainForm::Step2)
     .Field("Step1", &TMainForm::Step1)
     .Field("Step3", &TMainForm::Step3)
     .Field("Step4", &TMainForm::Step4)
     .Field("Button1", &TMainForm::Button1)
     .Field("ZRLabelInfo1", &TMainForm::ZRLabelInfo1)
     .Field("Title", &TMainForm::Title)
     .Field("ZRActionList1", &TMainForm::ZRActionList1)
     .Field("ActionDir", &TMainForm::ActionDir)
     .Field("ProgressBar", &TMainForm::ProgressBar)
     .Field("ActionClean", &TMainForm::ActionClean)
     .Method("Button1Click", &TMainForm::Button1Click)
     .Method("ActionDirExecute", &TMainForm::ActionDirExecute)
     .Method("ActionCleanExecute", &TMainForm::ActionCleanExecute))

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
    gUpdateFolder.clear();
    gUpdateFolderKnown = false;
    ReadComponent(*this, MainFormDescription(), "Unitmainform.form");
    MainForm = this;

    SetCaption(u"Update USB Protection Key Driver (Windows XP / Vista / Seven / 8 / 8.1 / 10)");
    StatusInit = u"Init...";
    StatusCleanup = u"Cleanup...";
    StatusInstall = u"Install driver...";
    StatusError = u"Error";

    if (IsFrenchUI(GetSystemDefaultUILanguage())) {
        StatusInit = u"Initialisation...";
        StatusCleanup = u"Nettoyage...";
        StatusInstall = u"Installation du pilote...";
        StatusError = u"Erreur";
        Title->SetCaption(Utf8ToAnsi("Mise à jour du driver de la clé de protection USB"));
        Step1->SetCaption(Utf8ToAnsi("1 - Débranchez votre clé de protection USB."));
        Step2->SetCaption(Utf8ToAnsi("2 - Redémarrez votre PC. Après le redémarrage du PC, relancez cet utilitaire et "
                                     "passer directement à l'étape 3."));
        Step3->SetCaption(Utf8ToAnsi("3 - Appuyer sur ce bouton pour effectuer la mise à jour :"));
        Step4->SetCaption(Utf8ToAnsi("La mise à jour est terminée. Redémarrer le PC. Après le redémarrage, vous pourrez "
                                     "reconnecter votre clé de protection."));
    }
}

TMainForm::~TMainForm() {
    if (MainForm == this) MainForm = nullptr;
}

// =============================================================================================
// The package folder

WideString WithTrailingBackslash(const WideString& path) {
    if (path.empty()) return {};
    return path.back() == u'\\' ? path : path + u'\\';
}

bool FolderExists(const WideString& path) { return !path.empty() && DirectoryExists(path); }

namespace {

// One tick per listed folder, wrapping past 300, and the window kept alive.
void TickAndPump() {
    if (MainForm && MainForm->ProgressBar) {
        int position = MainForm->ProgressBar->Position() + 1;
        MainForm->ProgressBar->SetPosition(position > 300 ? 0 : position);
    }
    Application->ProcessMessages();
}

// Keeps the window answering inside a long listing too: the per-folder pump alone leaves it deaf
// for as long as one folder of hundreds of thousands of entries takes to read.
class TListingPump {
public:
    void Pumped() { FLast = GetTickCount(); }
    // Called once per entry read; looks at the clock now and then.
    void Entry() {
        if (++FEntries % 64 != 0 || GetTickCount() - FLast < kIntervalMs) return;
        Application->ProcessMessages();
        Pumped();
    }

private:
    static constexpr DWORD kIntervalMs = 40;  // well inside the 100 ms a window may take to answer
    DWORD FLast = GetTickCount();
    unsigned FEntries = 0;
};

// What the listing of a folder with the mask hidden | directory leaves out.
constexpr int kSubfolderListingExcludes = (faHidden | faSysFile | faVolumeID | faDirectory) & ~(faHidden | faDirectory);

enum class TFolderLook { HoldsMarker, Listed, NothingListed };

// Reads a folder once for both of its listings: the first (every entry) tells whether it holds the
// marker; the second (no system or volume entries) is the part of the same read that would pass its
// mask, and its folders are the subfolders to enter, in listing order. The listing's directory
// attribute is what the folder test would say of each entry: links carry the system attribute.
TFolderLook LookInto(const WideString& folder, std::vector<WideString>& subfolders, TListingPump& pump) {
    TSearchRec rec;
    if (FindFirst(folder + u"\\*", faAnyFile, rec, TFindDetail::Types) != 0) return TFolderLook::NothingListed;
    bool listed = false;
    do {
        pump.Entry();
        if (rec.Name == kPackageMarker) {  // exact: case matters, a folder of that name counts
            FindClose(rec);
            return TFolderLook::HoldsMarker;
        }
        if (rec.Attr & kSubfolderListingExcludes) continue;
        listed = true;
        if ((rec.Attr & faDirectory) && rec.Name != u"." && rec.Name != u"..") subfolders.push_back(rec.Name);
    } while (FindNext(rec) == 0);
    FindClose(rec);
    return listed ? TFolderLook::Listed : TFolderLook::NothingListed;
}

// One folder of the chain being walked: the subfolders still to enter.
struct WalkLevel {
    WideString folder;
    std::vector<WideString> subfolders;
    std::size_t next = 0;
};

}  // namespace

// Depth first, each folder's own entries before its subfolders, subfolders in listing order. The
// chain is kept in a vector rather than on the call stack, so that trees thousands of levels deep
// cannot overflow it; each folder is read to its end before a subfolder is entered, so no listing
// stays open along the chain.
WideString SearchUpdateFolder(const WideString& start) {
    TListingPump pump;
    std::vector<WalkLevel> chain;
    // Looks into a folder: true when it holds the marker, else its subfolders join the chain.
    auto enter = [&](const WideString& folder) {
        WalkLevel level{folder, {}, 0};
        const TFolderLook look = LookInto(folder, level.subfolders, pump);
        if (look == TFolderLook::HoldsMarker) return true;
        if (look == TFolderLook::Listed) {
            TickAndPump();
            pump.Pumped();
        }
        chain.push_back(std::move(level));
        return false;
    };

    if (enter(start)) return start;
    while (!chain.empty()) {
        if (Application->Terminated()) break;  // the window was closed meanwhile
        WalkLevel& top = chain.back();
        if (top.next == top.subfolders.size()) {
            chain.pop_back();
            continue;
        }
        WideString child = top.folder + u"\\" + top.subfolders[top.next++];
        if (enter(child)) return child;
    }
    return {};
}

WideString GetUpdateFolder() {
    if (gUpdateFolderKnown) return gUpdateFolder;
    WideString found = WithTrailingBackslash(SearchUpdateFolder(u"C:"));
    // A walk cut short by closing the window proves nothing.
    if (Application->Terminated()) return {};
    gUpdateFolder = found;
    gUpdateFolderKnown = true;
    return gUpdateFolder;
}

// =============================================================================================
// Running the package's programs

bool IsNTPlatform() { return Win32Platform() == VER_PLATFORM_WIN32_NT; }

int RandomInRange(int low, int high) {
    if (low >= high) return low;
    int r = std::rand() % 32768;  // the 15-bit generator the pacing was tuned for
    return low + static_cast<int>(r / 32768.0 * (high - low + 1));
}

namespace {

// Quoted so that a folder with spaces cannot start another program ("C:\Program.exe").
WideString Quoted(const WideString& path) { return u"\"" + path + u"\""; }

}  // namespace

WideString InstallerCommand(const WideString& folder) {
    return Quoted(folder + u"sdi759.exe") + u" /S /v\"/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE\"";
}

WideString CleanupCommand(const WideString& folder) { return Quoted(folder + u"clean.exe") + u" /q"; }

bool RunProgramAndWait(const WideString& commandLine, bool show) {
    PROCESS_INFORMATION pi{};
    BOOL created;
    if (IsNTPlatform()) {
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = show ? SW_SHOW : SW_HIDE;
        WideString writable = commandLine;
        created = CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                                 nullptr, &si, &pi);
    } else {
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = show ? SW_SHOW : SW_HIDE;
        AnsiString writable = WideToAnsi(commandLine);
        created = CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                                 nullptr, &si, &pi);
    }
    if (!created) return false;
    CloseHandle(pi.hThread);
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    return true;
}

// =============================================================================================
// The update run

TMyThread::TMyThread() : TThread(false) {}

TMyThread::~TMyThread() { WaitFor(); }

void TMyThread::Execute() {
    // Every change of the window happens on the user-interface thread, in this order, before the
    // worker goes on.
    auto show = [this](const WideString& caption, TColor light, bool barVisible) {
        Synchronize([&] {
            TMainForm& f = *MainForm;
            if (barVisible) {
                f.ProgressBar->Show();
                f.ProgressBar->SetPosition(0);
            } else {
                f.ProgressBar->Hide();
            }
            f.ZRLabelInfo1->SetLightColor(light);  // the colour changes before the caption
            f.ZRLabelInfo1->SetCaption(caption);
            f.Update();
        });
    };

    show(StatusCleanup, kLightOrange, true);
    Sleep(1500);
    show(StatusCleanup + kOk, kLightOrange, false);
    Sleep(1500);
    show(StatusInstall, kLightYellow, true);
    if (RunProgramAndWait(InstallerCommand(GetUpdateFolder()), false)) {
        show(StatusInstall + kOk, kLightGreen, false);
        Sleep(1500);
        FInstalled = true;
    } else {
        show(StatusInstall + StatusError, kLightRed, false);
    }
    FDone = true;
}

SmartPtr<TMyThread> TMainForm::StartWorker() {
    try {
        return SmartPtr<TMyThread>(TThread::New<TMyThread>());
    } catch (const std::system_error&) {
        return {};
    }
}

void TMainForm::PaceOnce(DWORD& next) {
    DWORD now = GetTickCount();
    if (next < now) {
        int position = ProgressBar->Position() + RandomInRange(0, 10);
        if (position > 300) position = 0;
        next = RandomInRange(0, 250) + GetTickCount();
        ProgressBar->SetPosition(position);
    }
    // Waiting for messages rather than polling keeps the processor free while the installer runs;
    // the worker's hand-overs and its end wake the loop at once.
    now = GetTickCount();
    Application->HandleMessage(next > now ? static_cast<int>(std::min<DWORD>(next - now, 250)) : 0);
}

bool TMainForm::CloseQuery() { return !FRunInProgress && TForm::CloseQuery(); }

void TMainForm::Button1Click(TObject*) {
    Button1->SetEnabled(false);
    ZRLabelInfo1->SetLight(true);
    ProgressBar->Show();
    ProgressBar->SetPosition(0);
    ZRLabelInfo1->SetCaption(StatusInit);
    ZRLabelInfo1->SetLightColor(kLightRed);
    Application->ProcessMessages();

    WideString folder = GetUpdateFolder();
    if (Application->Terminated()) return;
    if (folder.empty()) {
        ZRLabelInfo1->SetCaption(StatusInit + StatusError);
        return;
    }
    ZRLabelInfo1->SetCaption(StatusInit + kOk);
    ProgressBar->Hide();
    Application->ProcessMessages();
    Sleep(1500);

    FRunInProgress = true;
    SmartPtr<TMyThread> worker = StartWorker();
    DWORD next = 0;
    // A worker that ended without setting its flag (an exception) ends the loop too.
    while (worker && !worker->FDone && !worker->Finished()) PaceOnce(next);
    ProgressBar->Hide();
    if (worker && worker->FInstalled) {
        Step4->Show();
    } else if (!worker || !worker->FDone) {
        // No worker, or one that failed, means no installer ran: say so rather than claim success.
        ZRLabelInfo1->SetCaption(StatusInstall + StatusError);
        ZRLabelInfo1->SetLightColor(kLightRed);
    }
    worker.Release();
    FRunInProgress = false;
}

// =============================================================================================
// Maintenance shortcuts

void TMainForm::ActionDirExecute(TObject*) {
    WideString folder = GetUpdateFolder();
    if (Application->Terminated()) return;
    ShowMessage(WideToAnsi(folder));
}

void TMainForm::ActionCleanExecute(TObject*) {
    ProgressBar->SetPosition(0);
    ZRLabelInfo1->SetCaption(StatusCleanup);
    ZRLabelInfo1->SetLightColor(kLightOrange);
    Application->ProcessMessages();
    WideString folder = GetUpdateFolder();
    if (Application->Terminated()) return;
    // Without a package there is nothing to run: a bare "clean.exe" would start whatever the
    // search path finds.
    if (folder.empty() || !RunProgramAndWait(CleanupCommand(folder), false)) {
        ZRLabelInfo1->SetCaption(StatusCleanup + StatusError);
        ZRLabelInfo1->SetLightColor(kLightRed);
        return;
    }
    ZRLabelInfo1->SetCaption(StatusCleanup + kOk);
    ZRLabelInfo1->SetLightColor(kLightGreen);
}
