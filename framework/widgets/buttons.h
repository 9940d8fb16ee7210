// Buttons with a glyph: the bitmap push button and the speed button (a tool button without a window
// of its own that can be flat, grouped and held down).
//
// A glyph is a bitmap of NumGlyphs cells side by side: up, disabled, down, held down for good. The
// colour of its bottom-left pixel is transparent; other pixels are drawn with their alpha. A state
// without a cell of its own shows the up cell, embossed when disabled. A button without a glyph
// shows its action's image instead, as the image list draws it (with its own disabled look).
//
// Glyph and caption are laid out together: Layout puts the glyph beside, above or below the caption,
// Margin is the room between the edge and the glyph (-1 centres glyph and caption together), Spacing
// the room between the two (-1 spreads what room is left); both at most kMaxWindowSize.
#pragma once

#include <cstdint>

#include "framework/controls/forms.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/stdctrls.h"

namespace korvane {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;
PUBLISH_ENUM(TButtonLayout, "TButtonLayout",
             {{"blGlyphLeft", 0}, {"blGlyphRight", 1}, {"blGlyphTop", 2}, {"blGlyphBottom", 3}});

enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
using enum TButtonState;

// Stock buttons: each brings its caption, glyph and modal result.
enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
using enum TBitBtnKind;
PUBLISH_ENUM(TBitBtnKind, "TBitBtnKind",
             {{"bkCustom", 0}, {"bkOK", 1}, {"bkCancel", 2}, {"bkHelp", 3}, {"bkYes", 4}, {"bkNo", 5}, {"bkClose", 6},
              {"bkAbort", 7}, {"bkRetry", 8}, {"bkIgnore", 9}, {"bkAll", 10}});

constexpr TModalResult mrAll = 8;

// Where a button's glyph and caption go.
struct TButtonContent {
    TPoint Glyph;  // top-left of the glyph cell
    TPoint Text;   // top-left of the caption's text cell
};
// Lays out a glyph of `glyph` size and a caption of `text` size in `client` (no glyph or no caption:
// no spacing). Divisions truncate toward zero.
TButtonContent LayoutButtonContent(const TRect& client, TSize glyph, TSize text, TButtonLayout layout, int margin,
                                   int spacing);

// A glyph with its cells: what both buttons draw from.
class TButtonGlyph {
public:
    TButtonGlyph();
    TPicture& Picture() { return *FPicture; }
    const TPicture& Picture() const { return *FPicture; }
    int NumGlyphs() const { return FNumGlyphs; }
    // 1 to 4; other values are clamped.
    void SetNumGlyphs(int n);
    // The size of one cell; 0 x 0 without a glyph.
    TSize CellSize() const;
    // Draws the cell for `state` at (x, y).
    void Draw(TCanvas& canvas, int x, int y, TButtonState state) const;
    // Draws an image that has no cells (a stock glyph) the same way.
    static void DrawImage(TCanvas& canvas, int x, int y, const TBitmap& image, TButtonState state);

private:
    std::unique_ptr<TPicture> FPicture;
    int FNumGlyphs = 1;
};

// Drawing state of an owner-drawn button, as handed to its post-draw hook.
constexpr std::uint32_t odsSelected = 0x0001;  // pressed
constexpr std::uint32_t odsDisabled = 0x0004;
constexpr std::uint32_t odsFocus = 0x0010;
constexpr std::uint32_t odsDefault = 0x0020;

struct TDrawItem {
    TCanvas& Canvas;         // the paint's canvas, (0, 0) at the button's top-left
    TRect Rect;              // the client rectangle
    std::uint32_t ItemState; // ods* bits
};

// A push button with a picture (Glyph) beside its caption.
class TBitBtn : public TButton {
    PUBLISHED_CLASS(TBitBtn)
public:
    explicit TBitBtn(TComponent* owner);

