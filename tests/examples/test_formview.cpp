// formview, run as a program: the utility's form file shows exactly as the utility's window does,
// a broken copy is refused with the form reader's line and column, and files from outside neither
// crash it, nor keep it waiting for an answer, nor run the program they belong to.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/Unitmainform.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"
#include "tests/support/temp_tree.h"
#include "tests/support/test_system.h"

using namespace korvane;

namespace {

struct RunResult {
    int status = -1;
    std::string output;  // standard output and error together
};

// `prefix` runs in the same shell first (a ulimit).
RunResult RunFormview(const std::string& arguments, const std::string& prefix = {}) {
    RunResult r;
    // A formview that waits for ever fails the test (status 124) instead of hanging it.
    const std::string command =
        prefix + "KORVANE_DISPLAY=headless timeout 60 " KORVANE_FORMVIEW " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kFormFile = std::string(KORVANE_SOURCE_DIR) + "/app/Unitmainform.form";

// The utility's form file with one line added after the first `after`.
std::string FormFileWith(const std::string& after, const std::string& line) {
    std::string text = ReadText(kFormFile);
    const std::size_t p = text.find(after);
    if (p == std::string::npos) return {};
    text.insert(p + after.size(), line);
    return text;
}

// The picture formview saved at png equals expected, pixel for pixel.
void ExpectSavedPicture(const std::string& png, const TBitmap& expected, const std::string& name) {
    TBitmap shown;
    shown.LoadFromFile(png);
    ASSERT_EQ(shown.Width(), expected.Width());
    ASSERT_EQ(shown.Height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) differing += shown.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    SaveFrameIfFailed(shown, name);
    SaveFrameIfFailed(expected, name + "-expected");
}

// The picture formview saved is the utility's window as the utility shows it, pixel for pixel.
void ExpectTheUtilitysWindow(const std::string& png, const std::string& name) {
    UseHeadless();
    TTestSystem system;
    system.language = 1033;
    TMainForm window(nullptr);
    const TBitmap& expected = Frame(window);
    ExpectSavedPicture(png, expected, name);
}

// The picture formview saved is what the form file shows when this process reads it: the root
// as it is when it is a form, else on a plain form of its size.
void ExpectTheFormRead(const std::string& png, const std::string& text, const std::string& name) {
    UseHeadless();
    TForm host(nullptr);  // outlives a root it holds
    std::unique_ptr<TComponent> root = ReadNewComponent(text);
    auto* form = dynamic_cast<TCustomForm*>(root.get());
    if (!form) {
        auto& control = dynamic_cast<TControl&>(*root);
        host.SetClientSize(control.Width(), control.Height());
        control.SetParent(&host);
        form = &host;
    }
    form->Show();
    const TBitmap& expected = Frame(*form);
    ExpectSavedPicture(png, expected, name);
}

TEST(Formview, DrawsTheUtilitysFormFileExactlyAsTheUtilityShowsIt) {
    TTempTree temp;
    const std::string png = (temp.Root() / "mainform.png").string();
    RunResult run = RunFormview("'" + kFormFile + "' -o '" + png + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectTheUtilitysWindow(png, "formview-mainform");
}

TEST(Formview, RunsNoneOfTheProgramsCodeAHandlerOnShowIsNamedButNotBound) {
    // A drive C: with the driver package, whose installer records being run.
    TTempTree temp;
    temp.File("Pkg/updsspd.exe");
    temp.RecordingProgram("Pkg/sdi759.exe");
    const std::string form = (temp.Root() / "onshow.form").string();
    const std::string text = FormFileWith("  Color = clWindow\n", "  OnShow = Button1Click\n");
    ASSERT_FALSE(text.empty());
    std::ofstream(form, std::ios::binary) << text;
    const std::string png = (temp.Root() / "onshow.png").string();

    RunResult run = RunFormview("'" + form + "' -o '" + png + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(temp.Recorded("Pkg/sdi759.exe"), std::nullopt) << "the installer ran";
    ExpectTheUtilitysWindow(png, "formview-onshow");  // nor was the drive walked: the button is as it was
}

TEST(Formview, AMessageBoxWhileLoadingIsAnsweredAndItsTextPrinted) {
    const std::string refused = "    DBIndex = '" + std::string(33, 'k') + "'\n";
    const std::string text = "object Form1: TForm\n"
                             "  ClientWidth = 120\n"
                             "  ClientHeight = 40\n"
                             "  object Colour: TZREditColor\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    EditColor = clRed\n";
    // A binding key of 33 characters: the control refuses it with its message box and keeps none.
    TTempTree temp;
    const std::string form = (temp.Root() / "dbindex.form").string();
    std::ofstream(form, std::ios::binary) << text << refused << "  end\nend\n";
    const std::string png = (temp.Root() / "dbindex.png").string();

    RunResult run = RunFormview("'" + form + "' -o '" + png + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "formview: setdbindex : value not permit\n");
    ExpectTheFormRead(png, text + "  end\nend\n", "formview-dbindex");
}

// Every form file the repository ships opens: a program's own form class (the guide's
// TGreetingForm) is stood in for by TForm, with one line saying so, and its parts show. The fuzz
// corpus is left out: its files are made to be refused.
TEST(Formview, OpensEveryFormFileOfTheRepository) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root(KORVANE_SOURCE_DIR);
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != decltype(it)(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || name.starts_with("build") || name == "corpus")) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".form") files.push_back(it->path());
    }
    ASSERT_GE(files.size(), 2u);
    TTempTree temp;
    for (const std::filesystem::path& file : files) {
        const std::string png = (temp.Root() / (file.stem().string() + ".png")).string();
        RunResult run = RunFormview("'" + file.string() + "' -o '" + png + "'");
        EXPECT_EQ(run.status, 0) << file << ": " << run.output;
        EXPECT_TRUE(std::filesystem::exists(png)) << file;
        if (file.filename() == "greeting.form") {
            EXPECT_EQ(run.output, "formview: " + file.string() +
                                      ": TGreetingForm is not a class formview knows: shown as a TForm\n");
            TBitmap shown;
            shown.LoadFromFile(png);
            EXPECT_EQ(shown.Width(), 300);  // the file's ClientWidth, read into the stand-in
        }
    }
}

