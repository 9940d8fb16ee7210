// Folder listings and folder tests on real temporary trees, reached through the drive mapping.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/strings.h"
#include "framework/platform/system.h"
#include "system_test_util.h"

using namespace korvane;

using systest::ScopedEnv;
using systest::TempDir;
using systest::WriteFile;

namespace {

// One listed entry as its name and attribute bits; the defaulted == lets a whole listing be
// compared entry by entry, in order.
struct Entry {
    std::string name;  // UTF-8, or the raw bytes of a name that is not
    int attr;
    bool operator==(const Entry&) const = default;
};

// Every entry FindFirst/FindNext yields, in listing order; the listing is closed afterwards.
std::vector<Entry> List(const WideString& pattern, int attr) {
    std::vector<Entry> entries;
    TSearchRec rec;
    // Any nonzero result ends the loop, including the first one, so a pattern that matches nothing
    // or cannot be opened gives an empty vector.
    for (int r = FindFirst(pattern, attr, rec); r == 0; r = FindNext(rec)) {
        entries.push_back({WideToUtf8(rec.Name), rec.Attr});
    }
    // FindClose runs even when FindFirst failed, so every caller may treat the record the same way
    // whatever the outcome.
    FindClose(rec);
    return entries;
}

// Keys the entries by name; a repeated name collapses into one key holding its last attribute, so
// tests compare the vector's size too when they need to catch duplicates.
std::map<std::string, int> ByName(const std::vector<Entry>& entries) {
    std::map<std::string, int> result;
    for (const Entry& e : entries) result[e.name] = e.attr;
    return result;
}

// Counts the entries of /proc/self/fd, which include "." and ".." and the descriptor opendir holds
// itself; these stay the same from call to call, so only a difference between two counts says
// anything. Gives 0 when the folder cannot be opened.
int OpenDescriptors() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

// A folder with one entry of each kind the listing tells apart, mapped as drive C:.
class SystemListing : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directory(tmp / "sub");
        fs::create_directory(tmp / ".hidden_dir");
        WriteFile(tmp / ".hidden_file", "h");
        WriteFile(tmp / "plain.txt", "12345");
        WriteFile(tmp / "readonly.txt", "r", 0444);
        WriteFile(tmp / "app.exe", "MZ");
        WriteFile(tmp / "TOOL.EXE", "MZ");
        // Both links are relative: link_to_dir points at sub, and cycle points at the folder
        // itself, so anything that followed cycle would go round for ever.
        fs::create_directory_symlink("sub", tmp / "link_to_dir");
        fs::create_directory_symlink(".", tmp / "cycle");
        // An ASSERT because every expected map below counts the fifo; without it, each comparison
        // would fail for a reason unrelated to the listing.
        ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0644), 0);
    }

    // tmp is declared before drive, so it exists when drive reads its path, and it is destroyed
    // after the mapping is taken back.
    TempDir tmp;
    ScopedEnv drive{"DRIVE_C", tmp.path().c_str()};
};

// The attributes a faAnyFile listing reports: a leading dot adds faHidden, the 0444 file adds
// faReadOnly, and both links and the fifo are faSysFile whatever they point at.
const std::map<std::string, int> kAllEntries = {
    {".", faDirectory},
    {"..", faDirectory},
    {"sub", faDirectory},
    {".hidden_dir", faDirectory | faHidden},
    {".hidden_file", faArchive | faHidden},
    {"plain.txt", faArchive},
    {"readonly.txt", faArchive | faReadOnly},
    {"app.exe", faArchive},
    {"TOOL.EXE", faArchive},
    {"link_to_dir", faSysFile},
    {"cycle", faSysFile},
    {"fifo", faSysFile},
};

