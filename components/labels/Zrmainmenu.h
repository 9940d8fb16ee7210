// TZRMainMenu: the library's own main menu; it adds nothing to the framework's.
#pragma once

#include "framework/controls/menus.h"

namespace korvane {

class TZRMainMenu : public TWideMainMenu {
    PUBLISHED_CLASS(TZRMainMenu)
public:
    explicit TZRMainMenu(TComponent* owner);
    ~TZRMainMenu() override;
};

namespace Zrmainmenu {
void Register();
}

}  // namespace korvane
