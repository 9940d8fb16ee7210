// Labels and static texts: alignment, layout, wrapping, fonts, transparency, narrow and wide text.
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"

namespace {

using namespace layout;

// The step from one column's left edge to the next is kColumn = 166 + 8 = 174, so column i starts
// at kControlX + i * 174, and two columns with their gap span 2 * 166 + 8 = 340 pixels.
constexpr int kBoxWidth = 166;
constexpr int kBoxGap = 8;
constexpr int kColumn = kBoxWidth + kBoxGap;

// Used twice below, once as a wide caption and once narrowed by WideToAnsi for the "Wide as
// narrow" row, so the two rows can be compared.
const WideString kGreekCyrillic = u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1, "
                                  u"\u0437\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439\u0442\u0435, 20 \u20AC";

// Build lays the page out from top to bottom. LanguageChanged refills the closing message, and
// Echo keeps the live row in step with the edit.
class TLabelsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Labels and texts"; }
    WideString Hint() const override {
        return u"Type into the edit at the bottom: the auto-sized label and the word-wrapped static text follow. "
               u"Switch the language to see the utility's closing message wrap in French.";
    }

    // y is the top of the current row; each section adds its own height plus a gap before the next
    // caption. Build ends by calling LanguageChanged, so FClosing must already exist by then.
    void Build(TPageBuilder& b, const TUtilityTexts& texts) override {
        b.Heading(kMargin, u"Label (TLabel)");
        int y = kMargin + 24;
        b.RowCaption(y, u"Alignment");
        const TAlignment alignments[] = {taLeftJustify, taCenter, taRightJustify};
        const char16_t* alignNames[] = {u"Left", u"Centre", u"Right"};
        // Entry i of alignments goes with entry i of alignNames; the layout stays at tlCenter, so
        // in this row only the horizontal position changes.
        for (int i = 0; i < 3; ++i) {
            TLabel* box = Box(b, kControlX + i * kColumn, y, kBoxWidth, kEditHeight, alignNames[i]);
            box->SetAlignment(alignments[i]);
            box->SetLayout(tlCenter);
        }

        y += kRow;
        b.RowCaption(y, u"Layout");
        const TTextLayout layouts[] = {tlTop, tlCenter, tlBottom};
        const char16_t* layoutNames[] = {u"Top", u"Centre", u"Bottom"};
        for (int i = 0; i < 3; ++i) {
            // These boxes are 40 pixels tall to give the text room to move up and down; the
            // alignment stays centred, so in this row only the layout changes.
            TLabel* box = Box(b, kControlX + i * kColumn, y, kBoxWidth, 40, layoutNames[i]);
            box->SetAlignment(taCenter);
            box->SetLayout(layouts[i]);
        }

        // The layout row was 40 pixels tall, and 8 more pixels leave a gap before the next row.
        y += 40 + 8;
        b.RowCaption(y, u"Wrapping, sizing");
        // The box is 340 pixels wide and spans two columns. Its height of 30 leaves room for the
        // wrapped lines.
        TLabel* wrap = Box(b, kControlX, y, 2 * kBoxWidth + kBoxGap, 30,
                           u"Word wrap breaks this caption at its spaces, so that every line fits the width of the label.");
        wrap->SetWordWrap(true);
        // The label sizes itself, and its info-background colour shows how closely its box fits
        // the caption.
        TLabel* fit = b.Text(kControlX + 2 * kColumn, y + 4, u"Auto size: the box fits the text");
        fit->SetColor(clInfoBk);

        y += 30 + 8;
        b.RowCaption(y, u"States");
        // A & before a letter marks an accelerator. The third label turns ShowAccelChar off, so
        // its & is drawn as a plain character.
        b.Text(kControlX, y + 4, u"&Disabled label")->SetEnabled(false);
        b.Text(kControlX + kColumn, y + 4, u"&Accelerator hidden");
        TLabel* literal = b.Text(kControlX + 2 * kColumn, y + 4, u"&Accelerator shown");
        literal->SetShowAccelChar(false);

        y += 24;
        b.RowCaption(y, u"Fonts");
        TLabel* bold = b.Text(kControlX, y + 4, u"Bold");
        bold->Font().SetStyle({fsBold});
        TLabel* italic = b.Text(kControlX + 60, y + 4, u"Italic");
        italic->Font().SetStyle({fsItalic});
        TLabel* underline = b.Text(kControlX + 120, y + 4, u"Underlined");
        underline->Font().SetStyle({fsUnderline});
        // This label is placed 1 pixel below y instead of 4, because its taller font starts it
        // higher in the same row.
        TLabel* large = b.Text(kControlX + 210, y + 1, u"16 pixels");
        large->Font().SetHeight(-16);
        TLabel* mono = b.Text(kControlX + 300, y + 4, u"Courier");
        mono->Font().SetName("Courier");
        TLabel* red = b.Text(kControlX + 370, y + 4, u"Red");
        red->Font().SetColor(clRed);

        y += 26;
        b.RowCaption(y + 3, u"Transparency");
        // The band is 3 * 166 + 2 * 8 = 514 pixels wide, as wide as the three box columns. The two
        // labels on it take the band as their parent, so their positions (8, 7) and (250, 7) count
        // from the band's own corner.
        auto* band = b.Add<TPanel>(kControlX, y, 3 * kBoxWidth + 2 * kBoxGap, 28);
        band->SetBevelOuter(bvNone);
        band->SetColor(RGB(0x3C, 0x6E, 0xA0));
        TLabel* clear = b.Text(8, 7, u"Transparent: the panel shows through", band);
        // Only the transparent label lets the band's colour show behind its text; the opaque one
        // fills its box with clWindow.
        clear->SetTransparent(true);
        clear->Font().SetColor(clWhite);
        TLabel* opaque = b.Text(250, 7, u"Opaque: fills its own box", band);
        opaque->SetColor(clWindow);

        y += 28 + kSectionGap;
        b.Heading(y, u"Static text (TStaticText)");
        y += 24;
        b.RowCaption(y - 4, u"Narrow text");
        // The static text is created with zero size. The "Wide as narrow" row reads its Width to
        // place a note, so that row relies on the static text sizing itself to its caption.
        auto* narrow = b.Add<TStaticText>(kControlX, y, 0, 0);
        // Utf8ToAnsi turns the UTF-8 bytes into narrow text in the system code page, because
        // SetCaption takes narrow text.
        narrow->SetCaption(Utf8ToAnsi("Caf\xC3\xA9, d\xC3\xA9j\xC3\xA0 pr\xC3\xAAt : \xC3\xA9t\xC3\xA9 2026, in the system code page"));
        y += 22;
        b.RowCaption(y - 4, u"Wide text");
        b.Add<TStaticText>(kControlX, y, 0, 0)->SetWideCaption(kGreekCyrillic);
        y += 22;
        b.RowCaption(y - 4, u"Wide as narrow");
        auto* lossy = b.Add<TStaticText>(kControlX, y, 0, 0);
        // WideToAnsi narrows the wide string. Any character the code page lacks comes out as "?",
        // as the note next to it explains.
        lossy->SetCaption(WideToAnsi(kGreekCyrillic));
        // The note is placed 12 pixels past the static text's right edge, worked out from Left() +
        // Width(). This must come after SetCaption, or the width would be wrong.
        b.Text(lossy->Left() + lossy->Width() + 12, y, u"(what the code page cannot hold becomes \"?\")");
        y += 22;
        b.RowCaption(y - 4, u"Right, disabled");
        auto* right = b.Add<TStaticText>(kControlX, y, 2 * kBoxWidth + kBoxGap, 16);
        // AutoSize is turned off so that the box keeps its 340 x 16 size, leaving room for the
        // right alignment to show.
        right->SetAutoSize(false);
        right->SetAlignment(taRightJustify);
        right->SetWideCaption(u"Aligned right, and disabled");
        right->SetEnabled(false);

        y += 26;
        b.RowCaption(y - 4, u"Closing message");
        // As the utility shows it: same font, same box.
        FClosing = b.Add<TStaticText>(kControlX, y, 324, 46);
        // AutoSize is off, so the message wraps inside the fixed 324 x 46 box and the box does not
        // grow. The caption is set in LanguageChanged.
        FClosing->SetAutoSize(false);
        FClosing->Font().SetName("Microsoft Sans Serif");
        FClosing->Font().SetStyle({fsBold});
        b.Text(kControlX + 336, y, u"the utility's last words,")->SetEnabled(true);
        b.Text(kControlX + 336, y + 14, u"324 x 46 as in its window");

        y += 46 + kSectionGap;
        b.Heading(y, u"Live");
        y += 24;
        FInput = b.Add<TWideEdit>(kControlX, y, 2 * kBoxWidth + kBoxGap, kEditHeight);
        b.RowCaption(y, u"Your text")->SetFocusControl(FInput);
        FWidth = b.Live(kControlX + 2 * kColumn, y, kBoxWidth);
        y += kRow;
        // The echo label starts with an empty caption and sizes itself. Echo reports its width
        // after each change.
        FEcho = b.Text(kControlX, y, WideString());
        FEcho->SetColor(clInfoBk);
        // This box is fixed at 166 x 30 with AutoSize off, so typed text wraps inside it.
        FWrapped = b.Add<TStaticText>(kControlX + 2 * kColumn, y, kBoxWidth, 30);
        FWrapped->SetAutoSize(false);
        // The handler is attached before the first SetText, so any change notice raised by setting
        // the text already reaches Echo.
        FInput->OnChange = TNotifyEvent([this](TObject*) { Echo(); });
        FInput->SetText(u"Edit me");

        LanguageChanged(texts);
    }

