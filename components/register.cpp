/*
 * Brings every class of the framework and of the component library into the class registry with
 * one call, so form files can name them. The framework's classes are registered first, then each
 * library unit's Register function runs in turn. No state passes between the calls.
 */
#include "components/register.h"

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
#include "components/edits/Zreditalpha.h"
#include "components/edits/Zreditdate.h"
#include "components/edits/Zreditnum.h"
#include "components/edits/Zredittime.h"
#include "components/edits/Zrmemo.h"
#include "components/edits/Zrupdown.h"
#include "components/grids/Zrdrawgrid.h"
#include "components/grids/Zrgridalpha.h"
#include "components/grids/Zrgridcombobox.h"
#include "components/grids/Zrgridmemo.h"
#include "components/grids/Zrgridnum.h"
#include "components/grids/Zrgridtime.h"
#include "components/grids/Zrstringgrid.h"
#include "components/labels/Zractionlist.h"
#include "components/labels/Zrlabel.h"
#include "components/labels/Zrlabelinfo.h"
#include "components/labels/Zrmainmenu.h"
#include "components/labels/Zrpaintbox.h"
#include "components/labels/Zrpopupmenu.h"
#include "framework/register.h"

namespace korvane {

void RegisterComponentLibrary() {
    // The library's classes derive from framework ones such as TWideMainMenu and TCustomControl,
    // so these are registered before any unit.
    RegisterFrameworkClasses();
    Zredittime::Register();
    Zreditnum::Register();
    Zreditdate::Register();
    Zreditalpha::Register();
    Zrmemo::Register();
    Zrupdown::Register();
    Zrlabelinfo::Register();
    Zractionlist::Register();
    // These two register TZRMainMenu and TZRPopupMenu on the palette page "Korvane"; the paint box
    // two lines below does the same for TZRPaintBox.
    Zrmainmenu::Register();
    Zrpopupmenu::Register();
    Zrlabel::Register();
    Zrpaintbox::Register();
    Zrdrawgrid::Register();
    Zrstringgrid::Register();
    Zrbutton::Register();
    Zrspeedbutton::Register();
    Zrimagelist::Register();
    Zrcheckbox::Register();
    Zrradiobutton::Register();
    Zreditcolor::Register();
    Zreditfont::Register();
    Zrcombobox::Register();
    Zrcomboboxtext::Register();
    Zrgroupbox::Register();
    Zrsplitter::Register();
    Zrgridalpha::Register();
    Zrgridmemo::Register();
    Zrgridnum::Register();
    Zrgridtime::Register();
    // A new component unit needs its header included above and its Register call added to this
    // list, or form files cannot name its class.
    Zrgridcombobox::Register();
}

}  // namespace korvane
