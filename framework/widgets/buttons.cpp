/*
 * Lays out and paints two kinds of button, TBitBtn and TSpeedButton, each with a glyph and a
 * caption. LayoutButtonContent places both parts in the client rectangle from the layout, margin
 * and spacing, and both Paint methods rely on it. Each Paint then draws the glyph from one of
 * three sources: a stock picture built from text rows for a TBitBtn kind, the image of the
 * control's action from its image list, or a TButtonGlyph that slices a strip bitmap into one cell
 * per button state and clears its key colour. Speed buttons that share a nonzero GroupIndex under
 * the same parent act as one group: SetDown puts the others up through ForGroup. Mouse tracking in
 * FDragging and FPressInside drives the pressed look, and every setter repaints only when its
 * value really changes.
 */
#include "framework/widgets/buttons.h"

#include <algorithm>
#include <array>

#include "framework/controls/actions.h"
#include "framework/controls/imglist.h"
#include "framework/widgets/style.h"

namespace korvane {

// =============================================================================================
// Layout of glyph and caption

TButtonContent LayoutButtonContent(const TRect& client, TSize glyph, TSize text, TButtonLayout layout, int marginIn,
                                   int spacingIn) {
    // Left and right layouts run the glyph and caption along x; top and bottom layouts run them
    // along y.
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    // A glyph needs both sides positive while a caption needs only width; a missing glyph is
    // zeroed so it takes no room, and the spacing drops to zero unless both parts are present.
    const bool hasGlyph = glyph.cx > 0 && glyph.cy > 0, hasText = text.cx > 0;
    if (!hasGlyph) glyph = {0, 0};
    // In 64 bits: a margin or a spacing may be as large as int goes, and sums of them must not wrap.
    std::int64_t margin = marginIn, spacing = hasGlyph && hasText ? spacingIn : 0;
    // Along the layout's axis: the room, and the two parts in the order glyph, caption.
    const std::int64_t room = horizontal ? client.Width() : client.Height();
    const std::int64_t g = horizontal ? glyph.cx : glyph.cy, t = horizontal ? text.cx : text.cy;
    // A value of -1 means automatic. For room 100, g 16, t 40: both automatic gives spacing =
    // margin = 44/3 = 14; only the margin automatic with spacing 4 gives (100-60)/2 = 20, which
    // centres the pair; margin 5 with automatic spacing gives (100-5-56)/2 = 19. The results go
    // negative when the parts are larger than the room.
    if (margin == -1) {
        if (spacing == -1) {
            // Glyph, caption and the three gaps around and between them all alike.
            spacing = (room - g - t) / 3;
            margin = spacing;
        } else {
            margin = (room - (g + spacing + t)) / 2;
        }
    } else if (spacing == -1) {
        spacing = (room - margin - g - t) / 2;
    }
    std::int64_t glyphAt, textAt;
    const bool glyphFirst = layout == blGlyphLeft || layout == blGlyphTop;
    // When the glyph comes last, positions count back from the far edge. With room 100, margin 4,
    // g 16, spacing 4, t 40 the glyph sits at 80 and the caption at 36.
    if (glyphFirst) {
        glyphAt = margin;
        textAt = margin + g + spacing;
    } else {
        glyphAt = room - margin - g;
        textAt = glyphAt - spacing - t;
    }
    // Across the axis everything is centred.
    const std::int64_t across = horizontal ? client.Height() : client.Width();
    const std::int64_t gAcross = horizontal ? glyph.cy : glyph.cx, tAcross = horizontal ? text.cy : text.cx;
    // Integer halving: an across size of 22 with a 16-pixel glyph puts the glyph 3 pixels in.
    const std::int64_t glyphCross = (across - gAcross) / 2, textCross = (across - tAcross) / 2;
    // The offsets are added to the client origin in 64 bits and brought back to int through
    // ClampToInt.
    auto at = [](std::int64_t origin, std::int64_t offset) { return ClampToInt(origin + offset); };
    TButtonContent c;
    if (horizontal) {
        c.Glyph = {at(client.Left, glyphAt), at(client.Top, glyphCross)};
        c.Text = {at(client.Left, textAt), at(client.Top, textCross)};
    } else {
        c.Glyph = {at(client.Left, glyphCross), at(client.Top, glyphAt)};
        c.Text = {at(client.Left, textCross), at(client.Top, textAt)};
    }
    return c;
}

// =============================================================================================
// TButtonGlyph

namespace {

// A copy of `image` with the pixels of its bottom-left colour made clear, drawn with alpha.
void DrawKeyed(TCanvas& canvas, int x, int y, const TBitmap& image) {
    if (image.Empty()) return;
    // The bottom-left pixel picks the key colour. Every pixel equal to it is set to 0 in a copy,
    // so the source bitmap is left unchanged.
    const TPixel key = image.Pixel(0, image.Height() - 1);
    TBitmap copy = image;
    TPixel* p = copy.Data();
    // Walks width × height pixels from Data() in one pass, in size_t so the product cannot
    // overflow int.
    for (std::size_t n = std::size_t(copy.Width()) * copy.Height(); n > 0; --n, ++p)
        if (*p == key) *p = 0;
    canvas.Draw(x, y, copy);
}

// Copies cell `index` out of a strip of equal cells laid side by side. With a 64-wide strip and 4
// glyphs, each cell is 16 wide and index 2 reads columns 32..47.
TBitmap Cell(const TBitmap& glyph, int index, TSize size) {
    TBitmap cell(size.cx, size.cy, 0);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) cell.SetPixel(x, y, glyph.Pixel(index * size.cx + x, y));
    return cell;
}

}  // namespace

