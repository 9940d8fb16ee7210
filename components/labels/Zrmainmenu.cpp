/*
 * Subclasses the framework's wide main menu without changes and registers it on the palette page
 * "Korvane".
 */
#include "components/labels/Zrmainmenu.h"

namespace korvane {

DEFINE_CLASS(TZRMainMenu, TWideMainMenu, )

TZRMainMenu::TZRMainMenu(TComponent* owner) : TWideMainMenu(owner) {}

TZRMainMenu::~TZRMainMenu() = default;

namespace Zrmainmenu {
void Register() { RegisterComponents("Korvane", {&TZRMainMenu::StaticClass()}); }
}

}  // namespace korvane
