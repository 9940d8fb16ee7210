// Pens, brushes, fonts and the canvas that draws with them into a TBitmap.
//
// Drawing rules: coordinates are pixels with y down; Rectangle, RoundRect, FillRect, Ellipse and
// FrameRect exclude the right and bottom edge; LineTo does not paint its end point; a pen of
// width 1 is one pixel. Everything is clipped to the canvas's clip rectangle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/classes.h"
#include "framework/graphics/bitmap.h"

#include "framework/core/win32_names_begin.h"

namespace korvane {

class TFontInstance;

// A graphics object that tells its owner when it changes.
class TGraphicsObject : public TPersistent {
    PUBLISHED_CLASS(TGraphicsObject)
public:
    std::function<void()> OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange();
    }
};

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;
PUBLISH_ENUM(TFontStyle, "TFontStyle", {{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}});

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

inline constexpr int kScreenPixelsPerInch = 96;

class TFont : public TGraphicsObject {
    PUBLISHED_CLASS(TFont)
public:
    TFont();

    const AnsiString& Name() const { return FName; }
    void SetName(const AnsiString& name);
    // Negative: character height in pixels; positive: cell height (ascent + descent). At most
    // kMaxWindowSize either way: a taller height is cut to it.
    int Height() const { return FHeight; }
    void SetHeight(int height);
    // Points = character height x 72 / 96, rounded to the nearest integer.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);

    void Assign(const TPersistent& source) override;
    bool Equals(const TFont& other) const;

    // The resolved face at this size; cached, shared, valid until the font changes.
    const TFontInstance& Instance() const;

private:
    void FontChanged();  // the face or size changed: drop the cached instance

    AnsiString FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    mutable const TFontInstance* FInstance = nullptr;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
using enum TPenStyle;
PUBLISH_ENUM(TPenStyle, "TPenStyle",
             {{"psSolid", 0}, {"psDash", 1}, {"psDot", 2}, {"psDashDot", 3}, {"psDashDotDot", 4}, {"psClear", 5}, {"psInsideFrame", 6}});

class TPen : public TGraphicsObject {
    PUBLISHED_CLASS(TPen)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor c);
    int Width() const { return FWidth; }
    void SetWidth(int w);  // below 1 counts as 1
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle s);

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
};

enum class TBrushStyle { bsSolid, bsClear };
using enum TBrushStyle;
PUBLISH_ENUM(TBrushStyle, "TBrushStyle", {{"bsSolid", 0}, {"bsClear", 1}});

class TBrush : public TGraphicsObject {
    PUBLISHED_CLASS(TBrush)
public:
    TColor Color() const { return FColor; }
    // Setting a colour makes a clear brush solid again.
    void SetColor(TColor c);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle s);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// Draws into a bitmap through an origin and a clip rectangle. The painting pipeline points a
// control's canvas at the form's back buffer, already clipped to the control.
class TCanvas {
public:
    TCanvas();
    explicit TCanvas(TBitmap& target);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Canvas point (0, 0) lands on `origin` of the bitmap; `clip` is in canvas coordinates.
    void SetTarget(TBitmap* target, TPoint origin, TRect clip);
    TBitmap* Target() const { return FTarget; }
    TPoint Origin() const { return FOrigin; }

    TFont& Font() { return *FFont; }
    TPen& Pen() { return *FPen; }
    TBrush& Brush() { return *FBrush; }
    const TFont& Font() const { return *FFont; }
    const TPen& Pen() const { return *FPen; }
    const TBrush& Brush() const { return *FBrush; }

    // The clip rectangle in canvas coordinates.
    TRect ClipRect() const { return FClip; }
    // Narrows the clip rectangle; restore with the state below.
    void IntersectClipRect(const TRect& r);
    struct State {
        TPoint origin;
        TRect clip;
    };
    State SaveState() const { return {FOrigin, FClip}; }
    void RestoreState(const State& s);

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // end point not painted
    void Polyline(const std::vector<TPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int ew, int eh);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);        // with the brush; nothing when the brush is clear
    void FrameRect(const TRect& r);       // one-pixel frame in the brush colour
    void DrawFocusRect(const TRect& r);   // dotted frame that inverts what is under it
    TColor Pixels(int x, int y) const;    // clInvalid-like 0xFFFFFFFF outside the target
    void SetPixel(int x, int y, TColor c);

    // Text at (x, y) = top-left of the text cell. With a solid brush the cell is filled first.
    void TextOut(int x, int y, const WideString& text);
    void TextOut(int x, int y, const AnsiString& text);
    // Clipped to r; the cell area inside r is filled first when the brush is solid.
    void TextRect(const TRect& r, int x, int y, const WideString& text);
    void TextRect(const TRect& r, int x, int y, const AnsiString& text);
    int TextWidth(const WideString& text) const;
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const WideString& text) const;
    int TextHeight(const AnsiString& text) const;
    TSize TextExtent(const WideString& text) const;

    // Blends a bitmap's pixels over the canvas with their alpha, unscaled.
    void Draw(int x, int y, const TBitmap& bitmap);

    // Fills a horizontal run quickly: the hot path of gradients.
    void HorzLine(int x1, int x2, int y, TColor c);

    // Told after each drawing operation which part of the target (bitmap coordinates, clipped)
    // it may have changed: a control drawing outside its paint shows that part at once.
    std::function<void(const TRect& targetRect)> OnDrawn;

private:
    struct Shape;

    TRect DeviceClip() const;  // the clip in bitmap coordinates, within the target
    void Plot(int x, int y, TPixel p);
    void FillSpan(int x1, int x2, int y, TPixel p);  // canvas coordinates, [x1, x2)
    void FillClipped(TRect r, TPixel p, const TRect& deviceClip);  // r in canvas coordinates
    void PenDot(int x, int y, TPixel p);
    void PaintShape(int x0, int y0, const Shape& shape);
    void DrawTextClipped(int x, int y, const WideString& text, const TRect& deviceClip);
    // Reports `r` (canvas coordinates) to OnDrawn.
    void Drawn(const TRect& r) const;

    TBitmap* FTarget = nullptr;
    TPoint FOrigin;
    TRect FClip;
    TPoint FPenPos;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};

}  // namespace korvane

#include "framework/core/win32_names_end.h"
