// The package search and the program start on Windows itself: real folders with Windows'
// attributes, C: as it is (no drive mapping), programs started by CreateProcessW.
#ifdef _WIN32
#include "framework/platform/win32/windows_api.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Unitmainform.h"

namespace {

// A fresh folder under the temporary folder, removed with everything in it.
class TWindowsTree {
public:
    // The name combines the temporary path (which GetTempPathW returns with a trailing backslash),
    // the process id and a counter. Trees in one process, and in processes running side by side,
    // therefore never share a folder.
    TWindowsTree() {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        FRoot = std::wstring(temp) + L"korvane-search-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(++FCount);
        ::CreateDirectoryW(FRoot.c_str(), nullptr);
    }
    ~TWindowsTree() { Remove(FRoot); }

    WideString Root() const { return Wide(FRoot); }
    WideString Path(const std::wstring& relative) const { return Wide(FRoot + L"\\" + relative); }
    // CreateDirectoryW makes one level at a time, so each prefix is created in turn. For "a\b\c"
    // that is root\a, root\a\b, then root\a\b\c. Levels that already exist simply fail and are
    // passed over.
    void Folder(const std::wstring& relative) {
        std::wstring path = FRoot;
        for (size_t start = 0; start <= relative.size();) {
            size_t end = relative.find(L'\\', start);
            if (end == std::wstring::npos) end = relative.size();
            path += L"\\" + relative.substr(start, end - start);
            ::CreateDirectoryW(path.c_str(), nullptr);
            start = end + 1;
        }
    }
    // Fails the calling test if the attributes cannot be set.
    void SetAttributes(const std::wstring& relative, DWORD attributes) {
        ASSERT_TRUE(::SetFileAttributesW((FRoot + L"\\" + relative).c_str(), attributes));
    }
    void File(const std::wstring& relative) {
        HANDLE f = ::CreateFileW((FRoot + L"\\" + relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        ::CloseHandle(f);
    }

private:
    static WideString Wide(const std::wstring& w) { return WideString(w.begin(), w.end()); }
    // Attributes are reset to normal before deleting, since read-only items cannot be deleted.
    // Folders are emptied recursively before RemoveDirectoryW, which removes only empty folders.
    static void Remove(const std::wstring& folder) {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = data.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring path = folder + L"\\" + name;
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Remove(path);
                else ::DeleteFileW(path.c_str());
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::RemoveDirectoryW(folder.c_str());
    }
    std::wstring FRoot;
    // Counts trees created in this process, giving each one a fresh name.
    static inline int FCount = 0;
};

TEST(WindowsSearch, FindsThePackageInAFolderWithASpaceAndReportsItsPath) {
    TWindowsTree tree;
    tree.Folder(L"Documents\\Letters");
    tree.Folder(L"Program Files\\Key Driver");
    tree.File(L"Documents\\Letters\\note.txt");
    tree.File(L"Program Files\\Key Driver\\updsspd.exe");
    // The search reports the folder without a trailing backslash; WithTrailingBackslash adds it.
    EXPECT_EQ(SearchUpdateFolder(tree.Root()), tree.Path(L"Program Files\\Key Driver"));
    EXPECT_EQ(WithTrailingBackslash(tree.Path(L"Program Files\\Key Driver")),
              tree.Path(L"Program Files\\Key Driver\\"));
}

TEST(WindowsSearch, HiddenFoldersAreSearchedSystemFoldersAndOtherCasesAreNot) {
    struct Case {
        const char* what;
        DWORD attributes;
        const wchar_t* marker;
        bool found;
    };
    // Hidden and read-only folders are entered, system folders are skipped, and the marker's name
    // must match exactly, so capitals are not found.
    const Case cases[] = {
        {"a hidden folder", FILE_ATTRIBUTE_HIDDEN, L"updsspd.exe", true},
        {"a read-only folder", FILE_ATTRIBUTE_READONLY, L"updsspd.exe", true},
        {"a system folder (as links are)", FILE_ATTRIBUTE_SYSTEM, L"updsspd.exe", false},
        {"the name in capitals", 0, L"UPDSSPD.EXE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWindowsTree tree;
        tree.Folder(L"outer\\pkg");
        tree.File(std::wstring(L"outer\\pkg\\") + c.marker);
        // Only the outer folder gets the attribute; the package folder inside it is plain.
        if (c.attributes) tree.SetAttributes(L"outer", c.attributes);
        const WideString found = SearchUpdateFolder(tree.Root());
        EXPECT_EQ(found, c.found ? tree.Path(L"outer\\pkg") : WideString());
    }
}

TEST(WindowsSearch, NothingFoundInATreeWithoutThePackage) {
    TWindowsTree tree;
    tree.Folder(L"a\\b\\c");
    tree.Folder(L"updsspd");
    // Near misses: a folder named like the marker without its extension, and a file one letter
    // short of it.
    tree.File(L"a\\b\\c\\updsspd.ex");
    EXPECT_EQ(SearchUpdateFolder(tree.Root()), WideString());
}

TEST(WindowsSearch, ProgramsRunAndWaitAMissingOneIsAFailure) {
    EXPECT_TRUE(RunProgramAndWait(u"cmd.exe /c exit 0", false));
    // RunProgramAndWait reports whether the program started and was waited for. A non-zero exit
    // still counts as success, but a program that cannot be found does not.
    EXPECT_TRUE(RunProgramAndWait(u"cmd.exe /c exit 3", false));  // the exit code is not examined
    TWindowsTree tree;
    EXPECT_FALSE(RunProgramAndWait(u"\"" + tree.Path(L"no such folder\\sdi759.exe") + u"\" /S", false));
}

}  // namespace
#endif  // _WIN32
