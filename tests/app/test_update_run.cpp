// The update run and the maintenance shortcuts, with a recording package on a throw-away drive.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/Unitmainform.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"
#include "tests/support/temp_tree.h"
#include "tests/support/test_system.h"

using namespace korvane;

namespace {

// A snapshot of the status line: its caption, light colour, whether the light is on, and whether
// the progress bar is visible. The defaulted == lets whole expected sequences be compared field by
// field.
struct Moment {
    WideString caption;
    TColor light;
    bool lightOn;
    bool barVisible;
    friend bool operator==(const Moment&, const Moment&) = default;
};

// Printer used by gtest failure messages; the light colour is shown in hex and the stream is set
// back to decimal.
std::ostream& operator<<(std::ostream& o, const Moment& m) {
    return o << WideToUtf8(m.caption) << " light " << std::hex << m.light << std::dec << (m.lightOn ? " on" : " off")
             << (m.barVisible ? " bar" : " no bar");
}

// The package's path inside the temporary tree. kPackageFolder is the Windows-style path the form
// reports for it, with a trailing backslash.
const std::string kPackage = "Program Files/Key Pkg";
const WideString kPackageFolder = u"C:\\Program Files\\Key Pkg\\";

class UpdateRun : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        system.language = 1033;
        // What the window shows at each wait and at each program start; the worker's changes have all
        // been carried out on the user-interface thread by then.
        system.onSleep = [this](DWORD) { Snap(); };
        // A snapshot at each program start records the window just before the installer or cleaner
        // runs.
        system.onStart = [this](std::u16string_view) { Snap(); };
    }
    // updsspd.exe is the marker that makes the folder the package. The installer and cleaner can
    // be left out to reach the paths where starting a program fails.
    void MakePackage(bool installer = true, bool cleaner = true) {
        tree.Folder("Windows/Temp");
        tree.File(kPackage + "/updsspd.exe");
        if (installer) tree.RecordingProgram(kPackage + "/sdi759.exe");
        if (cleaner) tree.RecordingProgram(kPackage + "/clean.exe");
    }
    // moments is shared with Moments(), which copies it under the same lock, so hooks fired during
    // the run and reads from the test do not race.
    void Snap() {
        TMainForm& f = *MainForm;
        std::lock_guard lock(mutex);
        moments.push_back({f.ZRLabelInfo1->Caption(), f.ZRLabelInfo1->LightColor(), f.ZRLabelInfo1->Light(),
                           f.ProgressBar->Visible()});
    }
    // Reads the live state without recording it; used once the run has returned.
    Moment Now() {
        TMainForm& f = *MainForm;
        return {f.ZRLabelInfo1->Caption(), f.ZRLabelInfo1->LightColor(), f.ZRLabelInfo1->Light(), f.ProgressBar->Visible()};
    }
    std::vector<Moment> Moments() {
        std::lock_guard lock(mutex);
        return moments;
    }

    TTestSystem system;
    TTempTree tree;
    std::mutex mutex;
    std::vector<Moment> moments;
};

// The installer's arguments as passed on the command line, and as the recording program received
// them, one per line. The quotes around /v's value are stripped, and "/v/q ADDLOCAL=…
// CONFIRMUPGRADE=TRUE" arrives as a single argument despite its spaces.
const WideString kInstallerArgs = u" /S /v\"/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE\"";
const char* kRecordedInstallerArgs = "/S\n/v/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE\n";

