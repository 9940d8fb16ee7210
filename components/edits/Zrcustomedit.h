// TZRCustomEdit: the common base of the library's single-line value editors. It fixes the look
// (font, 3-D border, a background that follows the enabled state), holds the binding key, and
// offers the step operation the up-down companion drives.
#pragma once

#include "framework/widgets/edits.h"

namespace korvane {

class TZRCustomEdit : public TWideCustomEdit {
    PUBLISHED_CLASS(TZRCustomEdit)
public:
    explicit TZRCustomEdit(TComponent* owner);
    ~TZRCustomEdit() override;

    const AnsiString& DBIndex() const { return FBindKey; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);
    void SetEnabled(bool value) override;

    virtual bool IsCtl3DStored() const;
    // Steps the value by `delta` units of the editor's kind (positive = up); nothing here.
    virtual void Increment(int delta);
    virtual void SetFontColor(TColor colour);

    void DoEnter() override;
    void DoExit() override;

protected:
    void Change() override;
    void CreateParams(TCreateParams& params) override;

private:
    void FollowEnabled();

    AnsiString FBindKey;
};

}  // namespace korvane
