/*
 * Creates a uniquely named scratch folder, under /dev/shm when that is a writable directory and
 * otherwise under the system temp folder, and points DRIVE_C at it for as long as the object
 * lives. The constructor saves any earlier DRIVE_C so the destructor can put it back, or unset it
 * when there was none. The destructor then restores owner permissions on every subfolder and
 * removes the whole tree. The helpers build folders, files, symlinks and argument-recording shell
 * scripts below the root, and Recorded reads back the ".args" file such a script writes beside
 * itself.
 */
#include "tests/support/temp_tree.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>


namespace fs = std::filesystem;

namespace {

// Memory-backed when the machine has it: trees of thousands of folders come and go quickly.
fs::path TempBase() {
    std::error_code ec;
    // The error_code form turns a missing /dev/shm into false instead of an exception, and access
    // confirms this process may write there.
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

}  // namespace

TTempTree::TTempTree() {
    // mkdtemp overwrites the six X's in place, so the pattern's own buffer becomes the new
    // folder's path.
    std::string pattern = (TempBase() / "korvane-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FRoot = pattern;
    // Read before setenv overwrites it, so the destructor can restore the caller's value.
    if (const char* c = std::getenv("DRIVE_C")) FPreviousDriveC = c;
    setenv("DRIVE_C", FRoot.c_str(), 1);
}

TTempTree::~TTempTree() {
    if (FPreviousDriveC)
        setenv("DRIVE_C", FPreviousDriveC->c_str(), 1);
    else
        unsetenv("DRIVE_C");
    // The error_code overloads below keep filesystem failures from throwing out of the destructor.
    std::error_code ec;
    // Folders a test made unreadable must be opened again to be removed.
    for (auto it = fs::recursive_directory_iterator(FRoot, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(FRoot, ec);
}

void TTempTree::Folder(const std::string& relative) { fs::create_directories(FRoot / relative); }

void TTempTree::File(const std::string& relative, const std::string& content, bool executable) {
    fs::path p = FRoot / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its permissions change.
    std::ofstream(p, std::ios::binary) << content;
    // add keeps the bits the file was created with and grants execute to owner and group only.
    if (executable) fs::permissions(p, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add);
}

void TTempTree::Link(const std::string& relative, const std::string& target) {
    fs::path p = FRoot / relative;
    fs::create_directories(p.parent_path());
    // The target is stored as given: it need not exist, and a relative target resolves from the
    // link's own folder.
    fs::create_symlink(target, p);
}

void TTempTree::RecordingProgram(const std::string& relative, int exitCode) {
    // The script prints each argument on its own line to "$0.args"; called with no arguments,
    // printf still runs its format once, so the file holds a single empty line.
    File(relative,
         "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit " + std::to_string(exitCode) + "\n", true);
}

std::optional<std::string> TTempTree::Recorded(const std::string& relative) const {
    std::ifstream in(FRoot / (relative + ".args"));
    // No file means the script was never run through that path.
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
