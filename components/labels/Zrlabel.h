// TZRLabel: the library's plain text label. The framework's Unicode label draws it; the library
// fixes its look (its own font, a transparent background) and gives it the binding key its data
// controls share.
#pragma once

#include "framework/widgets/stdctrls.h"

namespace korvane {

class TZRLabel : public TWideCustomLabel {
    PUBLISHED_CLASS(TZRLabel)
public:
    explicit TZRLabel(TComponent* owner);
    ~TZRLabel() override;

    const AnsiString& DBIndex() const { return FBindKey; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);
    // Kept for the application's message loader; the label never reads it.
    bool AutoLoadMessage() const { return FAutoLoadFlag; }
    void SetAutoLoadMessage(bool value) { FAutoLoadFlag = value; }

private:
    bool FAutoLoadFlag = false;
    AnsiString FBindKey;
};

namespace Zrlabel {
void Register();
}

}  // namespace korvane