TButtonGlyph::TButtonGlyph() : FPicture(std::make_unique<TPicture>()) {}

// Out-of-range counts are clamped to 1..4 instead of being rejected.
void TButtonGlyph::SetNumGlyphs(int n) { FNumGlyphs = std::clamp(n, 1, 4); }

TSize TButtonGlyph::CellSize() const {
    const TBitmap& b = FPicture->Bitmap();
    if (b.Empty()) return {0, 0};
    // The width is divided by the cell count and any remainder columns are dropped: a 50-wide
    // strip with 4 glyphs gives 12-wide cells.
    return {b.Width() / FNumGlyphs, b.Height()};
}

void TButtonGlyph::Draw(TCanvas& canvas, int x, int y, TButtonState state) const {
    const TSize size = CellSize();
    if (size.cx <= 0 || size.cy <= 0) return;
    const TBitmap& b = FPicture->Bitmap();
    // A state without a cell of its own: held down for good falls back to down, then to up.
    int index = static_cast<int>(state);
    if (state == bsExclusive && index >= FNumGlyphs) index = static_cast<int>(bsDown);
    // With no cell for the state, cell 0 is drawn instead, through the disabled rendering when
    // disabled and as a plain keyed image otherwise.
    if (index >= FNumGlyphs) {
        DrawImage(canvas, x, y, Cell(b, 0, size), state == bsDisabled ? bsDisabled : bsUp);
        return;
    }
    DrawKeyed(canvas, x, y, Cell(b, index, size));
}

// Shared by TBitBtn for its stock glyphs and by Draw for the fallback cell. An empty image draws
// nothing, which is how bkCustom's empty stock glyph ends up skipped.
void TButtonGlyph::DrawImage(TCanvas& canvas, int x, int y, const TBitmap& image, TButtonState state) {
    if (image.Empty()) return;
    if (state == bsDisabled) {
        const TPixel key = image.Pixel(0, image.Height() - 1);
        // A clear key needs no colour to match: the alpha already leaves it out.
        const TColor transparent = (key >> 24) == 0 ? clNone : MakeTColor(RGBFromPixel(key));
        CurrentStyle().DrawDisabledImage(canvas, x, y, image, transparent);
        return;
    }
    DrawKeyed(canvas, x, y, image);
}

// =============================================================================================
// The action's image, for buttons without a glyph

namespace {

// The image list and index of the control's action's image; nullptr when it has none.
const TCustomImageList* ActionImage(const TControl& control, int& index) {
    // Follows action, action list and image list in turn, stopping at the first null.
    const TCustomAction* action = control.Action();
    const TCustomActionList* list = action ? action->ActionList() : nullptr;
    const TCustomImageList* images = list ? list->Images() : nullptr;
    // `index` is always written, to -1 when there is no action, even when the function returns
    // nullptr.
    index = action ? action->ImageIndex() : -1;
    // The list is returned only when the index lies in [0, Count()).
    return images && index >= 0 && index < images->Count() ? images : nullptr;
}

}  // namespace

