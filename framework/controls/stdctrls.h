// Labels, static texts and push buttons.
#pragma once

#include "framework/controls/controls.h"

// A text painted on its parent: alignment, vertical layout, word wrap, auto-size, transparency.
class TCustomLabel : public TGraphicControl {
    PUBLISHED_CLASS(TCustomLabel)
public:
    explicit TCustomLabel(TComponent* owner);

    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool v);

    void Loaded() override;

protected:
    void Paint() override;
    // Draws the caption into `rect` of the canvas; the override point for subclasses.
    virtual void DoDrawText(TRect rect);
    void FontChanged() override;
    // Fits the bounds to the text when AutoSize is on.
    void AdjustBounds();
    WideString DisplayText() const;

private:
    WideString caption_;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
};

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
    const WideString& WideCaption() const { return caption_; }
    void SetWideCaption(const WideString& caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);

    bool IsOpaque() const override { return !transparent_; }

protected:
    void Paint() override;
    void FontChanged() override;

private:
    void AdjustBounds();
    WideString caption_;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
};

class TButton : public TWinControl {
    PUBLISHED_CLASS(TButton)
public:
    explicit TButton(TComponent* owner);

    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& caption);
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    bool Pressed() const { return down_ && inside_; }

    void Click() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;
    bool DialogKey(unsigned short key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoExit() override;

protected:
    void Paint() override;

private:
    WideString caption_;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
    bool down_ = false;     // mouse held on the button
    bool inside_ = false;   // ... and over it
    bool spaceDown_ = false;
};

// Classic 3-D frame helpers shared by the standard controls.
void DrawEdge3D(TCanvas& canvas, TRect r, TColor topLeft, TColor bottomRight);
