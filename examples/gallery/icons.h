// Small pictures with soft edges for the gallery's PNG buttons, drawn here rather than shipped:
// shapes are sampled 4 x 4 times per pixel, so their edges come out with partial alpha.
#pragma once

#include "framework/graphics/bitmap.h"

enum class TGalleryIcon { giOk, giCancel, giOpen, giSave, giAlignLeft, giAlignCenter, giAlignRight, giPrevious, giNext, giBold, giItalic };

// The icon at `size` x `size` pixels (16 and 24 are the usual sizes), straight alpha.
korvane::TBitmap DrawGalleryIcon(TGalleryIcon icon, int size);