// =============================================================================================
// Stock glyphs: small pictures drawn from text, '.' clear.

namespace {

using TGlyphRows = std::array<const char*, 12>;

// Builds a 12×12 bitmap filled with 0. Each row is read up to 12 characters or to its terminating
// NUL, whichever comes first.
TBitmap GlyphFromRows(const TGlyphRows& rows) {
    TBitmap b(12, 12, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12 && rows[y][x]; ++x) {
            std::uint32_t rgb = 0;
            switch (rows[y][x]) {
                // Letter codes map to colours packed as the inline comment shows and are converted
                // with PixelFromRGB.
                case 'G': rgb = 0x008000; break;  // 0x00BBGGRR
                case 'g': rgb = 0x00C000; break;
                case 'R': rgb = 0x0000C0; break;
                case 'r': rgb = 0x4040FF; break;
                case 'B': rgb = 0x800000; break;
                case 'K': rgb = 0x000000; break;
                case 'W': rgb = 0xFFFFFF; break;
                case 'Y': rgb = 0x004080; break;
                case 'y': rgb = 0x60A0C0; break;
                // '.' and any letter not listed leave the pixel at 0.
                default: continue;
            }
            b.SetPixel(x, y, PixelFromRGB(rgb));
        }
    return b;
}

// Each table holds 12 strings, one per pixel row from top to bottom, using the letter codes of
// GlyphFromRows.
const TGlyphRows kCheck = {"............", "..........G.", ".........GG.", "........GgG.", ".G.....GgG..",
                           ".GG...GgG...", ".GgG.GgG....", "..GgGgG.....", "...GgG......", "....G.......",
                           "............", "............"};
const TGlyphRows kAll = {"............", ".......G...G", "......GG..GG", ".....GgG.GgG", "G...GgG.GgG.",
                         "GG.GgGGGgG..", "GgGgG.GgG...", ".GgG...G....", "..G.........", "............",
                         "............", "............"};
const TGlyphRows kCross = {"............", ".RR......RR.", ".RrR....RrR.", "..RrR..RrR..", "...RrRRrR...",
                           "....RrrR....", "....RrrR....", "...RrRRrR...", "..RrR..RrR..", ".RrR....RrR.",
                           ".RR......RR.", "............"};
const TGlyphRows kAbort = {"....RRRR....", "..RRrrrrRR..", ".RrrrrrrrrR.", ".RrWrrrrWrR.", "RrrrWrrWrrrR",
                           "RrrrrWWrrrrR", "RrrrrWWrrrrR", "RrrrWrrWrrrR", ".RrWrrrrWrR.", ".RrrrrrrrrR.",
                           "..RRrrrrRR..", "....RRRR...."};
const TGlyphRows kNo = {"....RRRR....", "..RR....RR..", ".R........R.", ".R.......RR.", "R.......R..R",
                        "R......R...R", "R.....R....R", "R....R.....R", ".RR.R.....R.", ".R.R......R.",
                        "..RR....RR..", "....RRRR...."};
const TGlyphRows kHelp = {"....BBBB....", "...BB..BB...", "..BB....BB..", "........BB..", ".......BB...",
                          "......BB....", ".....BB.....", ".....BB.....", "............", ".....BB.....",
                          ".....BB.....", "............"};
const TGlyphRows kClose = {"..KKKKKKKK..", "..KYYYYYYK..", "..KYyyyyYK..", "..KYyyyyYK..", "..KYyyyyYK..",
                           "..KYyyyKYK..", "..KYyyyKYK..", "..KYyyyyYK..", "..KYyyyyYK..", "..KYyyyyYK..",
                           "..KYYYYYYK..", ".KKKKKKKKKK."};
const TGlyphRows kRetry = {"....BBBB.B..", "..BB....BB..", ".B.....BBB..", ".B..........", "B...........",
                           "B...........", "B...........", "B..........B", ".B.........B", ".B........B.",
                           "..BB....BB..", "....BBBB...."};
const TGlyphRows kIgnore = {"............", "............", "......K.....", "......KK....", "......KyK...",
                            "KKKKKKKyyK..", "KyyyyyyyyyK.", "KKKKKKKyyK..", "......KyK...", "......KK....",
                            "......K.....", "............"};

}  // namespace

