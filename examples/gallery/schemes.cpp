#include "examples/gallery/schemes.h"

namespace {

// Dark greys with light text. The button shadow stays a mid grey rather than darker than the face:
// the classic look draws disabled text and the status label's outline in that colour too, and
// they must stay readable.
constexpr TColorScheme kDark = {
    0x3A3A3A,  // 0 scroll bar
    0x1E1E1E,  // 1 background
    0x8A5A2A,  // 2 active caption
    0x4A4A4A,  // 3 inactive caption
    0x2B2B2B,  // 4 menu
    0x262626,  // 5 window
    0xA0A0A0,  // 6 window frame
    0xE8E8E8,  // 7 menu text
    0xE8E8E8,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0x3A3A3A,  // 10 active border
    0x3A3A3A,  // 11 inactive border
    0x202020,  // 12 application work space
    0xC88A3C,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0x3C3C3C,  // 15 button face
    0x6A6A6A,  // 16 button shadow
    0x8C8C8C,  // 17 grey text
    0xE8E8E8,  // 18 button text
    0xB0B0B0,  // 19 inactive caption text
    0x8A8A8A,  // 20 button highlight
    0x101010,  // 21 3-D dark shadow
    0x4E4E4E,  // 22 3-D light
    0xF0F0F0,  // 23 info text
    0x3A4A50,  // 24 info background
    0x5A5A5A,  // 25 (unused index)
    0xF0B060,  // 26 hot light
    0xB07A4A,  // 27 gradient active caption
    0x505050,  // 28 gradient inactive caption
    0xC88A3C,  // 29 menu highlight
    0x2B2B2B,  // 30 menu bar
};

// White and bright colours on black, in the manner of the desktop's high-contrast themes.
constexpr TColorScheme kHighContrast = {
    0x000000,  // 0 scroll bar
    0x000000,  // 1 background
    0x800080,  // 2 active caption
    0x008000,  // 3 inactive caption
    0x000000,  // 4 menu
    0x000000,  // 5 window
    0xFFFFFF,  // 6 window frame
    0xFFFFFF,  // 7 menu text
    0xFFFFFF,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xFFFFFF,  // 10 active border
    0xFFFFFF,  // 11 inactive border
    0x000000,  // 12 application work space
    0xFFEB1A,  // 13 highlight
    0x000000,  // 14 highlight text
    0x000000,  // 15 button face
    0x808080,  // 16 button shadow
    0x3FF23F,  // 17 grey text
    0xFFFFFF,  // 18 button text
    0xFFFFFF,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0xFFFFFF,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0xFFFFFF,  // 23 info text
    0x000000,  // 24 info background
    0x000000,  // 25 (unused index)
    0x00FFFF,  // 26 hot light
    0x800080,  // 27 gradient active caption
    0x008000,  // 28 gradient inactive caption
    0xFFEB1A,  // 29 menu highlight
    0x000000,  // 30 menu bar
};

}  // namespace

const std::vector<TGalleryScheme>& GallerySchemes() {
    static const std::vector<TGalleryScheme> schemes = {
        {u"Classic", nullptr},
        {u"Dark", &kDark},
        {u"High contrast", &kHighContrast},
    };
    return schemes;
}
