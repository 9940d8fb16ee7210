// A throw-away folder tree mapped as drive C: while it lives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class TTempTree {
public:
    TTempTree();   // creates the folder and sets DRIVE_C to it
    ~TTempTree();  // removes it and restores DRIVE_C

    const std::filesystem::path& Root() const { return FRoot; }
    // Paths are relative to the root and use '/'; parents are created as needed.
    void Folder(const std::string& relative);
    void File(const std::string& relative, const std::string& content = "", bool executable = false);
    void Link(const std::string& relative, const std::string& target);
    // A program that writes its arguments, one per line, to "<relative>.args".
    void RecordingProgram(const std::string& relative, int exitCode = 0);
    // What a recording program received, or nullopt when it never ran.
    std::optional<std::string> Recorded(const std::string& relative) const;

private:
    std::filesystem::path FRoot;
    std::optional<std::string> FPreviousDriveC;
};
