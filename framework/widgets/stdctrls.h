// Labels, static texts and push buttons.
#pragma once

#include "framework/controls/controls.h"

namespace korvane {

// A text painted on its parent: alignment, vertical layout, word wrap, auto-size, transparency.
class TCustomLabel : public TGraphicControl {
    PUBLISHED_CLASS(TCustomLabel)
public:
    explicit TCustomLabel(TComponent* owner);

    // The text; "&" marks the accelerator character, "&&" shows one "&".
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& caption);
    // Left, right or centred in its width.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    // Top, centre or bottom in its height.
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout l);
    // The label takes the size of its text (its width stays when WordWrap is on).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    // Breaks the text into lines at its width.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    // Draws no background: what is under the label shows between the letters.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // "&" marks an accelerator (underlined); off, "&" shows as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);
    // The control the label names (and that its accelerator focuses).
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);

    void Loaded() override;

    TAccRole AccRole() const override { return TAccRole::Label; }
    WideString AccName() const override { return StripAccelChars(FCaption); }
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Text}; }
    TAccessible* AccLabelFor() const override { return FFocusControl.Get(); }

protected:
    void Paint() override;
    // Draws the caption into `rect` of the canvas; the override point for subclasses.
    virtual void DoDrawText(TRect rect);
    void FontChanged() override;
    // Fits the bounds to the text when AutoSize is on.
    void AdjustBounds();
    WideString DisplayText() const;

private:
    WideString FCaption;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TComponentRef<TWinControl> FFocusControl;
};

// A text on its form; its accelerator focuses its FocusControl.
class TLabel : public TCustomLabel {
    PUBLISHED_CLASS(TLabel)
public:
    explicit TLabel(TComponent* owner);
};

// The Unicode label the library's label derives from.
using TWideCustomLabel = TCustomLabel;

// A windowed text: no auto-size by default here is the caller's choice; words wrap at the width.
class TStaticText : public TWinControl {
    PUBLISHED_CLASS(TStaticText)
public:
    explicit TStaticText(TComponent* owner);

    // The narrow (system code page) text path.
    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
    // The wide text path.
    const WideString& WideCaption() const { return FCaption; }
    void SetWideCaption(const WideString& caption);
    // The control takes the size of its text.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    // Left, right or centred in its width.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    // Draws no background: the parent shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);

    bool IsOpaque() const override { return !FTransparent; }

    TAccRole AccRole() const override { return TAccRole::StaticText; }
    WideString AccName() const override { return StripAccelChars(FCaption); }
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Text}; }

protected:
    void Paint() override;
    void FontChanged() override;

private:
    void AdjustBounds();
    WideString FCaption;
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
};

// A push button: a click runs OnClick (or its action) and may end a modal form (ModalResult).
class TButton : public TWinControl {
    PUBLISHED_CLASS(TButton)
public:
    explicit TButton(TComponent* owner);

    // The text on the face; "&" marks the accelerator (Alt and the letter click it).
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& caption);
    // Enter anywhere on the form clicks it (unless the focused control is another button).
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    // Escape anywhere on the form clicks it.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v) { FCancel = v; }
    // A click sets the form's ModalResult to this (mrOk, mrCancel, ...), which ends its ShowModal; 0: nothing.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int r) { FModalResult = r; }
    bool Pressed() const { return FDown && FInside; }

    void Click() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;
    bool DialogKey(unsigned short key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoExit() override;

    // A push button named by its caption, or by its hint when it shows only a picture.
    TAccRole AccRole() const override { return TAccRole::PushButton; }
    WideString AccName() const override;
    WideString AccDescription() const override;
    TAccStates AccStates() const override;
    TAccActions AccActions() const override;
    bool AccDoAction(TAccAction action) override;

protected:
    void Paint() override;
    // Also takes the action's caption.
    void ActionChange(TObject* sender, bool checkDefaults) override;
    // Held down by the mouse (and over the button) or by the space bar.
    bool HeldDown() const { return (FDown && FInside) || FSpaceDown; }

private:
    WideString FCaption;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    bool FDown = false;     // mouse held on the button
    bool FInside = false;   // ... and over it
    bool FSpaceDown = false;
};

namespace stdctrls {
// Makes TLabel, TStaticText, TButton known to form files.
void Register();
}  // namespace stdctrls

}  // namespace korvane