// Controls that make parts of their own (a button, an edit) as the root of a file.
struct OwnParts {
    const char* className;
    const char* lines;  // properties of the root
};

class FormviewShowsAControlRoot : public ::testing::TestWithParam<OwnParts> {};

TEST_P(FormviewShowsAControlRoot, WithItsOwnParts) {
    const OwnParts& c = GetParam();
    TTempTree temp;
    const std::string form = (temp.Root() / "control.form").string();
    std::ofstream(form, std::ios::binary) << "object C: " << c.className << "\n" << c.lines << "end\n";
    const std::string png = (temp.Root() / "control.png").string();

    RunResult run = RunFormview("'" + form + "' -o '" + png + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectTheFormRead(png, ReadText(form), std::string("formview-") + c.className);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, FormviewShowsAControlRoot,
    ::testing::Values(OwnParts{"TZREditColor", ""}, OwnParts{"TZREditFont", ""},
                      OwnParts{"TWideComboBox", "  Text = 'x'\n"}, OwnParts{"TZRComboBox", "  Text = 'x'\n"},
                      OwnParts{"TZRComboBoxText", "  Text = 'x'\n"}, OwnParts{"TZRGridComboBox", "  Text = 'x'\n"}),
    [](const ::testing::TestParamInfo<OwnParts>& info) { return std::string(info.param.className); });

TEST(Formview, HelpSaysThatNoHandlerIsBound) {
    RunResult run = RunFormview("--help");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("usage: formview FILE [-o OUT.png]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("bound to no handler"), std::string::npos) << run.output;
}

struct Breakage {
    const char* what;  // the case's name
    std::string from, to;  // the first `from` in the file becomes `to`
    std::string at;        // the text the error points at in the broken copy; empty: the end of the file
    std::string says;      // part of the reader's message
};

class FormviewRefuses : public ::testing::TestWithParam<Breakage> {};

TEST_P(FormviewRefuses, ABrokenCopyWithTheReadersLineAndColumn) {
    const Breakage& b = GetParam();
    std::string text = ReadText(kFormFile);
    const std::size_t p = text.find(b.from);
    ASSERT_NE(p, std::string::npos) << b.from;
    text.replace(p, b.from.size(), b.to);

    // Where the fault lies, counted in the broken text itself.
    const std::size_t fault = b.at.empty() ? text.size() : text.find(b.at, p);
    ASSERT_NE(fault, std::string::npos);
    const std::size_t lineStart = text.rfind('\n', fault == 0 ? 0 : fault - 1);
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + fault, '\n'));
    const int column = static_cast<int>(fault - (lineStart == std::string::npos ? 0 : lineStart + 1)) + 1;

    TTempTree temp;
    const std::string broken = (temp.Root() / "broken.form").string();
    std::ofstream(broken, std::ios::binary) << text;
    const std::string png = (temp.Root() / "broken.png").string();
    RunResult run = RunFormview("'" + broken + "' -o '" + png + "'");

    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("line " + std::to_string(line) + ", column " + std::to_string(column) + ": "),
              std::string::npos)
        << "expected line " << line << ", column " << column << " in: " << run.output;
    EXPECT_NE(run.output.find(b.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::ifstream(png).good()) << "no picture for a file that does not read";
}

