// TZRCheckBox: the library's check box, in its fixed font and 3-D look, bound to one setting of
// the application by its key.
#pragma once

#include "framework/widgets/checks.h"

namespace korvane {

class TZRCheckBox : public TWideCustomCheckBox {
    PUBLISHED_CLASS(TZRCheckBox)
public:
    explicit TZRCheckBox(TComponent* owner);
    ~TZRCheckBox() override;

    const AnsiString& DBIndex() const { return FDBIndex; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);
    // Kept for the application's message loader; the control never reads it.
    bool AutoLoadMessage() const { return FAutoLoadMessage; }
    void SetAutoLoadMessage(bool value) { FAutoLoadMessage = value; }

private:
    bool FAutoLoadMessage = false;
    AnsiString FDBIndex;
};

namespace Zrcheckbox {
void Register();
}  // namespace Zrcheckbox

}  // namespace korvane