    TWinControl* Shown() override { return FInput; }

    // This reads element 3 of texts.steps, so the texts must hold at least four steps. FClosing
    // must already exist, and it does once Build has run.
    void LanguageChanged(const TUtilityTexts& texts) override { FClosing->SetWideCaption(texts.steps[3]); }

private:
    // A label that shows its own box, so that alignment and layout can be seen.
    TLabel* Box(TPageBuilder& b, int x, int y, int width, int height, const WideString& text) {
        // b.Text makes a label that sizes itself. AutoSize is switched off before SetBounds so
        // that the given width and height stay, and the clWindow fill makes the box's edges
        // visible.
        TLabel* label = b.Text(x, y, text);
        label->SetAutoSize(false);
        label->SetBounds(x, y, width, height);
        label->SetColor(clWindow);
        return label;
    }

    // Echo copies the edit's text into both the label and the static text. FEcho->Width() is read
    // after SetCaption, so FWidth reports the width that auto size gave the new text.
    void Echo() {
        FEcho->SetCaption(FInput->Text());
        FWrapped->SetWideCaption(FInput->Text());
        FWidth->SetCaption(u"the label is " + IntToWide(FEcho->Width()) + u" pixels wide");
    }

    // These stay null until Build runs, and LanguageChanged and Echo use them without checking.
    TStaticText* FClosing = nullptr;
    TWideEdit* FInput = nullptr;
    TLabel* FEcho = nullptr;
    TLabel* FWidth = nullptr;
    TStaticText* FWrapped = nullptr;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeLabelsPage() { return std::make_unique<TLabelsPage>(); }
