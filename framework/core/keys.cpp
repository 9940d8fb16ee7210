/*
 * Converts shortcut values to and from text such as "Ctrl+S". The low byte holds a virtual key
 * code, which KeyName names, and the scShift, scCtrl and scAlt bits hold the modifiers.
 * ShortCutToText writes the modifiers in the fixed order Shift, Ctrl, Alt. TextToShortCut strips
 * modifier prefixes in any order, then finds the key by scanning every code that KeyName names.
 */
#include "framework/core/keys.h"

#include "framework/core/classes.h"

namespace korvane {

namespace {

// Returns "" for a code without a name, which both callers treat as no key. Letters and digits use
// their own character, since their key codes equal ASCII. Function keys and keypad digits are
// numbered from the first: VK_F1 + 4 gives "F5".
std::string KeyName(unsigned key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return "Num " + std::to_string(key - VK_NUMPAD0);
    switch (key) {
        case VK_BACK: return "BkSp";
        case VK_TAB: return "Tab";
        case VK_RETURN: return "Enter";
        case VK_ESCAPE: return "Esc";
        case VK_SPACE: return "Space";
        case VK_PRIOR: return "PgUp";
        case VK_NEXT: return "PgDn";
        case VK_END: return "End";
        case VK_HOME: return "Home";
        case VK_LEFT: return "Left";
        case VK_UP: return "Up";
        case VK_RIGHT: return "Right";
        case VK_DOWN: return "Down";
        case VK_INSERT: return "Ins";
        case VK_DELETE: return "Del";
        case VK_MULTIPLY: return "Num *";
        case VK_ADD: return "Num +";
        case VK_SUBTRACT: return "Num -";
        case VK_DECIMAL: return "Num Del";
        case VK_DIVIDE: return "Num /";
        case VK_OEM_PLUS: return "=";
        case VK_OEM_COMMA: return ",";
        case VK_OEM_MINUS: return "-";
        case VK_OEM_PERIOD: return ".";
        case VK_OEM_1: return ";";
        case VK_OEM_2: return "/";
        case VK_OEM_3: return "`";
        case VK_OEM_4: return "[";
        case VK_OEM_5: return "\\";
        case VK_OEM_6: return "]";
        case VK_OEM_7: return "'";
        default: return {};
    }
}

}  // namespace

std::string ShortCutToText(TShortCut sc) {
    std::string key = KeyName(sc & 0xFF);
    // A key with no name yields "" even when modifier bits are set.
    if (key.empty()) return {};
    std::string text;
    if (sc & scShift) text += "Shift+";
    if (sc & scCtrl) text += "Ctrl+";
    if (sc & scAlt) text += "Alt+";
    return text + key;
}

std::optional<TShortCut> TextToShortCut(std::string_view text) {
    TShortCut mods = 0;
    for (;;) {
        auto plus = text.find('+');
        // A '+' as the last character belongs to the key name, not to a separator: "Ctrl+Num +"
        // strips "Ctrl" and stops at "Num +", which then matches VK_ADD.
        if (plus == std::string_view::npos || plus + 1 >= text.size()) break;
        std::string_view mod = text.substr(0, plus);
        // An unknown prefix stops the stripping and leaves the whole rest as key text. That text
        // matches no name, so "Win+A" yields nullopt.
        if (SameText(mod, "Shift")) mods |= scShift;
        else if (SameText(mod, "Ctrl")) mods |= scCtrl;
        else if (SameText(mod, "Alt")) mods |= scAlt;
        else break;
        // Repeated modifiers are OR'd together, so "Ctrl+Ctrl+A" equals "Ctrl+A".
        text.remove_prefix(plus + 1);
    }
    if (text.empty()) return std::nullopt;
    // Scans codes 1 to 255 in order; the first code whose name matches the text under SameText
    // wins.
    for (unsigned key = 1; key < 256; ++key) {
        std::string name = KeyName(key);
        if (!name.empty() && SameText(name, text)) return static_cast<TShortCut>(mods | key);
    }
    return std::nullopt;
}

}  // namespace korvane
