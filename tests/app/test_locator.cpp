// Finding the driver package folder on a throw-away drive C:.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Unitmainform.h"
#include "tests/support/kit.h"
#include "tests/support/temp_tree.h"
#include "tests/support/test_system.h"
#include "framework/core/strings.h"

using namespace korvane;

namespace {

class Locator : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        system.language = 1033;
        // Every test has a main form because the walk ticks its ProgressBar.
        form = std::make_unique<TMainForm>(nullptr);
    }
    // The subfolders of `relative` in the order the listing gives them.
    std::vector<std::string> ListingOrder(const std::string& relative) {
        std::vector<std::string> names;
        TSearchRec rec;
        // The test lists with the same FindFirst the walk uses, so it can say which of several
        // matches comes first without assuming alphabetical order.
        WideString pattern = u"C:\\" + Utf8ToWide(relative) + u"\\*";
        if (FindFirst(pattern, faHidden | faDirectory, rec) == 0) {
            do {
                // The . and .. entries are skipped; a folder that cannot be listed gives an empty
                // vector.
                if (rec.Name != u"." && rec.Name != u"..") names.push_back(WideToUtf8(rec.Name));
            } while (FindNext(rec) == 0);
            FindClose(rec);
        }
        return names;
    }

    TTestSystem system;
    TTempTree tree;
    std::unique_ptr<TMainForm> form;
};

TEST_F(Locator, PackageInTheRootOfTheDrive) {
    tree.File("updsspd.exe");
    tree.Folder("Windows/System32");
    // A package at the top of the drive wins over any folder; the other folder present does not
    // matter.
    EXPECT_EQ(GetUpdateFolder(), u"C:\\");
}

TEST_F(Locator, NestedPackageGetsATrailingBackslash) {
    tree.Folder("Program Files/Other");
    tree.File("Drivers/KeyDriver/updsspd.exe");
    tree.File("Drivers/KeyDriver/sdi759.exe");
    // GetUpdateFolder ends its answer with a backslash, while SearchUpdateFolder (below) returns
    // the folder without one.
    EXPECT_EQ(GetUpdateFolder(), u"C:\\Drivers\\KeyDriver\\");
}

TEST_F(Locator, NamesMatchExactlyAndAFolderOfThatNameCounts) {
    tree.File("Upper/UPDSSPD.EXE");
    tree.File("Near/updsspd.exe.bak");
    // Names match exactly: a case difference or an extra suffix is no match.
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"");
    // A folder with the package's name counts too, and the answer is the folder holding it.
    tree.Folder("Tools/Box/updsspd.exe");
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"C:\\Tools\\Box");
}

TEST_F(Locator, FirstInWalkOrderWins) {
    tree.File("A/updsspd.exe");
    tree.File("B/updsspd.exe");
    tree.File("C/updsspd.exe");
    auto order = ListingOrder("");
    ASSERT_EQ(order.size(), 3u);
    // The winner is the first match in listing order, whatever that order is.
    EXPECT_EQ(GetUpdateFolder(), u"C:\\" + Utf8ToWide(order[0]) + u"\\");
}

TEST_F(Locator, AFolderItselfBeatsItsSubfolders) {
    tree.File("Pkg/updsspd.exe");
    tree.File("Pkg/Inner/updsspd.exe");
    tree.File("Pkg/AAA/updsspd.exe");
    // Pkg's own package is found before any subfolder is entered, even one such as AAA that might
    // be listed first.
    EXPECT_EQ(GetUpdateFolder(), u"C:\\Pkg\\");
}

TEST_F(Locator, SystemEntriesAreNotEnteredHiddenFoldersAre) {
    TTempTree elsewhere;  // outside the drive: reachable only through the link
    elsewhere.File("pkg/updsspd.exe");
    // DRIVE_C points the drive at this tree, so the link leads outside it.
    setenv("DRIVE_C", tree.Root().c_str(), 1);
    tree.Link("Linked", (elsewhere.Root() / "pkg").string());
    tree.Folder("Plain");
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"") << "a symbolic link is a system entry";
    tree.File(".hidden/deep/updsspd.exe");
    // The hidden folder is walked into, so its nested package is found.
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"C:\\.hidden\\deep");
}

TEST_F(Locator, LinkCyclesAndUnreadableFoldersDoNotStopTheWalk) {
    tree.Folder("Loop");
    tree.Link("Loop/back", tree.Root().string());
    tree.Link("Loop/self", (tree.Root() / "Loop").string());
    tree.Folder("Locked/inside");
    // The locked folder is left unreadable; the walk must skip it as well as the two link cycles
    // and still reach Zed.
    std::filesystem::permissions(tree.Root() / "Locked", std::filesystem::perms::none);
    tree.File("Zed/updsspd.exe");
    EXPECT_EQ(GetUpdateFolder(), u"C:\\Zed\\");
}

