// TZRRadioButton: the library's radio button. The radio buttons sharing one binding key form a
// choice among values; each stands for its DBValue.
#pragma once

#include "framework/widgets/checks.h"

namespace korvane {

class TZRRadioButton : public TWideRadioButton {
    PUBLISHED_CLASS(TZRRadioButton)
public:
    explicit TZRRadioButton(TComponent* owner);
    ~TZRRadioButton() override;

    const AnsiString& DBIndex() const { return FDBIndex; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);
    // The value this button stands for among the buttons that share its DBIndex.
    int DBValue() const { return FDBValue; }
    void SetDBValue(int value) { FDBValue = value; }
    // Kept for the application's message loader; the control never reads it.
    bool AutoLoadMessage() const { return FAutoLoadMessage; }
    void SetAutoLoadMessage(bool value) { FAutoLoadMessage = value; }

private:
    AnsiString FDBIndex;
    int FDBValue = 0;
    bool FAutoLoadMessage = false;
};

namespace Zrradiobutton {
void Register();
}  // namespace Zrradiobutton

}  // namespace korvane
