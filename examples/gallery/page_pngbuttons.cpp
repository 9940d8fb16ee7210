// PNG buttons: the library's push and tool buttons with pictures of soft alpha, in their sizes and
// states, flat and raised, grouped and all-up, and taking their pictures from actions.
#include "components/buttons/Zrbutton.h"
#include "components/buttons/Zrimagelist.h"
#include "components/buttons/Zrspeedbutton.h"
#include "components/labels/Zractionlist.h"
#include "examples/gallery/icons.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"

namespace {

using namespace layout;

// Horizontal space between neighbouring buttons in a row, and the space left below a row's line of
// explanatory text.
constexpr int kGap = 8;
constexpr int kTool = 25;  // a tool button's side

// Draws the gallery icon at the given pixel size into a new PNG picture. Every caller here passes
// only the raw pointer, within the same statement, so the picture is destroyed when that statement
// ends.
std::unique_ptr<TPngPicture> IconPicture(TGalleryIcon icon, int size) {
    auto png = std::make_unique<TPngPicture>();
    png->SetBitmap(DrawGalleryIcon(icon, size));
    return png;
}

// Build lays out three sections from top to bottom, carrying a running y. The fields keep the
// controls that the click handlers and the Show methods read later, so they must be set before any
// handler can fire.
class TPngButtonsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"PNG buttons"; }
    WideString Hint() const override {
        return u"Pictures with soft edges on push and tool buttons. Hover the flat ones, pick an alignment, "
               u"toggle bold and italic, and switch the actions off to see the disabled looks follow.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        int y = kMargin;
        b.Heading(y, u"Glyph push button (TZRButton)");
        y += 24;
        // The library's usual sizes: text only, picture and caption, picture only (a caption of one
        // blank), with 16- and 24-pixel pictures.
        struct Sample {
            const char16_t* caption;
            int width, height;
            TGalleryIcon icon;
            int size;  // 0: no picture
        };
        int x = kControlX;
        // Each entry is caption, width, height, icon and picture size. A size of 0 means the entry
        // gets no picture even though it names an icon.
        for (Sample s : {Sample{u"OK", 100, 30, TGalleryIcon::giOk, 16}, Sample{u"Open", 65, 25, TGalleryIcon::giOpen, 16},
                         Sample{u" ", 27, 25, TGalleryIcon::giSave, 16}, Sample{u" ", 27, 22, TGalleryIcon::giCancel, 16},
                         Sample{u"Save", 100, 30, TGalleryIcon::giSave, 24}, Sample{u" ", 30, 30, TGalleryIcon::giOpen, 24},
                         Sample{u"Text only", 75, 25, TGalleryIcon::giOk, 0}}) {
            // For size 0 an empty optional is passed, so Push skips SetPngImage. For example,
            // "Text only" names giOk but is drawn with text alone.
            Push(b, x, y, s.width, s.height, s.caption, s.size ? s.icon : std::optional<TGalleryIcon>{}, s.size);
            // Buttons sit side by side: the 100-wide "OK" at kControlX puts "Open" at kControlX +
            // 108.
            x += s.width + kGap;
        }
        // The height of 30 lines the row caption up with the tallest buttons in the row.
        b.RowCaption(y, u"Sizes", nullptr, 30);
        y += 30 + 4;
        b.Text(kControlX, y, u"100 x 30, 65 x 25, 27 x 25, 27 x 22: 16-pixel pictures; 100 x 30, 30 x 30: 24-pixel; text only.");
        y += 16 + kGap;

        x = kControlX;
        Push(b, x, y, 100, 30, u"Normal", TGalleryIcon::giOk, 16);
        // The x += inside the argument list moves each state button 108 pixels right of the one
        // before it.
        FPressed = Push(b, x += 100 + kGap, y, 100, 30, u"Pressed", TGalleryIcon::giOk, 16);
        FFocused = Push(b, x += 100 + kGap, y, 100, 30, u"Focused", TGalleryIcon::giOk, 16);
        Push(b, x += 100 + kGap, y, 100, 30, u"Default", TGalleryIcon::giOk, 16)->SetDefault(true);
        b.RowCaption(y, u"States", nullptr, 30);
        // Held down for good: a click releases it, and its release presses it again.
        FPressed->OnMouseUp = TMouseEvent([this](TObject*, TMouseButton, TShiftState, int, int) { HoldDown(); });
        // Presses the button once while building, because the handler above runs only after a
        // mouse-up.
        HoldDown();
        y += 30 + kGap;

        x = kControlX;
        struct Disabled {
            const char16_t* caption;
            TPngOptions options;
        };
        // All four buttons get the same 24-pixel save picture and differ only in their PNG options
        // (blend, grey, both, none), so the disabled looks can be compared directly.
        for (Disabled d : {Disabled{u"Blend", {pngBlendWhenDisabled}}, Disabled{u"Grey", {pngGrayWhenDisabled}},
                           Disabled{u"Both", {pngBlendWhenDisabled, pngGrayWhenDisabled}}, Disabled{u"None", {}}}) {
            TZRButton* button = Push(b, x, y, 100, 30, d.caption, TGalleryIcon::giSave, 24);
            // The options are set before the button is disabled.
            button->SetPngOptions(d.options);
            button->SetEnabled(false);
            x += 100 + kGap;
        }
        b.RowCaption(y, u"Disabled", nullptr, 30);
        y += 30 + kSectionGap;

        b.Heading(y, u"Speed button (TZRSpeedButton)");
        y += 24;
        x = kControlX;
        const TGalleryIcon aligns[] = {TGalleryIcon::giAlignLeft, TGalleryIcon::giAlignCenter, TGalleryIcon::giAlignRight};
        const char16_t* alignNames[] = {u"left", u"centre", u"right"};
        // The three flat alignment tools share group 1, so pressing one releases the others. The
        // left one starts down, which matches FAlign's starting value of "left".
        for (int i = 0; i < 3; ++i) {
            TZRSpeedButton* tool = Tool(b, x, y, aligns[i], 16, true);
            tool->SetGroupIndex(1);
            tool->SetHint(alignNames[i]);
            if (i == 0) tool->SetDown(true);
            // The handler captures the name pointer by value, so each tool records its own
            // alignment and then rewrites the Chosen line.
            tool->OnClick = TNotifyEvent([this, name = alignNames[i]](TObject*) {
                FAlign = name;
                ShowTools();
            });
            x += kTool;
        }
        x += kGap;
        Tool(b, x, y, TGalleryIcon::giPrevious, 16, true);
        Tool(b, x += kTool, y, TGalleryIcon::giNext, 16, true);
        // The extra kGap puts space between the plain pair and the disabled tool.
        TZRSpeedButton* flatOff = Tool(b, x += kTool + kGap, y, TGalleryIcon::giNext, 16, true);
        flatOff->SetPngOptions({pngBlendWhenDisabled, pngGrayWhenDisabled});
        flatOff->SetEnabled(false);
        b.Text(x + kTool + kGap, y + 6, u"flat: exclusive group, plain, disabled");
        b.RowCaption(y, u"Flat");
        y += kTool + kGap;

        x = kControlX;
        const TGalleryIcon styles[] = {TGalleryIcon::giBold, TGalleryIcon::giItalic};
        // Bold and italic each get a group of their own (2 and 3) with AllowAllUp, so each toggles
        // on its own.
        for (int i = 0; i < 2; ++i) {
            // Each its own group that may be all up: a toggle.
            TZRSpeedButton* tool = Tool(b, x, y, styles[i], 16, false);
            tool->SetGroupIndex(2 + i);
            tool->SetAllowAllUp(true);
            // Kept so that ShowTools can read each tool's Down state.
            FStyles[i] = tool;
            tool->OnClick = TNotifyEvent([this](TObject*) { ShowTools(); });
            x += kTool + 2;
        }
        x += kGap;
        // The three tools share group 4 with AllowAllUp. They have no click handler, so they never
        // change the Chosen line.
        for (int i = 0; i < 3; ++i) {
            // One group that may be all up.
            TZRSpeedButton* tool = Tool(b, x, y, aligns[i], 16, false);
            tool->SetGroupIndex(4);
            tool->SetAllowAllUp(true);
            x += kTool + 2;
        }
        x += kGap;
        // This button is 30 tall and sits 2 pixels above y, so it is centred on the row of
        // 25-pixel tools.
        TZRSpeedButton* next = b.Add<TZRSpeedButton>(x, y - 2, 90, 30);
        next->SetCaption(u"Next");
        next->SetPngImage(IconPicture(TGalleryIcon::giNext, 24).get());
        x += 90 + kGap;
        // A 24-pixel picture makes Tool build a 30 x 30 button instead of a kTool square.
        TZRSpeedButton* off = Tool(b, x, y, TGalleryIcon::giSave, 24, false);
        off->SetEnabled(false);
        b.RowCaption(y, u"Raised");
        y += kTool + kGap + 4;
        b.RowCaption(y - 4, u"Chosen");
        // The label must exist before ShowTools runs. ShowTools also reads FStyles, which is why
        // this comes after the tools are built.
        FTools = b.Live(kControlX, y - 4, 500);
        ShowTools();
        y += 22 + kSectionGap - 4;

        b.Heading(y, u"Pictures from actions (TZRActionList, TZRImageList)");
        y += 24;
        // Pictures are added in the order open, save, bold, so action i's image index i (set
        // below) picks the matching picture.
        auto* images = b.Component<TZRImageList>();
        const TGalleryIcon listed[] = {TGalleryIcon::giOpen, TGalleryIcon::giSave, TGalleryIcon::giBold};
        for (TGalleryIcon icon : listed) images->AddPng(*IconPicture(icon, 16));
        auto* actions = b.Component<TZRActionList>();
        actions->SetImages(images);
        const char16_t* captions[] = {u"Open", u"Save", u"Bold"};
        for (int i = 0; i < 3; ++i) {
            auto* action = b.Component<TAction>();
            action->SetActionList(actions);
            action->SetCaption(captions[i]);
            action->SetHint(captions[i]);
            action->SetImageIndex(i);
            // Captures i by value. Each run of action i bumps its own counter and rewrites the
            // Runs line.
            action->OnExecute = TNotifyEvent([this, i](TObject*) {
                FActionRuns[i]++;
                ShowActions();
            });
            FActions[i] = action;
        }
        // Bold starts checked, so the Runs line first reads "(bold on)".
        FActions[2]->SetChecked(true);
        x = kControlX;
        b.Add<TZRButton>(x, y, 100, 30)->SetAction(FActions[0]);
        // The action's caption replaces the button's, so a picture-only button needs an action
        // without one: the hint carries the words.
        FActions[1]->SetCaption(u" ");
        FActions[1]->SetHint(u"Save");
        b.Add<TZRButton>(x += 100 + kGap, y, 27, 25)->SetAction(FActions[1]);
        // A flat toggle in group 5 with AllowAllUp. Its caption is hidden, so it shows only the
        // action's picture.
        auto* bold = b.Add<TZRSpeedButton>(x += 27 + kGap, y, kTool, kTool);
        bold->SetFlat(true);
        bold->SetGroupIndex(5);
        bold->SetAllowAllUp(true);
        bold->SetShowActionCaption(false);
        bold->SetAction(FActions[2]);
        // Copies the button's Down state into the action's checked flag before executing it, so
        // the "(bold on/off)" text follows the button.
        bold->OnClick = TNotifyEvent([this, bold](TObject*) {
            FActions[2]->SetChecked(bold->Down());
            FActions[2]->Execute();
        });
        auto* raisedOpen = b.Add<TZRSpeedButton>(x += kTool + kGap, y, 80, 30);
        raisedOpen->SetAction(FActions[0]);
        // The state of all three actions is read from action 0 alone. The handler always switches
        // them together, so they never disagree.
        TButton* toggle = b.Button(x += 80 + kGap, y + 2, u"Disable actions", 110);
        toggle->OnClick = TNotifyEvent([this, toggle](TObject*) {
            const bool enable = !FActions[0]->Enabled();
            for (TAction* a : FActions) a->SetEnabled(enable);
            toggle->SetCaption(enable ? u"Disable actions" : u"Enable actions");
        });
        b.RowCaption(y, u"Actions", nullptr, 30);
        y += 30 + kGap;
        b.RowCaption(y - 4, u"Runs");
        // Created before ShowActions, which writes into it.
        FRuns = b.Live(kControlX, y - 4, 500);
        ShowActions();
    }

    // Returns the button captioned "Focused". It stays null until Build has run.
    TWinControl* Shown() override { return FFocused; }

