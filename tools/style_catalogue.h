// Every element the style draws, in every state it is drawn in, and every edge: what the style
// sheet shows and what the contrast test measures.
#pragma once

#include <vector>

#include "framework/widgets/style.h"

namespace korvane::style_catalogue {

// A named set of states; the sheet draws every row once with each column's set.
struct Column {
    const char* name;
    TElementStates states;
};

// An element together with the size it is drawn at, in pixels.
struct Row {
    const char* name;
    TStyleElement element;
    TSize size;
};

struct Edge {
    const char* name;
    TEdge edge;
};

// Builds eleven columns afresh on each call: the empty set, seven single states, and three pairs
// that add pressed or disabled to checked, and disabled to grayed.
inline std::vector<Column> Columns() {
    return {
        {"normal", {}},
        {"pressed", {esPressed}},
        {"disabled", {esDisabled}},
        {"focused", {esFocused}},
        {"default", {esDefault}},
        {"checked", {esChecked}},
        {"chk+press", {esChecked, esPressed}},
        {"chk+dis", {esChecked, esDisabled}},
        {"grayed", {esGrayed}},
        {"gray+dis", {esGrayed, esDisabled}},
        {"hot", {esHot}},
    };
}

// Takes the style because most sizes come from its metrics, so the rows follow the style in force;
// the button, the 30-pixel track and thumb lengths, the 10- and 11-pixel spin lengths and the
// 25-pixel speed and flat buttons are fixed. Horizontal parts swap the width and height of their
// vertical twin, e.g. scroll up is ScrollBarWidth wide and ScrollArrowSize high, and scroll left
// the reverse.
inline std::vector<Row> Rows(const TStyle& style) {
    return {
        {"button", seButton, {56, 23}},
        {"check box", seCheckBox, {style.CheckBoxSize(), style.CheckBoxSize()}},
        {"radio button", seRadioButton, {style.RadioButtonSize(), style.RadioButtonSize()}},
        {"combo button", seComboButton, {style.DropDownButtonWidth(), 17}},
        {"scroll up", seScrollUp, {style.ScrollBarWidth(), style.ScrollArrowSize()}},
        {"scroll down", seScrollDown, {style.ScrollBarWidth(), style.ScrollArrowSize()}},
        {"scroll left", seScrollLeft, {style.ScrollArrowSize(), style.ScrollBarWidth()}},
        {"scroll right", seScrollRight, {style.ScrollArrowSize(), style.ScrollBarWidth()}},
        {"scroll track", seScrollTrack, {style.ScrollBarWidth(), 30}},
        {"scroll thumb", seScrollThumb, {style.ScrollBarWidth(), 30}},
        {"spin up", seSpinUp, {style.UpDownWidth(), 11}},
        {"spin down", seSpinDown, {style.UpDownWidth(), 10}},
        {"spin left", seSpinLeft, {11, style.UpDownWidth()}},
        {"spin right", seSpinRight, {10, style.UpDownWidth()}},
        {"speed button", seSpeedButton, {25, 25}},
        {"flat button", seFlatButton, {25, 25}},
    };
}

// Nine edges; the sheet places them five to a row in this order, so reordering them moves them on
// the sheet.
inline std::vector<Edge> Edges() {
    return {{"raised outer", edRaisedOuter}, {"raised inner", edRaisedInner}, {"sunken outer", edSunkenOuter},
            {"sunken inner", edSunkenInner}, {"raised", edRaised},            {"button", edButton},
            {"sunken", edSunken},            {"etched", edEtched},            {"flat", edFlat}};
}

}  // namespace korvane::style_catalogue
