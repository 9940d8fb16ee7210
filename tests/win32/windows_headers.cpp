// Compiled by the Windows cross compiler: <windows.h> and our headers live side by side.
#include <windows.h>

#include "components/buttons/Zrbutton.h"
#include "components/buttons/Zrcheckbox.h"
#include "components/buttons/Zrcombobox.h"
#include "components/buttons/Zrcomboboxtext.h"
#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zreditfont.h"
#include "components/buttons/Zrgroupbox.h"
#include "components/buttons/Zrimagelist.h"
#include "components/buttons/Zrradiobutton.h"
#include "components/buttons/Zrspeedbutton.h"
#include "components/buttons/Zrsplitter.h"
#include "components/grids/Zrgridalpha.h"
#include "components/grids/Zrgridcombobox.h"
#include "components/grids/Zrgridmemo.h"
#include "components/grids/Zrgridnum.h"
#include "components/grids/Zrgridtime.h"
#include "components/grids/Zrstringgrid.h"
#include "components/png/Pngdrawing.h"
#include "components/register.h"
#include "framework/controls/actions.h"
#include "framework/controls/clipboard.h"
#include "framework/controls/commondialogs.h"
#include "framework/controls/dialogs.h"
#include "framework/controls/forms.h"
#include "framework/controls/imglist.h"
#include "framework/controls/menus.h"
#include "framework/controls/threads.h"
#include "framework/core/dates.h"
#include "framework/core/keys.h"
#include "framework/core/streaming.h"
#include "framework/platform/display.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/platform/platform.h"
#include "framework/platform/system.h"
#include "framework/register.h"
#include "framework/text/layout.h"
#include "framework/text/shaping.h"
#include "framework/text/unicode.h"
#include "framework/widgets/buttons.h"
#include "framework/widgets/checks.h"
#include "framework/widgets/colordialog.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/fontdialog.h"
#include "framework/widgets/grids.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/listbox.h"
#include "framework/widgets/memo.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/stdctrls.h"
#include "framework/widgets/style.h"
#include "framework/widgets/updown.h"

using namespace korvane;

// The names a program uses mean the same thing on both sides.
static_assert(VK_LEFT == 0x25 && MB_YESNO == 4 && IDOK == 1);

// Running this program does nothing; its test is that it compiles. Each line names a type, a
// constant or a helper that <windows.h> or the framework supplies, so the build fails if the two
// sets of headers collide over those names. The void casts keep unused-variable warnings quiet.
int main() {
    DWORD wait = INFINITE;
    BOOL ok = TRUE;
    HANDLE handle = nullptr;
    TRect r = Rect(0, 0, 10, 10);
    TForm* form = nullptr;
    (void)wait, (void)ok, (void)handle, (void)r, (void)form;
    return 0;
}
