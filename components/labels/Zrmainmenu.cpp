#include "components/labels/Zrmainmenu.h"

DEFINE_CLASS(TZRMainMenu, TWideMainMenu, )

TZRMainMenu::TZRMainMenu(TComponent* owner) : TWideMainMenu(owner) {}

TZRMainMenu::~TZRMainMenu() = default;

namespace Zrmainmenu {
void Register() { RegisterComponents("Korvane", {&TZRMainMenu::StaticClass()}); }
}