// =============================================================================================
// TBitBtn

DEFINE_CLASS(TBitBtn, TButton,
    b.Object("Glyph", [](const TBitBtn& c) { return const_cast<TPicture*>(&c.Glyph()); })
     .Stored([](const TBitBtn& c) { return c.Kind() == bkCustom; })
     .Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1)
     .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom)
     .Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, blGlyphLeft)
     .Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1).Maximum(kMaxWindowSize)
     .Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4).Maximum(kMaxWindowSize))

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
    // A change to the glyph picture repaints the button.
    FGlyph.Picture().OnChange = [this] { Invalidate(); };
}

void TBitBtn::SetNumGlyphs(int n) {
    // Counts are compared after clamping, so a request that clamps to the current count causes no
    // repaint.
    const int before = FGlyph.NumGlyphs();
    FGlyph.SetNumGlyphs(n);
    if (FGlyph.NumGlyphs() != before) Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    if (kind == FKind) return;
    FKind = kind;
    // While the component is loading, only the kind is recorded, so caption, modal result, default
    // and cancel keep the values streamed for them. Choosing bkCustom keeps whatever caption and
    // result were already set.
    if (kind != bkCustom && !ComponentState().Contains(csLoading)) {
        // Indexed by the kind's value; this table, the captions in KindCaption and the glyph table
        // in KindGlyph (offset by one) must follow the same kind order.
        static constexpr TModalResult results[] = {mrNone, mrOk,    mrCancel, mrNone,   mrYes, mrNo,
                                                   mrNone, mrAbort, mrRetry,  mrIgnore, mrAll};
        SetCaption(KindCaption(kind));
        SetModalResult(results[static_cast<int>(kind)]);
        // OK and Yes become the default button, while Cancel and No become the cancel button.
        SetDefault(kind == bkOK || kind == bkYes);
        SetCancel(kind == bkCancel || kind == bkNo);
    }
    // The glyph streamed under "Glyph" is stored only for bkCustom, so a stock kind always
    // repaints with its own picture.
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    if (layout == FLayout) return;
    FLayout = layout;
    Invalidate();
}

void TBitBtn::SetMargin(int margin) {
    // Clamped to -1..kMaxWindowSize, where -1 asks LayoutButtonContent to compute the margin.
    margin = std::clamp(margin, -1, kMaxWindowSize);
    if (margin == FMargin) return;
    FMargin = margin;
    Invalidate();
}

void TBitBtn::SetSpacing(int spacing) {
    // The same range as the margin, with -1 meaning automatic spacing.
    spacing = std::clamp(spacing, -1, kMaxWindowSize);
    if (spacing == FSpacing) return;
    FSpacing = spacing;
    Invalidate();
}

void TBitBtn::Click() {
    // A Close button closes its form only when nothing else handles the click. Either way it
    // returns without the inherited click, so nothing at all happens when Form() is null.
    if (FKind == bkClose && !OnClick && !Action()) {
        if (TCustomForm* form = Form()) form->Close();
        return;
    }
    TButton::Click();
}

WideString TBitBtn::KindCaption(TBitBtnKind kind) {
    // Indexed by the kind's value; bkCustom maps to an empty caption.
    static const char16_t* const captions[] = {u"",       u"&OK",   u"Cancel", u"&Help",   u"&Yes", u"&No",
                                               u"&Close", u"Abort", u"&Retry", u"&Ignore", u"&All"};
    return captions[static_cast<int>(kind)];
}

const TBitmap& TBitBtn::KindGlyph(TBitBtnKind kind) {
    // Both arrays are function statics built on the first call, so the references returned stay
    // valid for the life of the program.
    static const TBitmap none;
    static const TBitmap glyphs[] = {GlyphFromRows(kCheck), GlyphFromRows(kCross), GlyphFromRows(kHelp),
                                     GlyphFromRows(kCheck), GlyphFromRows(kNo),    GlyphFromRows(kClose),
                                     GlyphFromRows(kAbort), GlyphFromRows(kRetry), GlyphFromRows(kIgnore),
                                     GlyphFromRows(kAll)};
    // Slot 0 of the kind order is bkCustom, so the glyph table starts one kind later and is read
    // at kind - 1. OK and Yes share the same picture.
    return kind == bkCustom ? none : glyphs[static_cast<int>(kind) - 1];
}