TEST_F(UpdateRun, EnglishRunShowsEachPhaseAndRunsTheInstallerQuoted) {
    MakePackage();
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);

    std::vector<Moment> expected = {
        {u"Init...Ok", kLightRed, true, false},
        {u"Cleanup...", kLightOrange, true, true},
        {u"Cleanup...Ok", kLightOrange, true, false},
        {u"Install driver...", kLightYellow, true, true},
        {u"Install driver...Ok", kLightGreen, true, false},
    };
    EXPECT_EQ(Moments(), expected);
    // Four pauses plus the one program start give the five snapshots above; the last pause yields
    // "Install driver...Ok".
    EXPECT_EQ(system.Sleeps(), (std::vector<DWORD>{1500, 1500, 1500, 1500}));
    ASSERT_EQ(system.Started().size(), 1u);
    // Only the installer is started, with its full path quoted so the space in "Program Files"
    // does not split it.
    EXPECT_EQ(system.Started()[0], u"\"" + kPackageFolder + u"sdi759.exe\"" + kInstallerArgs);
    EXPECT_EQ(tree.Recorded(kPackage + "/sdi759.exe"), kRecordedInstallerArgs);
    EXPECT_EQ(tree.Recorded(kPackage + "/clean.exe"), std::nullopt) << "the clean-up phase runs nothing";

    // After the run the green light stays on and the bar is hidden. The button stays disabled, so
    // a window allows only one run.
    EXPECT_EQ(Now(), (Moment{u"Install driver...Ok", kLightGreen, true, false}));
    EXPECT_TRUE(form.Step4->Visible());
    EXPECT_FALSE(form.Button1->Enabled());
    EXPECT_FALSE(form.RunInProgress());
    SaveFrameIfFailed(Frame(form), "english-run");
}

TEST_F(UpdateRun, FrenchRunUsesTheFrenchWordsWithTheSameOk) {
    system.language = 1036;
    MakePackage();
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);
    std::vector<WideString> captions;
    for (const Moment& m : Moments()) captions.push_back(m.caption);
    // Only the status words change with the language; the "Ok" suffix is the same in both.
    EXPECT_EQ(captions, (std::vector<WideString>{u"Initialisation...Ok", u"Nettoyage...", u"Nettoyage...Ok",
                                                 u"Installation du pilote...", u"Installation du pilote...Ok"}));
    EXPECT_TRUE(form.Step4->Visible());
}

TEST_F(UpdateRun, MissingPackageStopsAtInitError) {
    tree.Folder("Windows/Temp");
    tree.Folder("Users/Public");
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);
    // With no marker anywhere, the run stops in the search phase. Nothing pauses or starts, and
    // the light and bar are left as the search left them.
    EXPECT_EQ(Now(), (Moment{u"Init...Error", kLightRed, true, true}));
    EXPECT_GT(form.ProgressBar->Position(), 0) << "the bar stays where the walk left it";
    EXPECT_FALSE(form.Button1->Enabled());
    EXPECT_FALSE(form.Step4->Visible());
    EXPECT_TRUE(system.Sleeps().empty());
    EXPECT_TRUE(system.Started().empty());
}

TEST_F(UpdateRun, InstallerThatCannotStartIsReportedNotCelebrated) {
    // Without sdi759.exe the start fails. The run then ends in red at the install phase, and Step4
    // stays hidden.
    MakePackage(false);
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);
    EXPECT_EQ(Now(), (Moment{u"Install driver...Error", kLightRed, true, false}));
    EXPECT_FALSE(form.Step4->Visible());
    EXPECT_FALSE(form.Button1->Enabled());
}

TEST_F(UpdateRun, InstallerOutcomeIsNotExamined) {
    MakePackage();
    // The recording installer exits with 1603 here.
    tree.RecordingProgram(kPackage + "/sdi759.exe", 1603);  // a failing installer still counts as run
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);
    EXPECT_EQ(Now().caption, u"Install driver...Ok");
    EXPECT_TRUE(form.Step4->Visible());
}

TEST_F(UpdateRun, InstallerKilledByASignalStillCountsAsRun) {
    MakePackage();
    // A shell script that kills its own process, so the installer ends by a signal instead of an
    // exit code.
    tree.File(kPackage + "/sdi759.exe", "#!/bin/sh\nkill -KILL $$\n", true);
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);
    EXPECT_EQ(Now(), (Moment{u"Install driver...Ok", kLightGreen, true, false})) << "the exit code is never examined";
    EXPECT_TRUE(form.Step4->Visible());
}

