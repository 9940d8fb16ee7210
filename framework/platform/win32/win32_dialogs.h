// Windows' common colour and font dialogs for TColorDialog and TFontDialog.
#pragma once

#include "framework/platform/dialog_requests.h"

namespace korvane {

// Each runs the dialog modally over `owner` (an HWND, or nullptr) and returns whether the user
// confirmed, having written the choice into the request.
bool ShowWindowsColorDialog(void* owner, TColorDialogRequest& request);
bool ShowWindowsFontDialog(void* owner, TFontDialogRequest& request);

}  // namespace korvane
