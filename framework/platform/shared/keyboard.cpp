/*
 * Gives the control character a key produces alone; any key with Alt held produces none.
 */
#include "framework/platform/shared/keyboard.h"

#include "framework/core/keys.h"

namespace korvane {

char16_t ControlCharForKey(unsigned short key, TShiftState shift) {
    if (shift.Contains(ssAlt)) return 0;
    // Ctrl+'C' gives 'C' - 'A' + 1 = 3; Ctrl with a non-letter gives 0.
    if (shift.Contains(ssCtrl)) return key >= 'A' && key <= 'Z' ? char16_t(key - 'A' + 1) : 0;
    switch (key) {
        case VK_BACK: return 8;
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        default: return 0;
    }
}

}  // namespace korvane
