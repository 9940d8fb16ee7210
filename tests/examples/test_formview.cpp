// formview, run as a program: the utility's form file shows exactly as the utility's window does,
// and a broken copy is refused with the form reader's line and column.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Unitmainform.h"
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
    const std::string command = "KORVANE_DISPLAY=headless " KORVANE_FORMVIEW " " + arguments + " 2>&1";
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

TEST(Formview, DrawsTheUtilitysFormFileExactlyAsTheUtilityShowsIt) {
    UseHeadless();
    TTestSystem system;
    system.language = 1033;
    TMainForm window(nullptr);
    const TBitmap& expected = Frame(window);

    TTempTree temp;
    const std::string png = (temp.Root() / "mainform.png").string();
    RunResult run = RunFormview("'" + kFormFile + "' -o '" + png + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    TBitmap shown;
    shown.LoadFromFile(png);
    ASSERT_EQ(shown.Width(), expected.Width());
    ASSERT_EQ(shown.Height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) differing += shown.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    SaveFrameIfFailed(shown, "formview-mainform");
    SaveFrameIfFailed(expected, "formview-expected");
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

INSTANTIATE_TEST_SUITE_P(
    Breakages, FormviewRefuses,
    ::testing::Values(Breakage{"PropertyWithoutEquals", "ClientWidth = 507", "ClientWidth 507", "507", "expected '='"},
                      Breakage{"MisspeltProperty", "Caption = '>>'", "Capton = '>>'", "Capton", "unknown property Capton"},
                      Breakage{"UnregisteredClass", ": TProgressBar", ": TProgresBar", "TProgresBar",
                               "unknown class TProgresBar"},
                      Breakage{"FileCutShort", "  end\nend\n", "  end\n", "", "unexpected end of file"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.what); });

}  // namespace
