/*
 * Subclasses the framework's wide popup menu without changes and registers it on the palette page
 * "Korvane".
 */
#include "components/labels/Zrpopupmenu.h"

namespace korvane {

DEFINE_CLASS(TZRPopupMenu, TWidePopupMenu, )

TZRPopupMenu::TZRPopupMenu(TComponent* owner) : TWidePopupMenu(owner) {}

TZRPopupMenu::~TZRPopupMenu() = default;

namespace Zrpopupmenu {
void Register() { RegisterComponents("Korvane", {&TZRPopupMenu::StaticClass()}); }
}

}  // namespace korvane