TEST(Formview, AComponentTheFormClassDeclaresButTheFileLacksIsNamedWithTheFile) {
    std::string text = ReadText(kFormFile);
    const std::size_t p = text.find("object Button1: TButton");
    ASSERT_NE(p, std::string::npos);
    text.replace(p, std::strlen("object Button1"), "object Button2");

    TTempTree temp;
    const std::string broken = (temp.Root() / "forgotten.form").string();
    std::ofstream(broken, std::ios::binary) << text;
    RunResult run = RunFormview("'" + broken + "' -o '" + (temp.Root() / "x.png").string() + "'");

    EXPECT_EQ(run.status, 1) << run.output;
    // At the root's class on the first line: the class is what declares the component.
    EXPECT_NE(run.output.find(broken + ": line 1, column 18: the form file has no component Button1, which "
                                       "TMainForm declares"),
              std::string::npos)
        << run.output;
}

// A file written by an editor that puts a UTF-8 byte-order mark in front shows as without it.
TEST(Formview, AFileWithAByteOrderMarkInFrontShows) {
    TTempTree temp;
    const std::string marked = (temp.Root() / "marked.form").string();
    std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBF" << ReadText(kFormFile);
    const std::string png = (temp.Root() / "marked.png").string();
    RunResult run = RunFormview("'" + marked + "' -o '" + png + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::ifstream(png).good());
}