TEST_F(Locator, NoMatchIsRememberedForTheRun) {
    tree.Folder("Empty/Deeper");
    EXPECT_EQ(GetUpdateFolder(), u"");
    int listings = system.FindFirstCalls();
    tree.File("Late/updsspd.exe");
    EXPECT_EQ(GetUpdateFolder(), u"");
    // The first empty answer is kept for the run: the package added later is not looked for and no
    // folder is listed again.
    EXPECT_EQ(system.FindFirstCalls(), listings) << "the second call must not walk again";
}

TEST_F(Locator, ProgressBarTicksOncePerListedFolderAndWrapsPast300) {
    for (int i = 0; i < 310; ++i) tree.Folder("F" + std::to_string(i));
    // Starting from 0 makes the final position a plain count of listings modulo the wrap.
    form->ProgressBar->SetPosition(0);
    EXPECT_EQ(GetUpdateFolder(), u"");
    // The root and 310 folders: positions 1..300, then 0, 1, ..., 10.
    EXPECT_EQ(form->ProgressBar->Position(), 10);
}

TEST_F(Locator, SurvivesVeryDeepTrees) {
    // Nearly as deep as a path may be: far deeper than the open-file limit and a comfortable
    // call stack would allow if each level held its own.
    const int depth = (4000 - static_cast<int>(tree.Root().string().size())) / 2;
    std::filesystem::path p = tree.Root();
    WideString expected = u"C:";
    for (int i = 0; i < depth; ++i) {
        p /= "d";
        expected += u"\\d";
        std::filesystem::create_directory(p);
    }
    std::ofstream(p / "updsspd.exe") << "";
    ASSERT_GT(depth, 1500);
    WideString found = GetUpdateFolder();
    // EXPECT_TRUE with a size message keeps a failure from printing thousands of characters.
    EXPECT_TRUE(found == expected + u"\\") << "found " << found.size() << " characters, expected " << expected.size() + 1;
}

TEST_F(Locator, NamesThatAreNotUtf8AreWalked) {
    // This folder name's bytes are not valid UTF-8.
    std::filesystem::path odd = tree.Root() / std::string("caf\xE9-\xFF");
    std::filesystem::create_directories(odd);
    std::ofstream(odd / "updsspd.exe") << "";
    WideString found = GetUpdateFolder();
    ASSERT_FALSE(found.empty());
    // After the trailing backslash is dropped, the answer must lead back to an existing folder.
    EXPECT_TRUE(FolderExists(found.substr(0, found.size() - 1)));
}

// Linux folder names a Windows name cannot hold: each is found under its Windows form, and that
// form leads back to the same folder.
TEST_F(Locator, HostileFolderNamesLeadBackToThemselves) {
    struct Case {
        std::string host;
        WideString windows;
    };
    const Case cases[] = {
        {"\\", u"\uF05C"},
        {"..\\outside", u"..\uF05Coutside"},
        {"..\\..\\..", u"..\uF05C..\uF05C.."},
        {"Key\"Pkg", u"Key\uF022Pkg"},
        {"pkg\\", u"pkg\uF05C"},
        {"a:b*c?<d>|", u"a\uF03Ab\uF02Ac\uF03F\uF03Cd\uF03E\uF07C"},
        {"line\nfeed", u"line\uF00Afeed"},
        {"\xef\x81\x9c", u"\xdcef\xdc81\xdc9c"},  // a stand-in in the name itself stays bytes
    };
    // Each case builds its own tree with a decoy folder beside the odd one.
    for (const Case& c : cases) {
        TTempTree drive;
        drive.Folder("Aaa/Windows");
        drive.File(c.host + "/updsspd.exe");
        // The nine-byte content lets the size check prove that the file reached is the one in that
        // same folder.
        drive.File(c.host + "/sdi759.exe", "installer");
        const WideString found = SearchUpdateFolder(u"C:");
        EXPECT_EQ(found, u"C:\\" + c.windows) << c.host;
        EXPECT_TRUE(FolderExists(found)) << c.host;
        TSearchRec rec;
        EXPECT_EQ(FindFirst(found + u"\\sdi759.exe", faAnyFile, rec), 0) << c.host;
        EXPECT_EQ(rec.Size, 9) << c.host << ": the file in that very folder";
        FindClose(rec);
    }
}

