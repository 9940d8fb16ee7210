// The colour schemes the gallery can switch between. The library's colours are system colours, so
// installing a scheme with SetColorScheme repaints every control in it.
#pragma once

#include <vector>

#include "framework/core/colors.h"
#include "framework/core/types.h"

using namespace korvane;

struct TGalleryScheme {
    WideString name;
    const TColorScheme* scheme;  // nullptr: the framework's default
};

// The default first, then a dark and a high-contrast scheme.
const std::vector<TGalleryScheme>& GallerySchemes();