TEST_F(SystemListing, AttributeMasksSelectEntries) {
    struct Case {
        int mask;
        int excludedAttributes;  // an entry carrying any of these is not listed
    };
    const Case cases[] = {
        {faAnyFile, 0},                               // everything
        {faHidden | faDirectory, faSysFile},          // 18: links and fifo skipped, plain files seen
        {faDirectory, faHidden | faSysFile},          // 16: hidden entries skipped too
        {0, faHidden | faSysFile | faDirectory},      // plain files only
        {faReadOnly | faArchive, faHidden | faSysFile | faDirectory},  // those bits never exclude
    };
    for (const Case& c : cases) {
        std::map<std::string, int> expected;
        // The expected set is kAllEntries minus every entry carrying any excluded bit; for mask
        // faDirectory (16) that drops .hidden_dir, .hidden_file, both links and the fifo, leaving
        // seven entries.
        for (const auto& [name, attr] : kAllEntries)
            if (!(attr & c.excludedAttributes)) expected[name] = attr;
        std::vector<Entry> listed = List(u"C:\\*", c.mask);
        EXPECT_EQ(ByName(listed), expected) << "mask " << c.mask;
        // Compared apart from the map, which would hide a name listed twice.
        EXPECT_EQ(listed.size(), expected.size()) << "mask " << c.mask << ": an entry came twice";
    }
}

// The dot entries lead the listing, before any real entry.
TEST_F(SystemListing, DotEntriesComeFirstAndReportSize) {
    std::vector<Entry> listed = List(u"C:\\*", faAnyFile);
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0], (Entry{".", faDirectory}));
    EXPECT_EQ(listed[1], (Entry{"..", faDirectory}));

    TSearchRec rec;
    // A pattern with no wildcard lists just that file; its size is 5 because SetUp wrote "12345".
    ASSERT_EQ(FindFirst(u"C:\\plain.txt", faAnyFile, rec), 0);
    EXPECT_EQ(rec.Size, 5);
    EXPECT_NE(FindNext(rec), 0);
    EXPECT_NE(FindNext(rec), 0) << "the end of a listing stays the end";
    FindClose(rec);
}