private:
    // Adds a push button with a caption. It gets a picture only when icon holds a value.
    TZRButton* Push(TPageBuilder& b, int x, int y, int w, int h, const WideString& caption,
                    std::optional<TGalleryIcon> icon, int size) {
        auto* button = b.Add<TZRButton>(x, y, w, h);
        button->SetCaption(caption);
        if (icon) button->SetPngImage(IconPicture(*icon, size).get());
        return button;
    }
    // 24-pixel pictures get a 30 x 30 button and smaller ones a kTool square. Flat selects the
    // hover-only look.
    TZRSpeedButton* Tool(TPageBuilder& b, int x, int y, TGalleryIcon icon, int size, bool flat) {
        auto* tool = b.Add<TZRSpeedButton>(x, y, size == 24 ? 30 : kTool, size == 24 ? 30 : kTool);
        tool->SetPngImage(IconPicture(icon, size).get());
        tool->SetFlat(flat);
        return tool;
    }
    // The framework has no property for the pressed look: the button is told the mouse went down on
    // it, as the input routing would.
    void HoldDown() { FPressed->MouseDown(mbLeft, {ssLeft}, 1, 1); }

    // Just after building, this reads "alignment left, bold off, italic off".
    void ShowTools() {
        FTools->SetCaption(u"alignment " + FAlign + u", bold " + (FStyles[0]->Down() ? u"on" : u"off") + u", italic " +
                           (FStyles[1]->Down() ? u"on" : u"off"));
    }
    // Just after building, this reads "Open 0, Save 0, Bold 0 (bold on)" because of the SetChecked
    // at build time.
    void ShowActions() {
        FRuns->SetCaption(u"Open " + IntToWide(FActionRuns[0]) + u", Save " + IntToWide(FActionRuns[1]) + u", Bold " +
                          IntToWide(FActionRuns[2]) + (FActions[2]->Checked() ? u" (bold on)" : u" (bold off)"));
    }

    TZRButton* FPressed = nullptr;
    TZRButton* FFocused = nullptr;
    TZRSpeedButton* FStyles[2] = {};
    TLabel* FTools = nullptr;
    TLabel* FRuns = nullptr;
    // Starts as "left" to match the tool pressed at build time. After that it changes only in the
    // alignment tools' click handlers.
    WideString FAlign = u"left";
    TAction* FActions[3] = {};
    // Run counts per action, indexed like FActions and starting at zero.
    int FActionRuns[3] = {};
};

}  // namespace

// Factory the gallery uses to create this page.
std::unique_ptr<TGalleryPage> MakePngButtonsPage() { return std::make_unique<TPngButtonsPage>(); }
