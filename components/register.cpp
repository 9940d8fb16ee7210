#include "components/register.h"

#include "components/buttons/Zrcheckbox.h"
#include "components/buttons/Zrcombobox.h"
#include "components/buttons/Zrcomboboxtext.h"
#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zreditfont.h"
#include "components/buttons/Zrgroupbox.h"
#include "components/buttons/Zrradiobutton.h"
#include "components/buttons/Zrsplitter.h"
#include "components/edits/Zredittime.h"
#include "components/labels/Zractionlist.h"
#include "components/labels/Zrlabelinfo.h"
#include "components/labels/Zrmainmenu.h"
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
    Zrcheckbox::Register();
    Zrradiobutton::Register();
    Zreditcolor::Register();
    Zreditfont::Register();
    Zrcombobox::Register();
    Zrcomboboxtext::Register();
    Zrgroupbox::Register();
    Zrsplitter::Register();
}

}  // namespace korvane