TEST_F(Locator, AFolderNamedBackslashIsEnteredOnceNotForever) {
    // The folder named by a single backslash holds another of the same name, which holds inner,
    // plus other beside it.
    tree.Folder("\\/\\/inner");
    tree.Folder("\\/other");
    EXPECT_EQ(GetUpdateFolder(), u"");
    // Five listings and five ticks show that no backslash name is resolved back to a folder above
    // it.
    EXPECT_EQ(system.FindFirstCalls(), 5) << "C:, \\, \\\\, inner and other, each listed once";
    EXPECT_EQ(form->ProgressBar->Position(), 5);
}

TEST_F(Locator, APackageBesideTheDriveIsNeverFound) {
    // The drive is a folder of the tree; the package lies beside it, named as a climb out would reach it.
    tree.File("outside/updsspd.exe");
    // Names made of dots and backslashes, a relative link and an absolute link all point at the
    // folder beside the drive; none may lead out.
    tree.Folder("c/..\\outside");
    tree.Folder("c/..\\..\\..");
    tree.Link("c/up", "../outside");
    tree.Link("c/abs", (tree.Root() / "outside").string());
    setenv("DRIVE_C", (tree.Root() / "c").c_str(), 1);
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"");
    EXPECT_EQ(SearchUpdateFolder(u"C:\\.."), u"") << ".. stops at the drive's root";
    EXPECT_FALSE(FolderExists(u"C:\\up"));
    EXPECT_FALSE(FolderExists(u"C:\\..\\outside"));
}

// Shows a window answering: counts the exposes it takes.
class TProbeForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    void HandleEvent(const TDisplayEvent& event) override {
        // Each Expose that reaches the form is counted before normal handling.
        if (event.kind == TDisplayEvent::Expose) ++FExposes;
        TMainForm::HandleEvent(event);
    }
    int FExposes = 0;
};

TEST_F(Locator, WindowAnswersWhileOneLongFolderIsRead) {
    for (int i = 0; i < 3000; ++i) tree.File("Big/f" + std::to_string(i));
    TProbeForm probe(nullptr);
    probe.Show();
    Pump();
    // Every entry read takes a millisecond of the clock the walk sees; a probe message is posted
    // whenever the window has taken the last one, and how long each waited is how long the
    // window was deaf.
    DWORD now = 0, posted = 0, longest = 0;
    int taken = probe.FExposes, answered = 0;
    bool waiting = false;
    // The walk's clock is replaced by one that moves a millisecond per entry read.
    system.ticks = [&] { return now; };
    system.onFindNext = [&] {
        ++now;
        if (waiting && probe.FExposes != taken) {
            longest = std::max(longest, now - posted);
            taken = probe.FExposes;
            waiting = false;
            ++answered;
        }
        if (!waiting) {
            TDisplayEvent e;
            e.kind = TDisplayEvent::Expose;
            e.window = probe.Window()->Id();
            UseHeadless().Post(e);
            posted = now;
            waiting = true;
        }
    };
    EXPECT_EQ(GetUpdateFolder(), u"");
    // The hooks capture locals, so they are cleared before the checks.
    system.onFindNext = nullptr;
    system.ticks = nullptr;
    EXPECT_GE(answered, 30) << "the window answered " << answered << " times in " << now << " ms";
    // At least 30 answers and no wait above 100 ms mean the window keeps handling messages while
    // one folder of 3000 entries is read.
    EXPECT_LE(longest, 100u);
    EXPECT_EQ(probe.ProgressBar->Position(), 2) << "still one tick per listed folder: C: and Big";
}

TEST(LocatorHelpers, TrailingBackslashAndFolderTest) {
    EXPECT_EQ(WithTrailingBackslash(u""), u"");
    EXPECT_EQ(WithTrailingBackslash(u"C:"), u"C:\\");
    // A trailing backslash is not doubled, and an empty path stays empty.
    EXPECT_EQ(WithTrailingBackslash(u"C:\\Tools\\"), u"C:\\Tools\\");
    EXPECT_FALSE(FolderExists(u""));
    TTempTree tree;
    tree.File("file.txt");
    tree.Folder("dir");
    EXPECT_TRUE(FolderExists(u"C:\\dir"));
    // Only folders count: a file, a missing path and the empty path all give false.
    EXPECT_FALSE(FolderExists(u"C:\\file.txt"));
    EXPECT_FALSE(FolderExists(u"C:\\missing"));
}

}  // namespace