TEST_F(SystemListing, PatternsAndSeparators) {
    struct Case {
        const char16_t* pattern;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        {u"C:\\*.exe", {{"app.exe", faArchive}, {"TOOL.EXE", faArchive}}},
        {u"c:/*.EXE", {{"app.exe", faArchive}, {"TOOL.EXE", faArchive}}},
        {u"C:\\?lain.*", {{"plain.txt", faArchive}}},
        {u"C:\\sub\\*", {{".", faDirectory}, {"..", faDirectory}}},
        {u"C:*.txt", {{"plain.txt", faArchive}, {"readonly.txt", faArchive | faReadOnly}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ByName(List(c.pattern, faAnyFile)), c.expected) << WideToUtf8(c.pattern);

    TSearchRec rec;
    // A pattern that matches nothing returns ERROR_FILE_NOT_FOUND and leaves no handle, yet
    // FindClose on that record is still allowed.
    EXPECT_EQ(FindFirst(u"C:\\*.none", faAnyFile, rec), static_cast<int>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(rec.FindHandle, nullptr);
    FindClose(rec);
}

TEST_F(SystemListing, WalkSkippingSystemEntriesEndsDespiteLinkCycles) {
    WriteFile(tmp / "sub/deeper/.dot/updsspd.exe", "MZ");
    // A third link, pointing at the parent folder, gives the walk one more cycle to fall into if
    // links were entered.
    std::filesystem::create_directory_symlink("..", tmp / "sub/deeper/up");

    std::vector<std::string> visited;
    std::string found;
    std::function<void(const WideString&, int)> walk = [&](const WideString& folder, int depth) {
        // Without this bound, a walk that entered a link would recurse until the stack ran out
        // instead of failing.
        ASSERT_LT(depth, 10) << "the walk went round a link";
        visited.push_back(WideToUtf8(folder));
        TSearchRec rec;
        // 0x12 is 18, the same mask as faHidden | faDirectory in the cases above, which leaves out
        // every faSysFile entry; so link_to_dir, cycle and up are never listed, while the hidden
        // folders are.
        for (int r = FindFirst(folder + u"\\*", 0x12, rec); r == 0; r = FindNext(rec)) {
            if (rec.Name == u"updsspd.exe") found = WideToUtf8(folder);
            // The name check comes before this skip, but the dot entries must be skipped before
            // recursing, since they lead back to the folder itself and to its parent.
            if (rec.Name == u"." || rec.Name == u"..") continue;
            WideString child = folder + u"\\" + rec.Name;
            // DirectoryExists follows links, so it cannot keep the walk off them; only the mask
            // does.
            if (DirectoryExists(child)) walk(child, depth + 1);
        }
        FindClose(rec);
    };
    walk(u"C:", 0);
    EXPECT_EQ(found, "C:\\sub\\deeper\\.dot");
    EXPECT_EQ(visited.size(), 5u);  // C:, .hidden_dir, sub, deeper, .dot
}

TEST_F(SystemListing, NameThatIsNotUtf8RoundTrips) {
    // The name holds bytes that are not valid UTF-8.
    const std::string raw = "bad\xff\xfe name";
    WriteFile(tmp / (raw + "/inner.txt"), "x");

    WideString listedName;
    TSearchRec rec;
    for (int r = FindFirst(u"C:\\bad*", faAnyFile, rec); r == 0; r = FindNext(rec)) listedName = rec.Name;
    FindClose(rec);
    ASSERT_FALSE(listedName.empty());
    // The wide name must carry code unit 0xDCFF, and converting it back to UTF-8 must give the
    // exact raw bytes.
    EXPECT_NE(listedName.find(u'\xdcff'), WideString::npos);
    EXPECT_EQ(WideToUtf8(listedName), raw);

    // The listed wide name, used again as a path, reaches the same folder and its contents.
    EXPECT_TRUE(DirectoryExists(u"C:\\" + listedName));
    EXPECT_EQ(ByName(List(u"C:\\" + listedName + u"\\*.txt", faAnyFile)),
              (std::map<std::string, int>{{"inner.txt", faArchive}}));
}

TEST_F(SystemListing, LargeFolderListsEveryEntryOnce) {
    const int count = 5000;
    for (int i = 0; i < count; ++i) WriteFile(tmp / ("many/f" + std::to_string(i) + ".dat"), "");
    std::vector<Entry> listed = List(u"C:\\many\\*", faAnyFile);
    // 5000 files plus "." and ".." make 5002; the map size must match too, so no entry is lost or
    // repeated across a long listing.
    EXPECT_EQ(listed.size(), std::size_t(count) + 2);
    EXPECT_EQ(ByName(listed).size(), std::size_t(count) + 2);
}

TEST_F(SystemListing, ListingsReadTheFolderAsItIsWhenOpened) {
    // Each call opens a new listing, so it shows the folder as it is at that moment.
    const auto listed = [] { return ByName(List(u"C:\\sub\\*", faAnyFile)); };
    WriteFile(tmp / "sub/first.txt", "1");
    EXPECT_EQ(listed(), (std::map<std::string, int>{{".", faDirectory}, {"..", faDirectory}, {"first.txt", faArchive}}));
    std::filesystem::rename(tmp / "sub/first.txt", tmp / "sub/second.txt");
    std::filesystem::create_directory(tmp / "sub/.new");
    EXPECT_EQ(listed(), (std::map<std::string, int>{{".", faDirectory},
                                                    {"..", faDirectory},
                                                    {"second.txt", faArchive},
                                                    {".new", faDirectory | faHidden}}));
    EXPECT_TRUE(DirectoryExists(u"C:\\sub\\.new"));
    std::filesystem::remove(tmp / "sub/.new");
    EXPECT_FALSE(DirectoryExists(u"C:\\sub\\.new"));
    // A folder removed between listings is no longer reported.
    EXPECT_EQ(listed().count(".new"), 0u);
}

TEST_F(SystemListing, TypesOnlyListingLeavesOutReadOnlyAndSize) {
    // One pass for each of three masks: all entries, hidden folders and plain files only, and
    // plain files only.
    for (int mask : {faAnyFile, faHidden | faDirectory, 0}) {
        std::vector<Entry> full = List(u"C:\\*", mask);
        std::vector<Entry> types;
        TSearchRec rec;
        for (int r = FindFirst(u"C:\\*", mask, rec, TFindDetail::Types); r == 0; r = FindNext(rec)) {
            types.push_back({WideToUtf8(rec.Name), rec.Attr});
            // A types-only listing reports no size, and -1 marks that.
            EXPECT_EQ(rec.Size, -1) << types.back().name;
        }
        FindClose(rec);
        ASSERT_EQ(types.size(), full.size()) << "mask " << mask;
        for (std::size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(types[i].name, full[i].name) << "the same order";
            // Only faReadOnly may differ; every other bit and the order must match the full
            // listing.
            EXPECT_EQ(types[i].attr, full[i].attr & ~faReadOnly) << full[i].name;
        }
    }
}

TEST_F(SystemListing, NamesAWindowsNameCannotHoldListAsStandInsAndLeadBack) {
    const std::string names[] = {"\\", "..\\outside", "Key\"Pkg", "pkg\\", "a:b*c?", "<|>", "ctl\x01\x1f", "\xef\x81\x9c"};
    // Each folder gets an inner.txt, so the test can check that a listed name leads back to the
    // right folder.
    for (const std::string& name : names) WriteFile(tmp / ("odd/" + name + "/inner.txt"), "x");
    std::vector<WideString> listed;
    TSearchRec rec;
    for (int r = FindFirst(u"C:\\odd\\*", faHidden | faDirectory, rec); r == 0; r = FindNext(rec))
        if (rec.Name != u"." && rec.Name != u"..") listed.push_back(rec.Name);
    FindClose(rec);
    // Equal counts mean no two odd names turned into the same listed name.
    ASSERT_EQ(listed.size(), std::size(names));
    for (const WideString& name : listed) {
        // Listed names hold no separator, colon, wildcard, quote, angle bracket or bar, and no
        // control code below 0x20.
        EXPECT_EQ(name.find_first_of(u"\\/:*?\"<>|"), WideString::npos) << WideToUtf8(name);
        for (char16_t c : name) EXPECT_GE(c, 0x20) << WideToUtf8(name);
        const WideString folder = u"C:\\odd\\" + name;
        // Each listed name, used as a path, must still reach its real folder and list inner.txt.
        EXPECT_TRUE(DirectoryExists(folder)) << WideToUtf8(name);
        EXPECT_EQ(ByName(List(folder + u"\\*.txt", faAnyFile)), (std::map<std::string, int>{{"inner.txt", faArchive}}))
            << WideToUtf8(name);
    }
}

TEST_F(SystemListing, FoldersReachedByLinksOutOfTheDriveAreNotListed) {
    TempDir outside;
    WriteFile(outside / "secret.txt", "s");
    std::filesystem::create_directory_symlink(outside.path(), tmp / "abs_out");
    std::filesystem::create_directory_symlink(std::filesystem::relative(outside.path(), tmp.path()), tmp / "rel_out");
    // A link with an absolute target, one with a relative target, and a path that climbs with ".."
    // to rel_out all lead out of the mapped folder; none may be listed or reported as a folder.
    for (const char16_t* folder : {u"C:\\abs_out", u"C:\\rel_out", u"C:\\sub\\..\\..\\rel_out"}) {
        EXPECT_TRUE(List(WideString(folder) + u"\\*", faAnyFile).empty()) << WideToUtf8(folder);
        EXPECT_FALSE(DirectoryExists(folder)) << WideToUtf8(folder);
    }
    EXPECT_TRUE(DirectoryExists(u"C:\\link_to_dir")) << "a link that stays on the drive is followed";
}

TEST_F(SystemListing, AListingReadToItsEndHoldsNoDescriptor) {
    for (int i = 0; i < 3000; ++i) WriteFile(tmp / ("many/f" + std::to_string(i)), "");
    const int before = OpenDescriptors();
    // Twenty records so that any descriptor held at the end of a listing would show in the count.
    std::vector<TSearchRec> open(20);
    for (TSearchRec& rec : open) {
        int entries = 0;
        for (int r = FindFirst(u"C:\\many\\*", faAnyFile, rec, TFindDetail::Types); r == 0; r = FindNext(rec)) ++entries;
        // 3000 files plus the two dot entries.
        ASSERT_EQ(entries, 3002);
    }
    // Reaching the end must release the folder even before FindClose; FindClose is still called on
    // each record below.
    EXPECT_EQ(OpenDescriptors(), before) << "twenty listings left open at their end";
    for (TSearchRec& rec : open) FindClose(rec);
}

TEST_F(SystemListing, ForgottenCloseReleasesTheListing) {
    const int before = OpenDescriptors();
    for (int i = 0; i < 50; ++i) {
        TSearchRec rec;
        ASSERT_EQ(FindFirst(u"C:\\*", faAnyFile, rec), 0);
        // Neither record is ever closed; the count must come back to its old value once both
        // copies go out of scope.
        TSearchRec copy = rec;  // a copied record shares the listing
        ASSERT_EQ(FindNext(copy), 0);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(SystemListing, MisuseOfTheRecordIsAnErrorNotACrash) {
    TSearchRec fresh;
    // FindNext on a record that never came from FindFirst is refused.
    EXPECT_EQ(FindNext(fresh), static_cast<int>(ERROR_INVALID_HANDLE));
    FindClose(fresh);
    TSearchRec foreign;
    // A handle that FindFirst did not create is also refused rather than used.
    foreign.FindHandle = std::make_shared<int>(0);  // not a listing
    EXPECT_EQ(FindNext(foreign), static_cast<int>(ERROR_INVALID_HANDLE));
}

TEST_F(SystemListing, FoldersThatCannotBeListedYieldNothing) {
    const char16_t* patterns[] = {
        u"C:\\plain.txt\\*",  // not a folder
        u"C:\\vanished\\*",
        u"C:\\fifo\\*",
        u"Q:\\*",  // drive not mapped
    };
    for (const char16_t* pattern : patterns) {
        TSearchRec rec;
        // Each case fails: a file, a missing folder, a fifo and an unmapped drive all give a
        // nonzero result, a nonzero last error and no handle.
        EXPECT_NE(FindFirst(pattern, faAnyFile, rec), 0) << WideToUtf8(pattern);
        EXPECT_NE(GetLastError(), 0u);
        EXPECT_EQ(rec.FindHandle, nullptr);
        FindClose(rec);
    }
}

TEST_F(SystemListing, UnreadableFolderYieldsNothing) {
    std::filesystem::create_directory(tmp / "locked");
    WriteFile(tmp / "locked/inside.txt", "");
    // Mode 0 removes every permission from the folder.
    chmod((tmp / "locked").c_str(), 0);
    // If the folder still opens, as it can for a user who bypasses permissions, the test cannot
    // observe the failure and is skipped.
    if (DIR* probe = opendir((tmp / "locked").c_str())) {
        closedir(probe);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    EXPECT_TRUE(List(u"C:\\locked\\*", faAnyFile).empty());
    // The parent listing still shows the folder; its mode with no permission bits is reported as
    // faReadOnly besides faDirectory.
    EXPECT_EQ(ByName(List(u"C:\\lock*", faAnyFile)), (std::map<std::string, int>{{"locked", faDirectory | faReadOnly}}));
}

TEST_F(SystemListing, DirectoryExistsThroughTheDriveMapping) {
    struct Case {
        WideString path;
        bool exists;
    };
    const Case cases[] = {
        {u"", false},
        {u"C:", true},
        {u"C:\\", true},
        {u"c:\\sub", true},
        {u"C:/sub/", true},
        {u"C:\\\\sub", true},
        {u"C:\\link_to_dir", true},  // follows the link, unlike the listing
        {u"C:\\cycle\\cycle\\sub", true},
        {u"C:\\plain.txt", false},
        {u"C:\\fifo", false},
        {u"C:\\missing", false},
        {u"Q:\\", false},
        {Utf8ToWide(tmp.path()) + u"/sub", true},  // a host path needs no drive
    };
    for (const Case& c : cases) EXPECT_EQ(DirectoryExists(c.path), c.exists) << WideToUtf8(c.path);
}

TEST(SystemDriveMapping, OtherLettersAndTheUnmappedDefault) {
    TempDir d;
    std::filesystem::create_directory(d / "x");
    {
        // The D: mapping lasts only for this block; once it is dropped, D:\x is no longer found.
        ScopedEnv driveD("DRIVE_D", d.path().c_str());
        EXPECT_TRUE(DirectoryExists(u"d:\\x"));
        EXPECT_TRUE(DirectoryExists(u"D:x"));
    }
    EXPECT_FALSE(DirectoryExists(u"D:\\x"));

    // Without a mapping, C: is the host's root.
    ScopedEnv driveC("DRIVE_C", nullptr);
    WideString windowsPath = u"C:" + Utf8ToWide(d.path());
    for (char16_t& c : windowsPath)
        if (c == u'/') c = u'\\';
    EXPECT_TRUE(DirectoryExists(windowsPath + u"\\x"));
    // The mask faDirectory lists the dot entries and x.
    EXPECT_EQ(ByName(List(windowsPath + u"\\*", faDirectory)),
              (std::map<std::string, int>{{".", faDirectory}, {"..", faDirectory}, {"x", faDirectory}}));
}

}  // namespace