void TBitBtn::Paint() {
    TCanvas& c = PaintCanvas();
    const TStyle& style = CurrentStyle();
    // The same four conditions are recorded twice: as style element states for drawing, and as ods
    // bits passed to DoAddDrawItem.
    const bool enabled = EffectivelyEnabled(), pressed = HeldDown(), focused = Focused();
    TElementStates states;
    if (pressed) states << esPressed;
    if (!enabled) states << esDisabled;
    if (focused) states << esFocused;
    if (Default()) states << esDefault;
    const std::uint32_t itemState = (pressed ? odsSelected : 0) | (enabled ? 0 : odsDisabled) |
                                    (focused ? odsFocus : 0) | (Default() ? odsDefault : 0);
    const TRect r = ClientRect();
    style.DrawElement(c, r, seButton, states);

    const WideString caption = StripAccelChars(Caption());
    const TSize text = caption.empty() ? TSize{0, 0} : c.TextExtent(caption);
    const bool stock = FKind != bkCustom;
    const TBitmap& stockGlyph = KindGlyph(FKind);
    int imageIndex = -1;
    // The action's image is used only for a custom button whose own glyph has no cells and for
    // which ShowsActionImage() holds. A stock kind never shows it.
    const TCustomImageList* images =
        !stock && FGlyph.CellSize().cx == 0 && ShowsActionImage() ? ActionImage(*this, imageIndex) : nullptr;
    // The glyph size follows that same choice, so an absent glyph measures {0, 0} and the caption
    // takes all the room.
    const TSize glyph = stock    ? TSize{stockGlyph.Width(), stockGlyph.Height()}
                        : images ? TSize{images->Width(), images->Height()}
                                 : FGlyph.CellSize();
    const TButtonContent at = LayoutButtonContent(r, glyph, text, FLayout, FMargin, FSpacing);
    // The style decides how far pressed content moves.
    const TPoint shift = style.ContentOffset(states);
    // A bit button never passes bsExclusive, so only the up, down and disabled cells of a custom
    // glyph are used here.
    const TButtonState state = !enabled ? bsDisabled : pressed ? bsDown : bsUp;
    const int gx = at.Glyph.X + shift.X, gy = at.Glyph.Y + shift.Y;
    if (stock)
        TButtonGlyph::DrawImage(c, gx, gy, stockGlyph, state);
    else if (images)
        images->Draw(c, gx, gy, imageIndex, enabled);
    else
        FGlyph.Draw(c, gx, gy, state);
    if (!caption.empty()) {
        // The caption is drawn in exactly its measured extent at the computed position.
        const TRect textRect = Bounds(at.Text.X + shift.X, at.Text.Y + shift.Y, text.cx, text.cy);
        style.DrawAlignedText(c, textRect, caption, {taLeftJustify, tlTop}, enabled);
    }
    // After the caption, which may run under it.
    if (focused) style.DrawFocus(c, style.FocusRect(seButton, r));
    // Runs last, after the whole face is drawn, with the client rectangle and the ods state bits.
    DoAddDrawItem({c, r, itemState});
}

// The body here does nothing with the finished item.
void TBitBtn::DoAddDrawItem(const TDrawItem&) {}

// =============================================================================================
// TSpeedButton

DEFINE_CLASS(TSpeedButton, TGraphicControl,
    b.Publish({"Action", "Align", "Anchors", "Cursor", "Enabled", "Font", "Hint", "ParentFont", "ShowHint", "Visible",
               "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter",
               "OnMouseLeave"});
    b.Property("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption)
     .Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false)
     .Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0)
     .Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false)
     .Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false)
     .Object("Glyph", [](const TSpeedButton& c) { return const_cast<TPicture*>(&c.Glyph()); })
     .Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1)
     .Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout, blGlyphLeft)
     .Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1).Maximum(kMaxWindowSize)
     .Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing, 4).Maximum(kMaxWindowSize))

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    // Sets the default size to 23 × 22.
    SetBounds(0, 0, 23, 22);
    FGlyph.Picture().OnChange = [this] { Invalidate(); };
}

