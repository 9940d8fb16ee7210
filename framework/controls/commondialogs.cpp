/*
 * Decides who answers the colour and font dialogs, and wraps both dialogs as components. Each
 * dialog kind keeps a hook and a presenter in a function-local static pair. Run tries the hook
 * first, then the display's native dialog when a display exists, then the presenter, and counts
 * the dialog as cancelled when none of them answers. TColorDialog and TFontDialog fill a request
 * from their properties, run it, and copy the choice back only when the user confirms.
 */
#include "framework/controls/commondialogs.h"

#include "framework/platform/display.h"

namespace korvane {

namespace {

// One pair per dialog kind: the hook answers ahead of everything, while the presenter answers only
// after the native dialog has declined or when there is no display.
template <class Hook>
struct Answerers {
    Hook hook;
    Hook presenter;
};

Answerers<TColorDialogHook>& ColorAnswerers() {
    static Answerers<TColorDialogHook> answerers;
    return answerers;
}

Answerers<TFontDialogHook>& FontAnswerers() {
    static Answerers<TFontDialogHook> answerers;
    return answerers;
}

// The overloads are picked by request type so that Run can stay a single template; an empty
// optional means the display has no native dialog of that kind, so Run falls through to the
// presenter.
std::optional<bool> Native(TColorDialogRequest& request) { return Display().NativeColorDialog(request); }
std::optional<bool> Native(TFontDialogRequest& request) { return Display().NativeFontDialog(request); }

template <class Hook, class Request>
bool Run(const Answerers<Hook>& answerers, Request& request) {
    // Copied: an answer may set another hook.
    if (Hook hook = answerers.hook) return hook(request);
    // The platform's own dialog where the display has one (Windows' common dialogs).
    if (HasDisplay())
        if (std::optional<bool> answer = Native(request)) return *answer;
    if (Hook presenter = answerers.presenter) return presenter(request);
    return false;
}

}  // namespace

bool RunColorDialog(TColorDialogRequest& request) { return Run(ColorAnswerers(), request); }
bool RunFontDialog(TFontDialogRequest& request) { return Run(FontAnswerers(), request); }
void SetColorDialogHook(TColorDialogHook hook) { ColorAnswerers().hook = std::move(hook); }
void SetFontDialogHook(TFontDialogHook hook) { FontAnswerers().hook = std::move(hook); }
void SetColorDialogPresenter(TColorDialogHook presenter) { ColorAnswerers().presenter = std::move(presenter); }
void SetFontDialogPresenter(TFontDialogHook presenter) { FontAnswerers().presenter = std::move(presenter); }

// =============================================================================================

DEFINE_CLASS(TColorDialog, TComponent, b.Property("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack))

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) { FCustomColors.fill(clWhite); }

// Custom colours are copied back whatever the answer, so edits to them survive a cancel; Color is
// written only on confirmation.
bool TColorDialog::Execute() {
    TColorDialogRequest request;
    request.Color = FColor;
    request.CustomColors = FCustomColors;
    const bool confirmed = RunColorDialog(request);
    FCustomColors = request.CustomColors;
    if (confirmed) FColor = request.Color;
    return confirmed;
}

DEFINE_CLASS(TFontDialog, TComponent, b.Object("Font", [](const TFontDialog& d) { return const_cast<TFont*>(&d.Font()); }))

TFontDialog::TFontDialog(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {}

bool TFontDialog::Execute() {
    // The dialog works on a copy: a cancelled one leaves Font as it was.
    TFont chosen;
    chosen.Assign(*FFont);
    TFontDialogRequest request{chosen, FOptions};
    if (!RunFontDialog(request)) return false;
    FFont->Assign(chosen);
    return true;
}

namespace commondialogs {
void Register() { RegisterClasses({&TColorDialog::StaticClass(), &TFontDialog::StaticClass()}); }
}  // namespace commondialogs

}  // namespace korvane
