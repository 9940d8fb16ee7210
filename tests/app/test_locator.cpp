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
        form = std::make_unique<TMainForm>(nullptr);
    }
    // The subfolders of `relative` in the order the listing gives them.
    std::vector<std::string> ListingOrder(const std::string& relative) {
        std::vector<std::string> names;
        TSearchRec rec;
        WideString pattern = u"C:\\" + Utf8ToWide(relative) + u"\\*";
        if (FindFirst(pattern, faHidden | faDirectory, rec) == 0) {
            do {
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
    EXPECT_EQ(GetUpdateFolder(), u"C:\\");
}

TEST_F(Locator, NestedPackageGetsATrailingBackslash) {
    tree.Folder("Program Files/Other");
    tree.File("Drivers/KeyDriver/updsspd.exe");
    tree.File("Drivers/KeyDriver/sdi759.exe");
    EXPECT_EQ(GetUpdateFolder(), u"C:\\Drivers\\KeyDriver\\");
}

TEST_F(Locator, NamesMatchExactlyAndAFolderOfThatNameCounts) {
    tree.File("Upper/UPDSSPD.EXE");
    tree.File("Near/updsspd.exe.bak");
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"");
    tree.Folder("Tools/Box/updsspd.exe");
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"C:\\Tools\\Box");
}

TEST_F(Locator, FirstInWalkOrderWins) {
    tree.File("A/updsspd.exe");
    tree.File("B/updsspd.exe");
    tree.File("C/updsspd.exe");
    auto order = ListingOrder("");
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(GetUpdateFolder(), u"C:\\" + Utf8ToWide(order[0]) + u"\\");
}

TEST_F(Locator, AFolderItselfBeatsItsSubfolders) {
    tree.File("Pkg/updsspd.exe");
    tree.File("Pkg/Inner/updsspd.exe");
    tree.File("Pkg/AAA/updsspd.exe");
    EXPECT_EQ(GetUpdateFolder(), u"C:\\Pkg\\");
}

TEST_F(Locator, SystemEntriesAreNotEnteredHiddenFoldersAre) {
    TTempTree elsewhere;  // outside the drive: reachable only through the link
    elsewhere.File("pkg/updsspd.exe");
    setenv("DRIVE_C", tree.Root().c_str(), 1);
    tree.Link("Linked", (elsewhere.Root() / "pkg").string());
    tree.Folder("Plain");
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"") << "a symbolic link is a system entry";
    tree.File(".hidden/deep/updsspd.exe");
    EXPECT_EQ(SearchUpdateFolder(u"C:"), u"C:\\.hidden\\deep");
}

TEST_F(Locator, LinkCyclesAndUnreadableFoldersDoNotStopTheWalk) {
    tree.Folder("Loop");
    tree.Link("Loop/back", tree.Root().string());
    tree.Link("Loop/self", (tree.Root() / "Loop").string());
    tree.Folder("Locked/inside");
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
    EXPECT_EQ(system.FindFirstCalls(), listings) << "the second call must not walk again";
}

TEST_F(Locator, ProgressBarTicksOncePerListedFolderAndWrapsPast300) {
    for (int i = 0; i < 310; ++i) tree.Folder("F" + std::to_string(i));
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
    EXPECT_TRUE(found == expected + u"\\") << "found " << found.size() << " characters, expected " << expected.size() + 1;
}

TEST_F(Locator, NamesThatAreNotUtf8AreWalked) {
    std::filesystem::path odd = tree.Root() / std::string("caf\xE9-\xFF");
    std::filesystem::create_directories(odd);
    std::ofstream(odd / "updsspd.exe") << "";
    WideString found = GetUpdateFolder();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(FolderExists(found.substr(0, found.size() - 1)));
}

TEST(LocatorHelpers, TrailingBackslashAndFolderTest) {
    EXPECT_EQ(WithTrailingBackslash(u""), u"");
    EXPECT_EQ(WithTrailingBackslash(u"C:"), u"C:\\");
    EXPECT_EQ(WithTrailingBackslash(u"C:\\Tools\\"), u"C:\\Tools\\");
    EXPECT_FALSE(FolderExists(u""));
    TTempTree tree;
    tree.File("file.txt");
    tree.Folder("dir");
    EXPECT_TRUE(FolderExists(u"C:\\dir"));
    EXPECT_FALSE(FolderExists(u"C:\\file.txt"));
    EXPECT_FALSE(FolderExists(u"C:\\missing"));
}

}  // namespace