void TSpeedButton::SetCaption(const WideString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    // The accessible name is derived from the caption, so listeners are told of the change.
    AccNotify(TAccEventKind::NameChanged, this);
    Invalidate();
}

WideString TSpeedButton::AccName() const {
    // Falls back from the caption without accelerator marks, to the hint, to the inherited name.
    WideString name = StripAccelChars(FCaption);
    if (name.empty()) name = Hint();
    if (name.empty()) name = TGraphicControl::AccName();
    return name;
}

TAccStates TSpeedButton::AccStates() const {
    TAccStates s = TGraphicControl::AccStates();
    // Only grouped buttons can be down, so only they report as checkable.
    if (FGroupIndex) s << TAccState::Checkable;
    if (FDown) s << TAccState::Checked << TAccState::Pressed;
    // A live press still inside the bounds reports as pressed even when the button is not down.
    if (FDragging && FPressInside) s << TAccState::Pressed;
    return s;
}

bool TSpeedButton::AccDoAction(TAccAction action) {
    // Returns false for any other action, and when the button is disabled or not showing, so the
    // caller knows nothing was done.
    if (action != TAccAction::Press || !EffectivelyEnabled() || !Showing()) return false;
    // As a click of the mouse: a button of a group goes down first.
    if (FGroupIndex) SetDown(!FDown);
    Click();
    return true;
}

void TSpeedButton::SetNumGlyphs(int n) {
    const int before = FGlyph.NumGlyphs();
    FGlyph.SetNumGlyphs(n);
    if (FGlyph.NumGlyphs() != before) Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    if (layout == FLayout) return;
    FLayout = layout;
    Invalidate();
}

void TSpeedButton::SetMargin(int margin) {
    margin = std::clamp(margin, -1, kMaxWindowSize);
    if (margin == FMargin) return;
    FMargin = margin;
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
    spacing = std::clamp(spacing, -1, kMaxWindowSize);
    if (spacing == FSpacing) return;
    FSpacing = spacing;
    Invalidate();
}

void TSpeedButton::SetFlat(bool v) {
    if (v == FFlat) return;
    FFlat = v;
    Invalidate();
}

template <class F>
void TSpeedButton::ForGroup(F&& f) {
    // Reaches only sibling TSpeedButtons under the same parent with the same nonzero group index,
    // never this button itself.
    if (FGroupIndex == 0 || !Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex) f(*other);
    }
}

void TSpeedButton::SetGroupIndex(int index) {
    if (index == FGroupIndex) return;
    FGroupIndex = index;
    // An ungrouped button cannot be down, so leaving every group forces it up.
    if (index == 0 && FDown) {
        FDown = false;
        Invalidate();
    }
    // A down button joining a group puts the group's other down button up.
    if (FDown) ForGroup([](TSpeedButton& other) { other.PutUp(); });
}

// Puts the button up directly, without SetDown's AllowAllUp rule, so a group member can always be
// put up when another goes down.
void TSpeedButton::PutUp() {
    if (!FDown) return;
    FDown = false;
    Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool v) {
    // Copied into every current member so that the whole group shares one setting. The look does
    // not depend on it, so nothing repaints.
    FAllowAllUp = v;
    ForGroup([v](TSpeedButton& other) { other.FAllowAllUp = v; });
}