    // The picture beside the caption; NumGlyphs pictures side by side.
    TPicture& Glyph() { return FGlyph.Picture(); }
    const TPicture& Glyph() const { return FGlyph.Picture(); }
    void SetGlyph(const TBitmap& glyph) { FGlyph.Picture().SetBitmap(glyph); }
    // How many pictures the glyph holds side by side: up, disabled, pressed, down.
    int NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetNumGlyphs(int n);
    // A stock kind sets the caption, modal result and Default or Cancel (not while a form file is
    // read, which stores them itself) and shows its own glyph instead of Glyph.
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    // Where the glyph sits against the caption: left, right, top or bottom.
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    // Pixels from the edge to the glyph; -1 centres glyph and caption together.
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    // Pixels between the glyph and the caption.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

    // bkClose closes the form.
    void Click() override;

    // The caption and glyph of a stock kind.
    static WideString KindCaption(TBitBtnKind kind);
    static const TBitmap& KindGlyph(TBitBtnKind kind);

protected:
    void Paint() override;
    // Runs after the button has drawn its face, glyph, caption and focus frame.
    virtual void DoAddDrawItem(const TDrawItem& item);
    // Whether the button, when it has no glyph, shows its action's image (entry ImageIndex of the
    // action list's Images) in the glyph's place.
    virtual bool ShowsActionImage() const { return true; }

private:
    TButtonGlyph FGlyph;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
};

// A flat tool button that takes no focus; buttons of one GroupIndex stay down one at a time.
class TSpeedButton : public TGraphicControl {
    PUBLISHED_CLASS(TSpeedButton)
public:
    explicit TSpeedButton(TComponent* owner);

    // The text on the face, beside the glyph.
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& caption);
    // The picture on the face; NumGlyphs pictures side by side.
    TPicture& Glyph() { return FGlyph.Picture(); }
    const TPicture& Glyph() const { return FGlyph.Picture(); }
    void SetGlyph(const TBitmap& glyph) { FGlyph.Picture().SetBitmap(glyph); }
    // How many pictures the glyph holds side by side: up, disabled, pressed, down.
    int NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetNumGlyphs(int n);
    // Where the glyph sits against the caption: left, right, top or bottom.
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    // Pixels from the edge to the glyph; -1 centres glyph and caption together.
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    // Pixels between the glyph and the caption.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

    // No face until the mouse is over the button or it is down.
    bool Flat() const { return FFlat; }
    void SetFlat(bool v);
    // Buttons of one parent with the same non-zero GroupIndex are exclusive: one down puts the
    // others up. With GroupIndex 0 a button is never held down.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int index);
    // Whether the down button of a group comes up when clicked again (shared by the group).
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool v);
    bool Down() const { return FDown; }
    // Refused (the button stays down) when it would leave a group without AllowAllUp all up.
    void SetDown(bool v);

    // Up, disabled, held by the mouse, or down for good.
    TButtonState State() const;
    bool MouseInControl() const { return FMouseInControl; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

    // A push button, or a toggle button when it can stay down; named by its caption, or by its
    // hint when it shows only a picture.
    TAccRole AccRole() const override { return FGroupIndex ? TAccRole::ToggleButton : TAccRole::PushButton; }
    WideString AccName() const override;
    WideString AccDescription() const override { return FCaption.empty() ? WideString() : Hint(); }
    TAccStates AccStates() const override;
    TAccActions AccActions() const override { return {TAccAction::Press}; }
    bool AccDoAction(TAccAction action) override;

protected:
    void Paint() override;
    // Also takes the action's caption and, in a group, its checked state as Down.
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void EnabledChanged() override;
    // Whether the button, when it has no glyph, shows its action's image (entry ImageIndex of the
    // action list's Images) in the glyph's place.
    virtual bool ShowsActionImage() const { return true; }

private:
    // The other buttons of this one's group.
    template <class F>
    void ForGroup(F&& f);
    // Another button of the group went down: this one comes up, whatever AllowAllUp says.
    void PutUp();

    WideString FCaption;
    TButtonGlyph FGlyph;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FFlat = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FDragging = false;      // the left button went down on the button and is still held
    bool FPressInside = false;   // ... and the pointer is over it
    bool FMouseInControl = false;
};

// The Unicode variants the library derives from: every string here is UTF-16 already.
using TWideBitBtn = TBitBtn;
using TWideSpeedButton = TSpeedButton;

namespace buttons {
// Makes TBitBtn and TSpeedButton known to form files.
void Register();
}  // namespace buttons

}  // namespace korvane
