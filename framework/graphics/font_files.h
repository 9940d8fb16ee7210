// Where the face files are: each platform finds them its own way (fontconfig on Linux, the
// registry and the fonts folder on Windows); the rendering in fonts.cpp is the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct TFaceLocation {
    std::string file;  // UTF-8; on Windows a path FreeType's fopen can open
    int index = 0;     // the face inside a collection
    bool bold = false;    // the file itself is bold
    bool italic = false;  // the file itself is slanted
};

// The face a family name resolves to; throws Exception, naming the family and how to get it, when
// no face of that family (or of its metric-compatible stand-in) is there.
TFaceLocation LocateFace(std::string_view name, bool bold, bool italic);

// A face that has `cp`, for characters the family lacks; nullopt when none has it.
std::optional<TFaceLocation> LocateFallbackFace(std::string_view family, bool bold, bool italic, char32_t cp);

// The metric-compatible face shipped with the toolkit for a name the forms use ("Microsoft Sans
// Serif" -> "Liberation Sans"), nullptr for other names.
const char* MetricCompatibleFamily(std::string_view name);

std::string LowerAscii(std::string_view s);

// Sorts without case and keeps each family once.
void SortFontFamilies(std::vector<std::string>& families);

}  // namespace korvane
