// TZRLabelInfo: a self-drawing status label with an optional indicator light, in six looks
// chosen by LabelType: an information box that shrinks its font (0), a gradient caption bar (1),
// a rounded active-caption bar (2), an information box (3) and a hint balloon (4) that wrap their
// words, and a board of tiles described by the caption (5), such as "12|13r|14g°|15x|".
#pragma once

#include "framework/accessibility/parts.h"
#include "framework/controls/controls.h"

namespace korvane {

class TZRLabelInfo : public TCustomControl, private IAccPartHost {
    PUBLISHED_CLASS(TZRLabelInfo)
public:
    explicit TZRLabelInfo(TComponent* owner);
    ~TZRLabelInfo() override;

    // The text shown; CR LF separates lines, and look 5 reads its tiles from it.
    const WideString& Caption() const { return FCaptionText; }
    void SetCaption(const WideString& value);
    // The look, 0 to 5: an information box that shrinks its font to fit (0), a caption bar with a gradient (1), a rounded caption bar (2), a word-wrapped box (3), a hint balloon (4), a board of coloured tiles (5).
    int LabelType() const { return FLabelKind; }
    void SetLabelType(int value);
    // Shows the indicator light, a small square in LightColor.
    bool Light() const { return FLampOn; }
    void SetLight(bool value);
    // The indicator light's colour: a state at a glance (red: failed, green: done).
    TColor LightColor() const { return FLampColor; }
    void SetLightColor(TColor value);
    // Kept for the program: set, the application fills the caption from its message table by the label's name.
    bool AutoLoadMessage() const { return FAutoLoadFlag; }
    void SetAutoLoadMessage(bool value) { FAutoLoadFlag = value; }
    // Overrides the look's font height from the next paint on; 0 restores the look's own.
    void SetFontHeight(int height) { FHeightOverride = height; }
    int FontHeight() const { return FHeightOverride; }

    // Text operations on CR LF separated lines; positions are 1-based.
    static int CountLines(const WideString& text);
    static WideString GetLine(const WideString& text, int n);
    static WideString Cut(const WideString& text, int n);
    static void Replace(WideString& text, const WideString& oldText, const WideString& newText);
    static int LastDelimiter(const WideString& text, char16_t ch);

    // The number the tile board item under a point of the control begins with (look 5); 0 for a
    // gap, an empty slot, an item without digits or one that is not closed by its "|" and so is
    // not drawn.
    int GetNumByPosForType5(TPoint point) const;

    // A status bar whose caption changes are announced politely; the tile board (look 5) is a
    // list of its items instead.
    TAccRole AccRole() const override { return FLabelKind == 5 ? TAccRole::List : TAccRole::StatusBar; }
    WideString AccName() const override;
    TAccLive AccLive() const override { return FLabelKind == 5 ? TAccLive::Off : TAccLive::Polite; }
    TAccInterfaces AccInterfaces() const override;
    int AccChildCount() const override;
    TAccessible* AccChild(int index) const override;

    int CanvasTextHeight();
    int CanvasTextWidth(const WideString& text);
    void CanvasTextOut(int x, int y, const WideString& text);

protected:
    void Paint() override;
    void PaintType0();
    void PaintType1();
    void PaintType2();
    void PaintType3();
    void PaintType4();
    void PaintType5();

private:
    // The tile board's items that show, as (slot, text without markers, marker) in slot order.
    struct TTile {
        int Slot;
        WideString Text;
        char Marker;
    };
    std::vector<TTile> Tiles() const;
    TAccRole AccPartRole(std::int64_t) const override { return TAccRole::ListItem; }
    WideString AccPartName(std::int64_t key) const override;
    WideString AccPartDescription(std::int64_t key) const override;
    TAccStates AccPartStates(std::int64_t key) const override;
    TRect AccPartBounds(std::int64_t key) const override;
    int AccPartIndex(std::int64_t key) const override;

    // Sets the canvas font height, or the override when one is set.
    void SetCanvasFontHeight(int height);
    // One horizontal line per row from c1 at the top towards c2 at the bottom.
    void VerticalGradient(TColor c1, TColor c2, int y1, int y2, int x1, int x2);
    // The light square at the right edge (looks 1 and 2), sized by the text height.
    void DrawRightLight(int textHeight);
    // The caption in lines cut at spaces to fit `width`, from (x, y) down (looks 3 and 4).
    void DrawWrapped(int x, int y, int width);
    // One tile of the board: its item text with the markers still on.
    void DrawTile(int x, int top, AnsiString item);

    bool FLampOn = false;
    TColor FLampColor = clRed;
    WideString FCaptionText;
    int FLabelKind = 0;
    bool FAutoLoadFlag = false;
    int FHeightOverride = 0;
    mutable TAccParts FAccTiles{*this, *this};
};

namespace Zrlabelinfo {
void Register();
}

}  // namespace korvane
