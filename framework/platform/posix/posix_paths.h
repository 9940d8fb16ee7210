// Windows names and paths over Linux names and folders.
//
// A Linux name is any run of bytes but '/' and NUL; a Windows name cannot hold \ / : * ? " < > | or
// a control character. Each of those characters appears in the Windows form of a name as its
// private-use stand-in U+F000 + the character (the convention Wine uses), a byte that is not UTF-8
// as U+DC80 + the byte, and a stand-in character that a Linux name holds itself is written byte by
// byte that way too. Every Linux name thus has exactly one Windows form, holds no separator, breaks
// no quoted command line, and leads back to itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/types.h"

namespace korvane {

// Appends the Windows form of one Linux name.
void AppendWindowsName(std::string_view hostName, WideString& out);
WideString WindowsNameFromHost(std::string_view hostName);
// The Linux name of one Windows name (a path component, no separator in it).
std::string HostNameFromWindows(std::u16string_view windowsName);

// A Windows path laid onto the host.
struct THostPath {
    // The drive's folder: DRIVE_<letter>, or "/" for an unmapped C:. Empty for a path without a
    // drive, which stays a host path (relative to the current folder, or absolute).
    std::string root;
    // Below the root, '/'-separated. With a drive: no empty, "." or ".." component (".." stops at
    // the drive's root as on Windows), "" for the root itself.
    std::string relative;

    bool HasDrive() const { return !root.empty(); }
    // The host path as one string (the folder a caller may show or start from).
    std::string Full() const;
};

// nullopt when the path names a drive that is not mapped.
std::optional<THostPath> MapWindowsPath(std::u16string_view windowsPath);

// open(2) of a mapped path. With a drive, the path resolves beneath the drive's folder: links that
// lead out of it are refused with EXDEV. Returns the descriptor, or -1 with errno set.
int OpenMapped(const THostPath& path, int flags);

}  // namespace korvane