// A picture whose chunk type is made of control characters: what the picture layer says of it
// quotes the four bytes.
std::string ImageWithChunk(const std::string& type) {
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\x0DIHDR", 8) +
                            std::string("\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 13) + "CRC!" +
                            std::string("\0\0\xFF\xFF", 4) + type;
    std::string hex;
    for (unsigned char b : png) {
        static const char* digits = "0123456789ABCDEF";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return "object Form1: TForm\n  object Image1: TImage\n    Picture.Data = {" + hex + "}\n  end\nend\n";
}

// A sanitizer reserves far more address space than a memory limit leaves a program.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

enum class About { FileAt, ShownForm, Picture };

struct Refusal {
    const char* what;
    std::string text;   // the form file
    About about;        // a place in the file, the form drawn from it, or the picture to write
    int line, column;   // the place in the file
    std::string says;   // part of the message
    const char* limit;  // memory the run may take (ulimit -v, kB); empty: no limit
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class FormviewNamesWhere : public ::testing::TestWithParam<Refusal> {};

// Every refusal is one printable line that leads with what it is about: the form file with the
// line and column, or the picture formview was asked to write. Bytes of the file are escaped.
TEST_P(FormviewNamesWhere, EveryRefusalIsOneLineNamingTheFileOrThePicture) {
    const Refusal& r = GetParam();
    if (*r.limit && kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory passes the limit";
    TTempTree temp;
    const std::string file = (temp.Root() / "crafted.form").string();
    std::ofstream(file, std::ios::binary) << r.text;
    const std::string png = (temp.Root() / "out.png").string();
    const std::string limit = *r.limit ? std::string("ulimit -v ") + r.limit + "; " : "";
    RunResult run = RunFormview("'" + file + "' -o '" + png + "'", limit);

    EXPECT_EQ(run.status, 1) << run.output;
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    for (char ch : run.output.substr(0, run.output.size() - 1))
        EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) << "a control character in: " << run.output;
    const std::string atFile =
        "formview: " + file + ": line " + std::to_string(r.line) + ", column " + std::to_string(r.column) + ": ";
    const std::string expected = r.about == About::FileAt      ? atFile
                                 : r.about == About::ShownForm ? "formview: " + file + ": cannot show the form"
                                                               : "formview: " + png + ": ";
    if (r.about == About::FileAt || run.output.starts_with(expected)) {
        EXPECT_TRUE(run.output.starts_with(expected)) << "expected " << expected << " in: " << run.output;
        EXPECT_NE(run.output.find(r.says), std::string::npos) << run.output;
    } else {
        // A reader that limits the size of forms stops such a form sooner, at its line in the file.
        EXPECT_TRUE(run.output.starts_with("formview: " + file + ": line "))
            << "expected " << expected << " in: " << run.output;
    }
    if (r.about != About::FileAt) {
        EXPECT_EQ(run.output.find("PNG: "), std::string::npos) << "no picture of the file is at fault: " << run.output;
    }
    EXPECT_EQ(run.output.find("std::"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FormviewNamesWhere,
    ::testing::Values(
        Refusal{"ChunkTypeThatClearsTheTerminal", ImageWithChunk("\x1B[2J"), About::FileAt, 3, 20, "\\x1B[2J", ""},
        Refusal{"ChunkTypeWithLineBreaks", ImageWithChunk("\r\n\r\n"), About::FileAt, 3, 20, "\\x0D\\x0A\\x0D\\x0A",
                ""},
        Refusal{"RootThatIsNoControl", "object Act1: TAction\nend\n", About::FileAt, 1, 14, "a TAction is neither", ""},
        Refusal{"RootThatIsNoControlAfterAByteOrderMark", "\xEF\xBB\xBFobject Act1: TAction\nend\n", About::FileAt, 1,
                14, "a TAction is neither", ""},
        Refusal{"FormOfNoPixels", "object Form1: TForm\n  ClientWidth = 0\n  ClientHeight = 0\nend\n", About::Picture,
                0, 0, "0 x 0 pixels", ""},
        Refusal{"FormWiderThanAPngFileTakes", "object Form1: TForm\n  ClientWidth = 1000001\n  ClientHeight = 1\nend\n",
                About::Picture, 0, 0, "1000001 x 1 pixels", ""},
        Refusal{"FormLargerThanMemory", "object Form1: TForm\n  ClientWidth = 30000\n  ClientHeight = 30000\nend\n",
                About::ShownForm, 0, 0, "out of memory", "1500000"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Breakages, FormviewRefuses,
    ::testing::Values(Breakage{"PropertyWithoutEquals", "ClientWidth = 507", "ClientWidth 507", "507", "expected '='"},
                      Breakage{"MisspeltProperty", "Caption = '>>'", "Capton = '>>'", "Capton", "unknown property Capton"},
                      Breakage{"UnregisteredClass", ": TProgressBar", ": TProgresBar", "TProgresBar",
                               "unknown class TProgresBar"},
                      Breakage{"FileCutShort", "  end\nend\n", "  end\n", "", "unexpected end of file"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.what); });

}  // namespace
