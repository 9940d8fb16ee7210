// TZRActionList: the library's own action list; it adds nothing to the framework's.
#pragma once

#include "framework/controls/actions.h"

namespace korvane {

class TZRActionList : public TWideActionList {
    PUBLISHED_CLASS(TZRActionList)
public:
    explicit TZRActionList(TComponent* owner);
    ~TZRActionList() override;
};

namespace Zractionlist {
void Register();
}

}  // namespace korvane
