// TZRComboBoxText: the library's editable combo box: free text with a list of suggestions that
// code fills, in the library's look and bound by its key.
#pragma once

#include "framework/widgets/combobox.h"

namespace korvane {

class TZRComboBoxText : public TWideCustomComboBox {
    PUBLISHED_CLASS(TZRComboBoxText)
public:
    explicit TZRComboBoxText(TComponent* owner);
    ~TZRComboBoxText() override;

    const AnsiString& DBIndex() const { return FDBIndex; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);

    void SetEnabled(bool value) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void FollowEnabled();

    AnsiString FDBIndex;
};

namespace Zrcomboboxtext {
void Register();
}  // namespace Zrcomboboxtext

}  // namespace korvane
