#include "components/labels/Zractionlist.h"

DEFINE_CLASS(TZRActionList, TWideActionList, )

TZRActionList::TZRActionList(TComponent* owner) : TWideActionList(owner) {}

TZRActionList::~TZRActionList() = default;

namespace Zractionlist {
void Register() { RegisterComponents("Korvane", {&TZRActionList::StaticClass()}); }
}