// A program that is not a regular file must fail to start rather than hang the run. The watchdog
// opens the fifo for writing if the run is still blocked after 20 s, so a failure ends the test.
class FifoWatchdog {
public:
    // The thread waits up to 20 s for FStop. wait_for with a predicate returns true when the stop
    // came in time. Otherwise it sets FFired and opens the fifo's write end. That lets a reader
    // blocked in open proceed, and O_NONBLOCK keeps the watchdog itself from blocking.
    explicit FifoWatchdog(std::filesystem::path fifo) : FFifo(std::move(fifo)) {
        FThread = std::thread([this] {
            std::unique_lock lock(FMutex);
            if (FDone.wait_for(lock, std::chrono::seconds(20), [this] { return FStop; })) return;
            FFired = true;
            close(open(FFifo.c_str(), O_WRONLY | O_NONBLOCK));
        });
    }
    // FStop is set under the lock before the notify, so the thread cannot check the predicate and
    // then miss the wake-up. join keeps FFifo and the mutex alive until the thread has finished.
    ~FifoWatchdog() {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        FDone.notify_all();
        FThread.join();
    }
    bool Fired() const { return FFired; }

private:
    std::filesystem::path FFifo;
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FStop = false;
    // Atomic because the watchdog thread writes it while the test thread reads it.
    std::atomic<bool> FFired{false};
    std::thread FThread;
};

TEST_F(UpdateRun, InstallerThatIsAFifoFailsToStart) {
    MakePackage(false);
    // A fifo, not a regular file, takes the installer's place; MakePackage(false) left that path
    // free.
    ASSERT_EQ(mkfifo((tree.Root() / kPackage / "sdi759.exe").c_str(), 0755), 0);
    TMainForm form(nullptr);
    form.Show();
    {
        FifoWatchdog watchdog(tree.Root() / kPackage / "sdi759.exe");
        ClickOn(*form.Button1);
        EXPECT_FALSE(watchdog.Fired()) << "the run hung on the fifo";
    }
    EXPECT_EQ(Now(), (Moment{u"Install driver...Error", kLightRed, true, false}));
    EXPECT_FALSE(form.Step4->Visible());
    // With the run over, the window may close again.
    EXPECT_TRUE(form.CloseQuery());
}

TEST_F(UpdateRun, CleanerThatIsAFifoFailsToStart) {
    MakePackage(true, false);
    ASSERT_EQ(mkfifo((tree.Root() / kPackage / "clean.exe").c_str(), 0755), 0);
    TMainForm form(nullptr);
    form.Show();
    {
        FifoWatchdog watchdog(tree.Root() / kPackage / "clean.exe");
        // The cleaner shortcut leaves the light off, unlike the run, so the error shows as red
        // with the light off.
        PressKey(form, 'C', {ssCtrl, ssAlt});  // on the user-interface thread itself
        EXPECT_FALSE(watchdog.Fired()) << "the window hung on the fifo";
    }
    EXPECT_EQ(Now(), (Moment{u"Cleanup...Error", kLightRed, false, true}));
}

// A quote in the package folder's name once split the quoted program path, so that a program
// named after the split ran instead of the installer.
TEST_F(UpdateRun, QuoteInThePackageFolderRunsTheRealInstaller) {
    // The decoy at "KeyPkg/sdi759.exe /S /v" is what a split command line would start; its empty
    // recording proves it never ran.
    tree.File("Key\"Pkg/updsspd.exe");
    tree.RecordingProgram("Key\"Pkg/sdi759.exe");
    tree.RecordingProgram("KeyPkg/sdi759.exe /S /v");  // what the split line would start
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);
    ASSERT_EQ(system.Started().size(), 1u);
    EXPECT_EQ(system.Started()[0], u"\"C:\\Key\uF022Pkg\\sdi759.exe\"" + kInstallerArgs);
    EXPECT_EQ(tree.Recorded("Key\"Pkg/sdi759.exe"), kRecordedInstallerArgs);
    EXPECT_EQ(tree.Recorded("KeyPkg/sdi759.exe /S /v"), std::nullopt);
    EXPECT_TRUE(form.Step4->Visible());
}

TEST_F(UpdateRun, PackageBesideTheDriveNeverRuns) {
    tree.File("outside/updsspd.exe");
    tree.RecordingProgram("outside/sdi759.exe");
    // On this platform the folder name holds a literal backslash. Read as a Windows path, it would
    // climb out of C: to the package beside the drive.
    tree.Folder("c/..\\outside");
    tree.Folder("c/Windows");
    // DRIVE_C maps C: onto the tree's "c" folder, so the search starts there and not at the tree's
    // root.
    setenv("DRIVE_C", (tree.Root() / "c").c_str(), 1);
    TMainForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);
    EXPECT_EQ(Now().caption, u"Init...Error");
    EXPECT_TRUE(system.Started().empty());
    EXPECT_EQ(tree.Recorded("outside/sdi759.exe"), std::nullopt);
}

