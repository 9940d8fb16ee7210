// TZRStringGrid: a draw grid that asks the application for each cell's text and layout as it
// paints (OnGetCell, OnGetCellTitle) and draws it in the library's look: shaded raised or flat
// titles, a caption-coloured band for the selection, ten content layouts, image and square
// markers. It stores no text. Ctrl+C copies the whole grid as tab-separated text, asking the same
// events.
#pragma once

#include <array>
#include <cstdint>

#include "components/grids/Zrdrawgrid.h"
#include "framework/controls/imglist.h"

namespace korvane {

// The layout of a cell's content. Values past gctImageAboveText draw no content.
enum class TZRGridColType : std::uint8_t {
    gctText,             // one line, left aligned
    gctCenter,           // one line, centred
    gctRight,            // one line, right aligned
    gctImage,            // the text is an image index; the image is centred
    gctLines,            // several lines (CR LF separated), left aligned
    gctLinesCenter,      // several lines, centred
    gctLinesImageRight,  // several lines left aligned, image marker, image at the right edge
    gctLinesShrink,      // several lines left aligned, each a point smaller, shrunk to fit
    gctRightImageLeft,   // image marker, one line right aligned, image at the left edge
    gctImageAboveText,   // image marker, image above the middle, one centred line below it
};
using enum TZRGridColType;

// Sender, column, row, text (in-out), layout (in-out).
using TZRGetCellEvent = TEvent<TObject*, int, int, WideString&, TZRGridColType&>;

class TZRStringGrid : public TZRDrawGrid {
    PUBLISHED_CLASS(TZRStringGrid)
public:
    explicit TZRStringGrid(TComponent* owner);
    ~TZRStringGrid() override;

    // A title cell is drawn: the handler may paint it (column from 1, title row 1 to FixedRows).
    TDrawCellEvent OnDrawCellTitle;
    // A title cell is drawn: the handler gives its text and layout (column from 1, title row 1 to
    // FixedRows).
    TZRGetCellEvent OnGetCellTitle;
    // A data cell is drawn or copied: the handler gives its text and layout, in data coordinates
    // (row 1 is the first row under the titles).
    TZRGetCellEvent OnGetCell;

    // Images of layouts 3, 6, 8 and 9; not owned, forgotten when it is destroyed.
    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* list);
    // The default layout of data columns 1 to 20; other columns always start as gctText.
    void SetColType(int ACol, TZRGridColType type);

    // From a drawing handler, for the cell being drawn: a square marker at the right edge, the
    // image in its disabled look, or nothing more drawn by the grid.
    void DrawSquare(TColor color, int size);
    void SetImageDisabled();
    void StopDrawingCell();

    // Flat title cells instead of raised ones.
    bool FixedFlat() const { return FFixedFlat; }
    void SetFixedFlat(bool v);
    // The selected cells keep their caption-coloured band while the grid has no focus (otherwise the band turns grey).
    bool ShowAlwaysCaption() const { return FShowAlwaysCaption; }
    void SetShowAlwaysCaption(bool v);
    // The colour of every grid line.
    TColor LinesColor() const { return FLinesColor; }
    void SetLinesColor(TColor v);

    // Lines of a text are separated by CR LF only.
    static int CountLines(const WideString& text);
    // Line n from 1; empty when there is no such line.
    static WideString GetLine(const WideString& text, int n);
    static WideString Cut(const WideString& text, int n);

    // Copies every cell, titles first, as text: cells end with TAB, rows with CR LF. A small
    // banner shows the progress over the grid meanwhile and stays a moment after. Whatever a
    // handler throws ends the copy early, silently.
    void CopyToClipboard();

    void KeyDown(unsigned short& key, TShiftState shift) override;

    // A cell's text as OnGetCellTitle or OnGetCell give it, asked only for the cell wanted; its
    // lines joined by spaces.
    WideString AccCellText(int col, int row) const override;

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;

    void InitTitleCanvas();
    void InitCellCanvas(TGridDrawState state);
    // The cell's own right and bottom lines; R shrinks to what is inside them.
    void DrawTitleBorder(TRect& R);
    void DrawCellBorder(TRect& R);
    // The shaded background of titles and of the selected band, by the brush colour.
    void DrawCellRect(const TRect& R);
    void DrawTitleRect(const TRect& R) { DrawCellRect(R); }
    int CanvasTextHeight();
    int CanvasTextWidth(const WideString& text);
    void CanvasTextRect(const TRect& R, int X, int Y, const WideString& text);

private:
    struct TRGB {
        int R = 0, G = 0, B = 0;
    };
    static TRGB Split(TColor c);
    // Resolves the caption colours, and the title shade cached, under the scheme in force.
    void TakeSchemeColours();
    void ShadeTitle(TColor fixed);
    void FlatBorder(TRect& R, bool vert, bool horz);
    void DrawContent(const TRect& R, WideString text, TZRGridColType layout, int margin);
    void DrawLines(const TRect& R, const WideString& text, bool centred, bool shrink);
    void DrawImage(int x, int y, int index);
    bool ImageValid(int index) const;
    void DrawSquareMarker(const TRect& R);
    void DrawBanner();
    void DrawProgressMark(int p);

    TComponentRef<TCustomImageList> FImageList{[this] { Invalidate(); }};
    bool FImageDisabled = false;
    bool FStopDrawing = false;
    bool FSquare = false;
    int FSquareSize = 0;
    TColor FSquareColor = clBlack;
    bool FFixedFlat = false;
    bool FShowAlwaysCaption = false;
    TColor FLinesColor = clBtnFace;
    std::array<TZRGridColType, 20> FColTypes{};
    TRGB FActiveCaption, FGradientActiveCaption, FInactiveCaption, FGradientInactiveCaption;
    // The title shading, computed for one FixedColor.
    TColor FShadedColor = clBlack;
    TRGB FShadeBase, FShadeDark;
    // The colour scheme the components above were resolved under.
    std::uint32_t FSchemeSerial = 0;
};

namespace Zrstringgrid {
void Register();
}

}  // namespace korvane
