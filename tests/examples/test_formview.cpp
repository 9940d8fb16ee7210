// formview, run as a program: the utility's form file shows exactly as the utility's window does,
// a broken copy is refused with the form reader's line and column, and files from outside neither
// crash it, nor keep it waiting for an answer, nor run the program they belong to.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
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

RunResult RunFormview(const std::string& arguments) {
    RunResult r;
    // A formview that waits for ever fails the test (status 124) instead of hanging it.
    const std::string command = "KORVANE_DISPLAY=headless timeout 60 " KORVANE_FORMVIEW " " + arguments + " 2>&1";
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

// The picture formview saved is the utility's window as the utility shows it, pixel for pixel.
void ExpectTheUtilitysWindow(const std::string& png, const std::string& name) {
    UseHeadless();
    TTestSystem system;
    system.language = 1033;
    TMainForm window(nullptr);
    const TBitmap& expected = Frame(window);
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

INSTANTIATE_TEST_SUITE_P(
    Breakages, FormviewRefuses,
    ::testing::Values(Breakage{"PropertyWithoutEquals", "ClientWidth = 507", "ClientWidth 507", "507", "expected '='"},
                      Breakage{"MisspeltProperty", "Caption = '>>'", "Capton = '>>'", "Capton", "unknown property Capton"},
                      Breakage{"UnregisteredClass", ": TProgressBar", ": TProgresBar", "TProgresBar",
                               "unknown class TProgresBar"},
                      Breakage{"FileCutShort", "  end\nend\n", "  end\n", "", "unexpected end of file"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.what); });

}  // namespace