// StartWorker returns an empty pointer, standing for a worker that could not be created.
class TNoWorkerForm : public TMainForm {
public:
    using TMainForm::TMainForm;

protected:
    SmartPtr<TMyThread> StartWorker() override { return {}; }
};

TEST_F(UpdateRun, MissingWorkerEndsThePacingLoop) {
    MakePackage();
    TNoWorkerForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);  // returns: the loop treats the missing worker as done
    EXPECT_EQ(Now(), (Moment{u"Install driver...Error", kLightRed, true, false}));
    EXPECT_FALSE(form.Step4->Visible());
    EXPECT_TRUE(system.Started().empty());
}

// Execute throws at once, so the worker ends without ever completing any phase.
class TFailingWorker : public TMyThread {
protected:
    void Execute() override { throw Exception("worker failed"); }
};

class TFailingWorkerForm : public TMainForm {
public:
    using TMainForm::TMainForm;

protected:
    // Built through TThread::New, the same as a real worker, so only Execute differs.
    SmartPtr<TMyThread> StartWorker() override {
        return SmartPtr<TMyThread>(TThread::Ptr<TMyThread>(TThread::New<TFailingWorker>()));
    }
};

TEST_F(UpdateRun, WorkerThatFailsEndsTheRunAndTheWindowCanClose) {
    MakePackage();
    TFailingWorkerForm form(nullptr);
    form.Show();
    ClickOn(*form.Button1);  // returns: the loop does not wait for a flag that never comes
    EXPECT_EQ(Now(), (Moment{u"Install driver...Error", kLightRed, true, false}));
    EXPECT_FALSE(form.Step4->Visible());
    EXPECT_TRUE(form.CloseQuery());
}

TEST_F(UpdateRun, CloseIsRefusedWhileTheInstallerRuns) {
    MakePackage();
    TMainForm form(nullptr);
    form.Show();
    // Posting the close request as the installer starts lets the pacing loop receive it mid-run.
    // The window must stay and the application must keep going.
    system.onStart = [&](std::u16string_view) {
        TDisplayEvent e;
        e.kind = TDisplayEvent::CloseRequest;
        e.window = form.Window()->Id();
        UseHeadless().Post(e);  // the pacing loop handles it while the installer runs
    };
    ClickOn(*form.Button1);
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(form.Step4->Visible());
    EXPECT_TRUE(form.CloseQuery()) << "after the run the window may close";
}

