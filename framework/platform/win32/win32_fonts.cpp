// Face files on Windows: the fonts the registry lists (the machine's and the user's), found in the
// Windows fonts folder, and the Liberation faces shipped in the "fonts" folder next to the program.
// A family is looked up as itself first ("Microsoft Sans Serif" is the real face where Windows has
// it); only a missing face falls back to its metric-compatible Liberation stand-in, then to the
// desktop's default face, as the platform's own font mapper would.
#include "framework/platform/win32/windows_api.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/core/types.h"
#include "framework/graphics/font_files.h"
#include "framework/graphics/fonts.h"

namespace korvane {

namespace {

std::string Narrow(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// FreeType opens files with the C library's fopen, which takes the ANSI code page: a path with other
// characters goes by its short (8.3) form, which is plain ASCII.
std::string OpenablePath(const std::wstring& path) {
    const bool ascii = std::all_of(path.begin(), path.end(), [](wchar_t c) { return c < 0x80; });
    if (ascii) return Narrow(path);
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? Narrow(std::wstring(buffer, n)) : Narrow(path);
}

std::wstring WindowsFontsFolder() {
    wchar_t buffer[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return L"C:\\Windows\\Fonts";
    return std::wstring(buffer, n) + L"\\Fonts";
}

std::wstring ProgramFontsFolder() {
    std::wstring path(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    path.resize(n);
    const auto slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash)) + L"\\fonts";
}

bool IsFontFile(const std::wstring& name) {
    const auto dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos) return false;
    std::wstring ext = name.substr(dot);
    for (wchar_t& c : ext) c = wchar_t(towlower(c));
    return ext == L".ttf" || ext == L".otf" || ext == L".ttc";
}

struct Face {
    std::string family;  // as the face names itself
    TFaceLocation location;
};

// The face files the machine offers: the registry's list and the program's own folder. A file is
// opened only when a family its registry name begins with is asked for (Windows lists hundreds).
class Catalogue {
public:
    Catalogue() {
        if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
        const std::wstring windowsFonts = WindowsFontsFolder();
        // A per-user font wins over the machine's font of the same name, as on the desktop.
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            ReadRegistry(root, windowsFonts);
        // The program's own faces are few, and named by their files only: read at once.
        const std::wstring own = ProgramFontsFolder();
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((own + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsFontFile(data.cFileName))
                    AddFile(own + L"\\" + data.cFileName);
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
    }

    const std::vector<Face>& AllFaces() {
        for (Listed& l : FListed) Open(l);
        return FFaces;
    }

    // The face of `family` closest to the style asked for: the exact style, else the regular face
    // (which the renderer emboldens or slants), else any face of the family.
    std::optional<TFaceLocation> Find(std::string_view family, bool bold, bool italic) {
        const std::string wanted = LowerAscii(family);
        for (Listed& l : FListed)
            if (l.name.compare(0, wanted.size(), wanted) == 0 || l.name.find("& " + wanted) != std::string::npos)
                Open(l);
        const Face* best = nullptr;
        int bestScore = -1;
        for (const Face& f : FFaces) {
            if (LowerAscii(f.family) != wanted) continue;
            const TFaceLocation& l = f.location;
            int score = 0;
            if (l.bold == bold && l.italic == italic) score = 3;
            else if (!l.bold && !l.italic) score = 2;
            else if ((!l.bold || bold) && (!l.italic || italic)) score = 1;
            if (score > bestScore) best = &f, bestScore = score;
        }
        if (!best) return std::nullopt;
        return best->location;
    }

    // Whether the face at `location` has a glyph for cp; faces are opened once.
    bool Has(const TFaceLocation& location, char32_t cp) {
        if (!FLibrary) return false;
        auto key = std::make_pair(location.file, location.index);
        auto it = FOpen.find(key);
        if (it == FOpen.end()) {
            FT_Face face = nullptr;
            if (FT_New_Face(FLibrary, location.file.c_str(), location.index, &face) != 0) face = nullptr;
            it = FOpen.emplace(key, face).first;
        }
        return it->second && FT_Get_Char_Index(it->second, FT_ULong(cp)) != 0;
    }

private:
    void ReadRegistry(HKEY root, const std::wstring& windowsFonts) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return;
        for (DWORD i = 0;; ++i) {
            wchar_t name[512];
            wchar_t data[1024];
            DWORD nameLength = 512, dataBytes = sizeof(data) - sizeof(wchar_t), type = 0;
            const LONG r = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                                         &dataBytes);
            if (r == ERROR_NO_MORE_ITEMS) break;
            if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
            std::wstring file(data, dataBytes / sizeof(wchar_t));
            while (!file.empty() && file.back() == L'\0') file.pop_back();
            if (!IsFontFile(file)) continue;  // bitmap and vector fonts: FreeType draws outlines only here
            // A bare name lives in the fonts folder; per-user fonts are listed with their full path.
            if (file.find(L'\\') == std::wstring::npos) file = windowsFonts + L"\\" + file;
            FListed.push_back({LowerAscii(Narrow(name)), file, false});
        }
        RegCloseKey(key);
    }

