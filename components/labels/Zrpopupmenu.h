// TZRPopupMenu: the library's own popup menu; it adds nothing to the framework's.
#pragma once

#include "framework/controls/menus.h"

namespace korvane {

class TZRPopupMenu : public TWidePopupMenu {
    PUBLISHED_CLASS(TZRPopupMenu)
public:
    explicit TZRPopupMenu(TComponent* owner);
    ~TZRPopupMenu() override;
};

namespace Zrpopupmenu {
void Register();
}

}  // namespace korvane
