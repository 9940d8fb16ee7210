// What a colour or font dialog is asked and answers: shared by the framework's own dialogs and the
// platform's (a display may have dialogs of its own).
#pragma once

#include <array>

#include "framework/core/types.h"
#include "framework/graphics/graphics.h"

namespace korvane {

// What a colour dialog is asked and answers: the colour it starts from and the one chosen, and
// the sixteen custom colours the user may keep in it.
struct TColorDialogRequest {
    TColor Color = clBlack;
    std::array<TColor, 16> CustomColors;
    TColorDialogRequest() { CustomColors.fill(clWhite); }
};

enum class TFontDialogOption {
    fdEffects,  // colour, underline and strike-out can be chosen too
};
using enum TFontDialogOption;
using TFontDialogOptions = TSet<TFontDialogOption>;

// A font dialog's question: the font it starts from, where the chosen one goes.
struct TFontDialogRequest {
    TFont& Font;
    TFontDialogOptions Options;
};

}  // namespace korvane
