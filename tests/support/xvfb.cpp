/*
 * Test helpers that reach the X server through shell commands: RunCommand uses system() and
 * CommandOutput uses popen(), and ShellQuote makes any text safe to splice into those command
 * lines. FindWindowId and WindowVisible parse xdotool's output of one decimal window id per line,
 * so ids from the two compare as plain strings. CaptureWindow has ImageMagick's import write a
 * window into a temporary PNG, loads it into the bitmap and deletes the file.
 */
#include "tests/support/xvfb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "framework/graphics/bitmap.h"

using namespace korvane;

bool HaveXServer() {
    const char* display = std::getenv("DISPLAY");
    // An unset or empty DISPLAY gives false.
    return display && *display;
}

bool RunCommand(const std::string& command) {
    int status = std::system(command.c_str());
    // system returns -1 when no shell could be started, and a command killed by a signal fails
    // WIFEXITED.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // The command's exit status is ignored, so whatever it printed is returned even when it
    // failed.
    pclose(pipe);
    return out;
}

// Each quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string FindWindowId(const std::string& title) {
    // xdotool matches a regular expression against the legacy title too, where a non-ASCII title
    // may be in another encoding: search with the ASCII parts, then compare the real (UTF-8) names.
    std::string pattern = "^";
    bool nonAscii = false;
    for (char c : title) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A run of non-ASCII bytes becomes a single ".*": "Café x" searches for "^Caf.* x$".
            if (!nonAscii) pattern += ".*";
            nonAscii = true;
            continue;
        }
        nonAscii = false;
        // Regex metacharacters are escaped, so "a.b" becomes "a\.b".
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    pattern += '$';
    std::istringstream ids(CommandOutput("xdotool search --name " + ShellQuote(pattern) + " 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
        // The UTF-8 locale makes xdotool print the name as UTF-8 bytes, which can then be compared
        // with the title byte for byte.
        std::string name = CommandOutput("LC_ALL=C.UTF-8 xdotool getwindowname " + id + " 2>/dev/null");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (name == title) return id;
    }
    return "";
}

bool WindowVisible(const std::string& windowId) {
    // An empty name pattern matches every window, so this lists all visible ids.
    std::istringstream ids(CommandOutput("xdotool search --onlyvisible --name '' 2>/dev/null"));
    for (std::string id; std::getline(ids, id);)
        if (id == windowId) return true;
    return false;
}

bool CaptureWindow(const std::string& windowId, TBitmap& image) {
    if (windowId.empty()) return false;
    std::string path = (std::filesystem::temp_directory_path() / "korvane-capture-XXXXXX.png").string();
    // The suffix length 4 keeps ".png" at the end while the X's are replaced.
    int fd = mkstemps(path.data(), 4);
    if (fd < 0) return false;
    // Only the unique name is needed; import writes the file itself.
    close(fd);
    // PNG24: 8-bit RGB whatever the content, so pixels compare exactly.
    bool ok = RunCommand("import -silent -window " + ShellQuote(windowId) + " PNG24:" + ShellQuote(path) +
                         " 2>/dev/null");
    if (ok) {
        try {
            image.LoadFromFile(path);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    // Reached on success and on failure alike, so no capture file is left behind.
    std::filesystem::remove(path);
    return ok;
}
