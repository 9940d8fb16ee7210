// The driver update utility's own texts, in either of its languages, for the pages that show them.
#pragma once

#include "framework/graphics/bitmap.h"
#include "framework/platform/system.h"

using namespace korvane;

struct TUtilityTexts {
    LANGID language = 1033;
    WideString title;
    WideString steps[4];  // the numbered instructions and the closing message
    WideString statusInit;
    WideString statusCleanup;
    WideString statusInstall;
    WideString statusError;
    WideString ok;  // appended to a status word when its phase is done
};

constexpr LANGID kEnglish = 1033;
constexpr LANGID kFrench = 1036;

// The texts the utility's window shows when the interface language is `language`: its window is
// built off-screen under that language and read back, so they are the utility's, word for word.
TUtilityTexts LoadUtilityTexts(LANGID language);

// The utility's banner picture, as its window holds it.
TBitmap UtilityBanner();

// The language the gallery starts in: the utility's choice for the user's interface language.
LANGID InitialLanguage();
