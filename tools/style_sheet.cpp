// Renders every element of the style in force, in every state, into one PNG to look at.
//   style_sheet [out.png [scheme]]     the scheme by name: "classic" (the default), "dark", "high contrast"
#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/color_schemes.h"
#include "framework/core/strings.h"
#include "framework/widgets/style.h"
#include "tools/style_catalogue.h"

using namespace korvane;

namespace {

// All in pixels: the column pitch, the row pitch and the left margin kept for row names; a 64-wide
// cell leaves 8 pixels beside the 56-wide button.
constexpr int kCell = 64, kRowHeight = 40, kLabelWidth = 120;

// The clear brush puts the name over the background without filling behind it; the font colour is
// reset to clBtnText on each call, so later text sets its own colour first.
void Label(TCanvas& c, int x, int y, const char* text) {
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(clBtnText);
    c.TextOut(x, y, Utf8ToWide(text));
}

}  // namespace

int main(int argc, char** argv) {
    // With no arguments the sheet is written to style-sheet.png; a scheme can only be given after
    // an output name.
    const std::string out = argc > 1 ? argv[1] : "style-sheet.png";
    // The scheme is chosen before the style is fetched and before any colour is turned into RGB;
    // an unknown name exits with code 2 before anything is drawn.
    if (argc > 2 && !SetColorSchemeByName(argv[2])) {
        std::fprintf(stderr, "style_sheet: no colour scheme named \"%s\"\n", argv[2]);
        return 2;
    }
    const TStyle& style = CurrentStyle();

    const auto columns = style_catalogue::Columns();
    const auto rows = style_catalogue::Rows(style);
    const auto edges = style_catalogue::Edges();

    // With 11 columns: 120 + 11 x 64 + 8 = 832 pixels.
    const int width = kLabelWidth + static_cast<int>(columns.size()) * kCell + 8;
    // Room for the titles, the element rows, then the edges and the text: with 16 rows, 24 + 640 +
    // 60 + 200 + 80 = 1004 pixels.
    const int height = 24 + static_cast<int>(rows.size()) * kRowHeight + 60 + 5 * kRowHeight + 80;
    TBitmap sheet(width, height, PixelFromRGB(ColorToRGB(clBtnFace)));
    TCanvas c(sheet);
    c.Font().SetName("Microsoft Sans Serif");
    c.Font().SetHeight(-11);

    for (std::size_t i = 0; i < columns.size(); ++i) Label(c, kLabelWidth + int(i) * kCell, 4, columns[i].name);
    int y = 24;
    for (const style_catalogue::Row& row : rows) {
        Label(c, 4, y + 4, row.name);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Each element keeps its own size from the cell's top left rather than filling the
            // cell, e.g. a check box is drawn CheckBoxSize square.
            const TRect r = Bounds(kLabelWidth + int(i) * kCell, y, row.size.cx, row.size.cy);
            style.DrawElement(c, r, row.element, columns[i].states);
            // Only buttons get a caption, moved by the style's content offset for the state and
            // drawn as not enabled in the disabled columns, plus a focus frame in the focused
            // column.
            if (row.element == seButton) {
                const TElementStates& s = columns[i].states;
                c.Font().SetColor(clBtnText);
                style.DrawAlignedText(c, r.Offset(style.ContentOffset(s)), u"OK", {taCenter, tlCenter},
                               !s.Contains(esDisabled));
                if (s.Contains(esFocused)) style.DrawFocus(c, style.FocusRect(seButton, r));
            }
        }
        y += kRowHeight;
    }

    // Edges on the face they are made for.
    Label(c, 4, y, "edges");
    y += 18;
    // Five edges to a row, 84 pixels apart and 48 down: etched, at index 7, lands at x = 120 + 2 x
    // 84 = 288 on the second row; nine edges need two rows, hence the later step of 2 x 48 + 8.
    for (std::size_t i = 0; i < std::size(edges); ++i) {
        const int x = kLabelWidth + int(i % 5) * (kCell + 20), top = y + int(i / 5) * 48;
        Label(c, x, top, edges[i].name);
        style.DrawEdge(c, Bounds(x, top + 16, 48, 24), edges[i].edge);
    }
    y += 2 * 48 + 8;

    // Text: alignment and layout, wrapping, ellipsis, disabled.
    Label(c, 4, y, "text");
    const TAlignment aligns[] = {taLeftJustify, taCenter, taRightJustify};
    const TTextLayout layouts[] = {tlTop, tlCenter, tlBottom};
    for (int a = 0; a < 3; ++a)
        for (int l = 0; l < 3; ++l) {
            // Nine boxes, one for each alignment and layout pair at index a x 3 + l:
            // centre-bottom, with a 1 and l 2, is the sixth at x = 120 + 5 x 66 = 450.
            const TRect r = Bounds(kLabelWidth + (a * 3 + l) * 66, y, 62, 36);
            c.Brush().SetColor(clWindow);
            c.FillRect(r);
            c.Font().SetColor(clWindowText);
            style.DrawAlignedText(c, r, u"Text", {aligns[a], layouts[l]}, true);
        }
    y += 44;
    const TRect wrap = Bounds(kLabelWidth, y, 110, 50), ellipsis = Bounds(kLabelWidth + 120, y, 110, 20),
                disabled = Bounds(kLabelWidth + 240, y, 110, 20);
    // Only the wrap and ellipsis boxes get a window-coloured fill; the disabled text stays on the
    // button face.
    for (const TRect& r : {wrap, ellipsis}) {
        c.Brush().SetColor(clWindow);
        c.FillRect(r);
    }
    c.Font().SetColor(clWindowText);
    style.DrawAlignedText(c, wrap, u"Words that wrap to the width of their box", {taCenter, tlTop, twWordWrap}, true);
    style.DrawAlignedText(c, ellipsis, u"A line cut short with dots", {taLeftJustify, tlCenter, twSingleLine, true}, true);
    style.DrawAlignedText(c, disabled, u"Disabled text", {taLeftJustify, tlCenter}, false);

    sheet.SaveToFile(out);
    std::printf("%s\n", out.c_str());
    return 0;
}
