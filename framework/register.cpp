/*
 * Registers the framework's modules, one Register call each: first the message box, menu window,
 * hint, colour dialog and font dialog modules through InstallStandardPresenters, then forms,
 * actions, menus, image lists and timers, then the widget and common-dialog modules. The fixed
 * order of these calls is the only thing this file decides.
 */
#include "framework/register.h"

#include "framework/controls/actions.h"
#include "framework/controls/commondialogs.h"
#include "framework/controls/forms.h"
#include "framework/controls/imglist.h"
#include "framework/controls/menus.h"
#include "framework/controls/timers.h"
#include "framework/widgets/buttons.h"
#include "framework/widgets/checks.h"
#include "framework/widgets/colordialog.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/fontdialog.h"
#include "framework/widgets/grids.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/hints.h"
#include "framework/widgets/listbox.h"
#include "framework/widgets/memo.h"
#include "framework/widgets/menubar.h"
#include "framework/widgets/menuwindow.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/stdctrls.h"
#include "framework/widgets/updown.h"

namespace korvane {

// Covers only these five modules, and RegisterFrameworkClasses calls it before any class module
// registers.
void InstallStandardPresenters() {
    msgbox::Register();
    menuwindow::Register();
    hints::Register();
    colordialog::Register();
    fontdialog::Register();
}

void RegisterFrameworkClasses() {
    // Placed first, so on every call the presenter modules are registered before forms::Register
    // runs.
    InstallStandardPresenters();
    forms::Register();
    actions::Register();
    menus::Register();
    imglist::Register();
    timers::Register();
    stdctrls::Register();
    extctrls::Register();
    edits::Register();
    menubar::Register();
    scrollbar::Register();
    grids::Register();
    buttons::Register();
    memo::Register();
    updown::Register();
    checks::Register();
    groupbox::Register();
    listbox::Register();
    combobox::Register();
    commondialogs::Register();
}

}  // namespace korvane
