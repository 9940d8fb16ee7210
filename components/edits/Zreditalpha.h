// TZREditAlpha: the single-line free-text member of the value edit family. It adds nothing to
// editing; it publishes the text and its length limit.
#pragma once

#include "components/edits/Zrcustomedit.h"

namespace korvane {

class TZREditAlpha : public TZRCustomEdit {
    PUBLISHED_CLASS(TZREditAlpha)
public:
    explicit TZREditAlpha(TComponent* owner);
    ~TZREditAlpha() override;

    void DoExit() override;

protected:
    void Change() override;
};

namespace Zreditalpha {
void Register();
}

}  // namespace korvane