    // "Arial Bold (TrueType)" -> arial bold.ttf; "Cambria & Cambria Math (TrueType)" -> cambria.ttc
    struct Listed {
        std::string name;  // lower case
        std::wstring path;
        bool opened;
    };

    void Open(Listed& l) {
        if (l.opened) return;
        l.opened = true;
        AddFile(l.path);
    }

    void AddFile(const std::wstring& path) {
        if (!FLibrary) return;
        const std::string openable = OpenablePath(path);
        if (!FSeen.emplace(LowerAscii(openable)).second) return;
        FT_Face face = nullptr;
        if (FT_New_Face(FLibrary, openable.c_str(), -1, &face) != 0) return;  // how many faces
        const long count = face->num_faces;
        FT_Done_Face(face);
        for (long index = 0; index < count; ++index) {
            if (FT_New_Face(FLibrary, openable.c_str(), index, &face) != 0) continue;
            if (face->family_name && FT_IS_SCALABLE(face)) {
                Face f;
                f.family = face->family_name;
                f.location.file = openable;
                f.location.index = int(index);
                f.location.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
                f.location.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
                FFaces.push_back(std::move(f));
            }
            FT_Done_Face(face);
        }
    }

    FT_Library FLibrary = nullptr;
    std::vector<Listed> FListed;
    std::vector<Face> FFaces;
    std::set<std::string> FSeen;
    std::map<std::pair<std::string, int>, FT_Face> FOpen;
};

Catalogue& TheCatalogue() {
    // Never destroyed, like the faces: fonts may still draw while the process exits.
    static Catalogue* catalogue = new Catalogue;
    return *catalogue;
}

// The desktop's user-interface faces, for names no installed face answers to.
constexpr const char* kDefaultFamilies[] = {"Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans"};

// Faces with a wide repertoire, tried in order for characters the requested face lacks.
constexpr const char* kFallbackFamilies[] = {"Liberation Sans", "Segoe UI", "Arial", "Tahoma", "Microsoft Sans Serif",
                                             "Segoe UI Symbol", "Arial Unicode MS", "Nirmala UI", "Microsoft YaHei",
                                             "SimSun", "MS Gothic", "Malgun Gothic", "Segoe UI Emoji"};

}  // namespace

TFaceLocation LocateFace(std::string_view name, bool bold, bool italic) {
    Catalogue& catalogue = TheCatalogue();
    if (auto loc = catalogue.Find(name, bold, italic)) return *loc;
    const char* substitute = MetricCompatibleFamily(name);
    if (substitute) {
        if (auto loc = catalogue.Find(substitute, bold, italic)) return *loc;
    } else {
        for (const char* family : kDefaultFamilies)
            if (auto loc = catalogue.Find(family, bold, italic)) return *loc;
    }
    std::string msg = "Font \"" + std::string(name) + "\"";
    if (substitute) msg += " (" + std::string(substitute) + ")";
    msg += " cannot be found; put the Liberation fonts in the folder \"fonts\" next to the program";
    throw Exception(msg);
}

std::optional<TFaceLocation> LocateFallbackFace(std::string_view family, bool bold, bool italic, char32_t cp) {
    static auto* found = new std::map<std::tuple<std::string, bool, bool, char32_t>, std::optional<TFaceLocation>>;
    auto key = std::make_tuple(LowerAscii(family), bold, italic, cp);
    auto it = found->find(key);
    if (it != found->end()) return it->second;
    Catalogue& catalogue = TheCatalogue();
    std::optional<TFaceLocation> result;
    for (const char* candidate : kFallbackFamilies) {
        auto loc = catalogue.Find(candidate, bold, italic);
        if (loc && catalogue.Has(*loc, cp)) {
            result = loc;
            break;
        }
    }
    found->emplace(key, result);
    return result;
}

std::vector<std::string> InstalledFontFamilies() {
    std::vector<std::string> families;
    for (const Face& f : TheCatalogue().AllFaces()) families.push_back(f.family);
    SortFontFamilies(families);
    return families;
}

}  // namespace korvane