TEST_F(UpdateRun, ClosingDuringTheWalkEndsTheWalkAndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (int i = 0; i < 200; ++i) tree.Folder("Deep" + std::to_string(i) + "/x");
            tree.File("zzz/updsspd.exe");
            TMainForm form(nullptr);
            Application->SetMainForm(&form);
            form.Show();
            TDisplayEvent e;
            e.kind = TDisplayEvent::CloseRequest;
            e.window = form.Window()->Id();
            UseHeadless().Post(e);
            form.Button1Click(&form);  // the first pump inside the walk takes the close
            bool ended = Application->Terminated() && system.Sleeps().empty() && system.Started().empty();
            // The child runs the test afresh with a tree of its own, and exit skips its destructor.
            std::error_code ignored;
            std::filesystem::remove_all(tree.Root(), ignored);
            std::exit(ended ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(UpdateRun, CtrlAltEShowsTheFolderAndTheRunDoesNotWalkAgain) {
    MakePackage();
    TMainForm form(nullptr);
    form.Show();
    MessageBoxRecorder boxes;
    PressKey(form, 'E', {ssCtrl, ssAlt});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, kPackageFolder);
    // The number of directory listings before the run; an unchanged count shows the run reused the
    // folder found by Ctrl+Alt+E.
    int listings = system.FindFirstCalls();
    ClickOn(*form.Button1);
    EXPECT_EQ(system.FindFirstCalls(), listings);
    EXPECT_TRUE(form.Step4->Visible());
}

TEST_F(UpdateRun, CtrlAltEWithoutPackageShowsAnEmptyMessage) {
    TMainForm form(nullptr);
    form.Show();
    MessageBoxRecorder boxes;
    PressKey(form, 'E', {ssCtrl, ssAlt});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // With no package found, the box shows an empty text.
    EXPECT_EQ(boxes.boxes[0].text, u"");
}

TEST_F(UpdateRun, CtrlAltCRunsTheCleanerQuotedAndReportsIt) {
    MakePackage();
    TMainForm form(nullptr);
    form.Show();
    ASSERT_EQ(GetUpdateFolder(), kPackageFolder);  // searched already: the bar is not ticked again
    // The bar is moved first to show that the cleaner shortcut resets it to 0.
    form.ProgressBar->SetPosition(120);
    PressKey(form, 'C', {ssCtrl, ssAlt});
    // No pauses happen on this path, so the only snapshot is taken at the cleaner's start.
    ASSERT_EQ(Moments().size(), 1u);
    EXPECT_EQ(Moments()[0], (Moment{u"Cleanup...", kLightOrange, false, true}));
    // The cleaner is started quoted, with the single argument /q.
    EXPECT_EQ(system.Started(), (std::vector<WideString>{u"\"" + kPackageFolder + u"clean.exe\" /q"}));
    EXPECT_EQ(tree.Recorded(kPackage + "/clean.exe"), "/q\n");
    EXPECT_EQ(Now(), (Moment{u"Cleanup...Ok", kLightGreen, false, true}));
    EXPECT_EQ(form.ProgressBar->Position(), 0);
    EXPECT_TRUE(form.Button1->Enabled()) << "the run's state is untouched";
}

TEST_F(UpdateRun, CtrlAltCInFrench) {
    system.language = 1036;
    MakePackage();
    TMainForm form(nullptr);
    form.Show();
    PressKey(form, 'C', {ssCtrl, ssAlt});
    ASSERT_EQ(Moments().size(), 1u);
    EXPECT_EQ(Moments()[0].caption, u"Nettoyage...");
    EXPECT_EQ(Now().caption, u"Nettoyage...Ok");
}

TEST_F(UpdateRun, CtrlAltCWithoutPackageOrCleanerStartsNothingAndSaysError) {
    TMainForm form(nullptr);
    form.Show();
    PressKey(form, 'C', {ssCtrl, ssAlt});
    EXPECT_TRUE(system.Started().empty()) << "a bare clean.exe must never be searched for";
    EXPECT_EQ(Now(), (Moment{u"Cleanup...Error", kLightRed, false, true}));
}

TEST_F(UpdateRun, CtrlAltCWithTheCleanerMissingSaysError) {
    MakePackage(true, false);
    TMainForm form(nullptr);
    form.Show();
    PressKey(form, 'C', {ssCtrl, ssAlt});
    // The start attempt is recorded even though clean.exe does not exist; it fails and the line
    // turns red.
    EXPECT_EQ(system.Started().size(), 1u);
    EXPECT_EQ(Now(), (Moment{u"Cleanup...Error", kLightRed, false, true}));
}

// Both bounds are inclusive. 20000 draws must reach each end, for example 0 and 250. When high is
// below low, as in (7,3), the result is low.
TEST(RandomInRange, StaysWithinItsBoundsAndReachesThem) {
    struct Range {
        int low, high;
    };
    for (auto [low, high] : {Range{0, 10}, Range{0, 250}, Range{-3, 3}, Range{1, 2}}) {
        int lowest = high, highest = low;
        for (int i = 0; i < 20000; ++i) {
            int v = RandomInRange(low, high);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, low);
        EXPECT_EQ(highest, high);
    }
    EXPECT_EQ(RandomInRange(5, 5), 5);
    EXPECT_EQ(RandomInRange(7, 3), 7);
}

// Copies share one count. The object is destroyed when the count reaches zero through Release,
// which also leaves the pointer empty. A pointer made from a null unique_ptr tests false.
TEST(SmartPtrHolder, LastReleaseDestroysTheObject) {
    static int alive = 0;
    struct Probe {
        Probe() { ++alive; }
        ~Probe() { --alive; }
    };
    SmartPtr<Probe> a(std::make_unique<Probe>());
    {
        SmartPtr<Probe> b = a;
        EXPECT_EQ(a.Count(), 2);
    }
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(alive, 1);
    a.Release();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(a);
    SmartPtr<Probe> empty{std::unique_ptr<Probe>()};
    EXPECT_FALSE(empty);
}

}  // namespace
