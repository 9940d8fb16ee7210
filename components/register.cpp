#include "components/register.h"

#include "components/buttons/Zrbutton.h"
#include "components/buttons/Zrimagelist.h"
#include "components/buttons/Zrspeedbutton.h"
#include "components/edits/Zredittime.h"
#include "components/grids/Zrdrawgrid.h"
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
    RegisterFrameworkClasses();
    Zredittime::Register();
    Zrlabelinfo::Register();
    Zractionlist::Register();
    Zrmainmenu::Register();
    Zrpopupmenu::Register();
    Zrlabel::Register();
    Zrpaintbox::Register();
    Zrdrawgrid::Register();
    Zrstringgrid::Register();
    Zrbutton::Register();
    Zrspeedbutton::Register();
    Zrimagelist::Register();
}

}  // namespace korvane
