// The style painter: the shared pieces of the controls' look, drawn in one place.
//
// A control says what it shows and in which state; the style in force draws it. The default is
// the classic desktop look (grey 3-D faces lit from the top left); a replacement derives from
// TStyle and overrides what it changes.
//
// Every drawing call uses the canvas's clip and origin and leaves its pen, brush and font as it
// found them. Colours are system colours, so a colour scheme restyles everything at once.
#pragma once

#include "framework/controls/controls.h"

#include "framework/core/win32_names_begin.h"

namespace korvane {

// A 3-D edge: one or two lines around a rectangle, each lit on its top and left sides and shaded
// on its bottom and right ones. Single lines first, then the usual pairs (outer line first).
enum class TEdge {
    edRaisedOuter,  // cl3DLight / cl3DDkShadow
    edRaisedInner,  // clBtnHighlight / clBtnShadow: a raised panel bevel
    edSunkenOuter,  // clBtnShadow / clBtnHighlight: a lowered panel bevel, a progress bar
    edSunkenInner,  // cl3DDkShadow / cl3DLight
    edRaised,       // raised outer + inner: scroll bar buttons and thumbs
    edButton,       // a push button's softer raise: clBtnHighlight, cl3DLight / cl3DDkShadow, clBtnShadow
    edSunken,       // sunken outer + inner: edits, lists, check boxes
    edEtched,       // sunken outer + raised inner: group boxes, separators
    edFlat,         // one clWindowFrame line on every side: controls without the 3-D look
};
using enum TEdge;

// What a control shows.
enum class TStyleElement {
    seButton,       // push button face; the caption and focus rectangle are the control's (below)
    seCheckBox,     // the box with its check mark
    seRadioButton,  // the circle with its dot
    seComboButton,  // a combo box's drop-down button
    seScrollUp, seScrollDown, seScrollLeft, seScrollRight,  // scroll bar arrow buttons
    seScrollTrack,  // the part of a scroll bar the thumb runs in
    seScrollThumb,
    seSpinUp, seSpinDown, seSpinLeft, seSpinRight,  // the small buttons of an up-down control
    seSpeedButton,  // a tool button's face: raised, sunken while down, dithered while held down for good
    seFlatButton,   // a flat tool button: no face until the mouse is over it or it is down
};
using enum TStyleElement;

enum class TElementState {
    esPressed,   // held down by the mouse or the space bar
    esDisabled,
    esFocused,   // a push button with the focus gets the dark frame of the default button
    esDefault,   // the button that Enter presses
    esChecked,   // check box, radio button
    esGrayed,    // check box in its third state
    esHot,       // under the mouse
};
using enum TElementState;
using TElementStates = TSet<TElementState>;

enum class TArrowDirection { adUp, adDown, adLeft, adRight };
using enum TArrowDirection;

enum class TTextWrap {
    twSingleLine,  // the text as one line, line breaks included
    twLineBreaks,  // a new line at each CR LF or LF
    twWordWrap,    // and at spaces, to fit the rectangle's width (WrapText)
};
using enum TTextWrap;

struct TTextFormat {
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    TTextWrap Wrap = twSingleLine;
    bool EndEllipsis = false;  // a line wider than the rectangle is cut and ends in "..."
    bool Clip = false;         // nothing is drawn outside the rectangle
};

class TStyle {
public:
    virtual ~TStyle() = default;

    // Draws `edge` just inside `rect` (top-left lines first, so the shaded lines own the
    // top-right and bottom-left corners); returns the rectangle inside it.
    virtual TRect DrawEdge(TCanvas& canvas, const TRect& rect, TEdge edge) const;
    virtual int EdgeWidth(TEdge edge) const;

    // Draws `element` filling `rect`. Check boxes and radio buttons are drawn at their size
    // (CheckBoxSize, RadioButtonSize) from the rectangle's top-left corner.
    virtual void DrawElement(TCanvas& canvas, const TRect& rect, TStyleElement element, TElementStates states) const;
    // An arrow glyph centred in `rect`, sized to it; embossed when disabled.
    virtual void DrawArrow(TCanvas& canvas, const TRect& rect, TArrowDirection direction, TElementStates states) const;
    // The dotted focus frame; drawing it twice restores what was under it.
    virtual void DrawFocus(TCanvas& canvas, const TRect& rect) const;
    // A disabled text box left on the window colour shows the face colour, as the library's
    // memos and edits do; an enabled one, or one given its own colour, is left as it is.
    void FillDisabledTextBox(TCanvas& canvas, const TRect& rect, TColor color, bool enabled) const;
    // Text in the canvas font laid out in `rect`: each line placed by the alignment, the block by
    // the layout. Disabled text is embossed: clBtnHighlight one pixel down and right under
    // clBtnShadow.
    virtual void DrawAlignedText(TCanvas& canvas, const TRect& rect, const WideString& text, const TTextFormat& format,
                          bool enabled) const;

    // A picture as disabled controls show it: its dark opaque pixels embossed like disabled text,
    // everything else left out. Pixels whose colour is `transparent` (0x00BBGGRR) count as not
    // there; pass clNone when the alpha alone tells.
    virtual void DrawDisabledImage(TCanvas& canvas, int x, int y, const TBitmap& image, TColor transparent) const;

    // How far the content of a pressed button moves (down and right).
    virtual TPoint ContentOffset(TElementStates states) const;
    // Where a control draws the focus frame of an element that fills `rect`.
    virtual TRect FocusRect(TStyleElement element, const TRect& rect) const;

    // Sizes controls lay themselves out by.
    virtual int CheckBoxSize() const { return 13; }
    virtual int RadioButtonSize() const { return 12; }
    virtual int ScrollBarWidth() const { return 17; }  // the thickness of a scroll bar
    virtual int ScrollArrowSize() const { return 17; }  // an arrow button's length along the bar
    virtual int MinThumbSize() const { return 8; }
    virtual int DropDownButtonWidth() const { return 17; }
    virtual int UpDownWidth() const { return 15; }
};

// The style in force: the classic look unless one was set.
const TStyle& CurrentStyle();
// Puts `style` in force (nullptr restores the classic look); the caller keeps it alive while it is
// in force. Call from the user-interface thread only.
void SetCurrentStyle(const TStyle* style);

}  // namespace korvane

#include "framework/core/win32_names_end.h"
