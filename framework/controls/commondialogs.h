// The colour and font dialogs: the components a program runs, and who answers them.
//
// They go the way message boxes go (dialogs.h): while a test hook is set it answers every dialog
// at once; otherwise the display's own dialog shows where it has one (Windows' common dialogs),
// else the presenter (the framework's own modal dialogs, drawn with its controls, which the
// widgets install when the framework's classes are registered). Without any, a dialog counts as
// cancelled.
#pragma once

#include <array>
#include <functional>

#include "framework/graphics/graphics.h"
#include "framework/platform/dialog_requests.h"

namespace korvane {

// Each returns true when the user confirmed, having written the choice into the request.
using TColorDialogHook = std::function<bool(TColorDialogRequest&)>;
using TFontDialogHook = std::function<bool(TFontDialogRequest&)>;

bool RunColorDialog(TColorDialogRequest& request);
bool RunFontDialog(TFontDialogRequest& request);
// Tests answer dialogs instead of showing them: while a hook is set, it answers every dialog.
void SetColorDialogHook(TColorDialogHook hook);
void SetFontDialogHook(TFontDialogHook hook);
// What shows the dialogs when no hook is set.
void SetColorDialogPresenter(TColorDialogHook presenter);
void SetFontDialogPresenter(TFontDialogHook presenter);

// The colour dialog as a component: Color in, Execute, Color out when it returns true.
class TColorDialog : public TComponent {
    PUBLISHED_CLASS(TColorDialog)
public:
    explicit TColorDialog(TComponent* owner);

    // The colour the dialog opens with, and after Execute the one chosen.
    TColor Color() const { return FColor; }
    void SetColor(TColor c) { FColor = c; }
    const std::array<TColor, 16>& CustomColors() const { return FCustomColors; }
    void SetCustomColors(const std::array<TColor, 16>& colors) { FCustomColors = colors; }

    // Runs the dialog modally; true when the user confirmed (Color then holds the choice; the
    // custom colours the user kept stay either way).
    bool Execute();

private:
    TColor FColor = clBlack;
    std::array<TColor, 16> FCustomColors;
};

// The font dialog as a component: Font in, Execute, Font out when it returns true.
class TFontDialog : public TComponent {
    PUBLISHED_CLASS(TFontDialog)
public:
    explicit TFontDialog(TComponent* owner);

    // The font the dialog opens with, and after Execute the one chosen.
    TFont& Font() { return *FFont; }
    const TFont& Font() const { return *FFont; }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions options) { FOptions = options; }

    bool Execute();

private:
    std::unique_ptr<TFont> FFont;
    TFontDialogOptions FOptions{fdEffects};
};

namespace commondialogs {
// Makes TColorDialog and TFontDialog known to form files.
void Register();
}  // namespace commondialogs

}  // namespace korvane
