/*
 * Defines and registers, on the "Korvane" page, an action list that only inherits the framework's
 * wide action list.
 */
#include "components/labels/Zractionlist.h"

namespace korvane {

DEFINE_CLASS(TZRActionList, TWideActionList, )

TZRActionList::TZRActionList(TComponent* owner) : TWideActionList(owner) {}

TZRActionList::~TZRActionList() = default;

namespace Zractionlist {
void Register() { RegisterComponents("Korvane", {&TZRActionList::StaticClass()}); }
}

}  // namespace korvane