void TSpeedButton::SetDown(bool v) {
    // Order of the rules: ungrouped buttons are forced up, no change does nothing, and a down
    // button cannot be put up unless AllowAllUp is set. With A down and AllowAllUp false,
    // A.SetDown(false) is ignored, while B.SetDown(true) puts A up.
    if (FGroupIndex == 0) v = false;
    if (v == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = v;
    if (v) ForGroup([](TSpeedButton& other) { other.PutUp(); });
    Invalidate();
    AccNotifyState(this, TAccState::Checked, v);
}

// Disabled wins over everything, a live press inside shows as down, and being down otherwise shows
// as bsExclusive. Dragging outside the bounds therefore shows the resting look again.
TButtonState TSpeedButton::State() const {
    if (!EffectivelyEnabled()) return bsDisabled;
    if (FDragging && FPressInside) return bsDown;
    return FDown ? bsExclusive : bsUp;
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && EffectivelyEnabled()) {
        // Tracking starts only for the left button on an enabled control.
        FDragging = FPressInside = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    if (FDragging) {
        // Repaints only when the pointer crosses the edge, not on every move.
        const bool inside = ClientRect().Contains({x, y});
        if (inside != FPressInside) {
            FPressInside = inside;
            Invalidate();
        }
    }
    TGraphicControl::MouseMove(shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Worked out before the tracking flags are cleared, so the toggle still knows whether a press
    // was under way and the release came inside the bounds.
    const bool click = button == mbLeft && FDragging && ClientRect().Contains({x, y});
    if (button == mbLeft && FDragging) {
        FDragging = FPressInside = false;
        Invalidate();
    }
    // The click itself follows from the input routing, after the release.
    if (click && FGroupIndex != 0) SetDown(!FDown);
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::MouseEnter() {
    // The hot state feeds Paint, but only flat buttons repaint on entering or leaving.
    FMouseInControl = true;
    if (FFlat) Invalidate();
    TGraphicControl::MouseEnter();
}

void TSpeedButton::MouseLeave() {
    FMouseInControl = false;
    if (FFlat) Invalidate();
    TGraphicControl::MouseLeave();
}

void TSpeedButton::EnabledChanged() {
    // Disabling cancels a press in progress, so the button is not left drawn down and a later
    // release does not toggle it.
    if (!Enabled()) FDragging = FPressInside = false;
    TGraphicControl::EnabledChanged();
}

void TSpeedButton::ActionChange(TObject* sender, bool checkDefaults) {
    // When checkDefaults is true, only values still at their defaults are filled in: the caption
    // only if it is empty, and Down only if the button is up. Down follows the action's Checked
    // state only for grouped buttons.
    TGraphicControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
    if (FGroupIndex != 0 && (!checkDefaults || !FDown)) SetDown(action->Checked());
}

void TSpeedButton::Paint() {
    TCanvas& c = Canvas();
    const TStyle& style = CurrentStyle();
    const TButtonState state = State();
    TElementStates states;
    if (state == bsDisabled) states << esDisabled;
    if (state == bsDown) states << esPressed;
    if (FDown) states << esChecked;
    // The hot state is shown only while the button is enabled.
    if (FMouseInControl && state != bsDisabled) states << esHot;
    const TRect r = ClientRect();
    style.DrawElement(c, r, FFlat ? seFlatButton : seSpeedButton, states);

    const WideString caption = StripAccelChars(FCaption);
    const TSize text = caption.empty() ? TSize{0, 0} : c.TextExtent(caption);
    int imageIndex = -1;
    const TCustomImageList* images =
        FGlyph.CellSize().cx == 0 && ShowsActionImage() ? ActionImage(*this, imageIndex) : nullptr;
    const TSize glyph = images ? TSize{images->Width(), images->Height()} : FGlyph.CellSize();
    const TButtonContent at = LayoutButtonContent(r, glyph, text, FLayout, FMargin, FSpacing);
    // Down either way, the content sinks with the face.
    const TPoint shift =
        style.ContentOffset(state == bsDown || state == bsExclusive ? TElementStates{esPressed} : TElementStates{});
    if (images)
        images->Draw(c, at.Glyph.X + shift.X, at.Glyph.Y + shift.Y, imageIndex, state != bsDisabled);
    else
        FGlyph.Draw(c, at.Glyph.X + shift.X, at.Glyph.Y + shift.Y, state);
    if (!caption.empty()) {
        const TRect textRect = Bounds(at.Text.X + shift.X, at.Text.Y + shift.Y, text.cx, text.cy);
        style.DrawAlignedText(c, textRect, caption, {taLeftJustify, tlTop}, state != bsDisabled);
    }
}

namespace buttons {
// Registers both classes' descriptors in one call to RegisterClasses.
void Register() { RegisterClasses({&TBitBtn::StaticClass(), &TSpeedButton::StaticClass()}); }
}  // namespace buttons

}  // namespace korvane
