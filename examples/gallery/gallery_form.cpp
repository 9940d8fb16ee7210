/*
 * Builds the gallery window: a sidebar of three choice columns (pages, colour schemes, utility
 * languages), key help, a line of what a screen reader says, a rule, and one hidden panel per
 * page, of which ShowPage shows one. The constructor's order matters: the frame makes the switcher
 * that the pages add their buttons to, and the switches are placed under the switcher's Bottom,
 * which the page count decides. Each language's texts are loaded once into a cache that
 * SetLanguage copies from and hands to every page. Accessibility events keep FSpokenNode on the
 * focused node and clear it when that node is destroyed.
 */
#include "examples/gallery/gallery_form.h"

#include <algorithm>
#include <string>

#include "framework/core/color_schemes.h"
#include "framework/core/strings.h"

namespace {

// The frame around the pages: a sidebar at the left, a rule, then the page with its title and hint.
constexpr int kSidebarX = 12;
constexpr int kSidebarWidth = 152;
constexpr int kRuleX = 176;
constexpr int kPageX = 182;
constexpr int kTitleY = 12;
constexpr int kHintY = 38;
constexpr int kPageY = 70;
// Just wide and tall enough for the page panel at (kPageX, kPageY); BuildSwitches may make the
// window taller.
constexpr int kClientWidth = kPageX + layout::kPageWidth;
constexpr int kClientHeight = kPageY + layout::kPageHeight;

const WideString kGalleryName = u"Korvane gallery";

// Digit shortcuts exist for the first pages only.
constexpr int kNumberedPages = 9;

// The label is owned and parented by the form; only the frame's headings ask for bold.
TLabel* FrameLabel(TGalleryForm& form, int x, int y, const WideString& text, bool bold = false) {
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetLeft(x);
    label->SetTop(y);
    label->SetCaption(text);
    if (bold) label->Font().SetStyle({fsBold});
    return label;
}

}  // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
    SetCaption(kGalleryName);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetClientSize(kClientWidth, kClientHeight);
    FLanguageIds = {kEnglish, kFrench};
    // Every language in FLanguageIds is loaded here, once; SetLanguage only picks from this cache.
    for (LANGID id : FLanguageIds) FTextCache[id] = LoadUtilityTexts(id);
    // map::at throws when InitialLanguage gives a language that was not loaded above.
    FTexts = FTextCache.at(InitialLanguage());
    // Frame, then pages, then switches, then keys: each step uses what the one before it made.
    BuildFrame();
    BuildPages();
    BuildSwitches();
    BuildKeys();
    AddAccListener(this);
    // The scheme in force at start (the desktop's choice, or the one KORVANE_SCHEME pins).
    const auto& names = ColorSchemeNames();
    const auto current = std::find(names.begin(), names.end(), ColorSchemeName());
    // When the scheme in force is not in the list, no scheme button is marked.
    if (current != names.end()) FSchemes->SetCurrent(static_cast<int>(current - names.begin()));
    SetLanguage(FTexts.language);
    // FCurrent is still -1, so ShowPage hides no surface; with no pages it returns at once.
    ShowPage(0);
}

TGalleryForm::~TGalleryForm() {
    // Unregistered first, so the events raised while the controls go no longer reach AccEvent,
    // which touches FSpoken and FSpokenNode.
    RemoveAccListener(this);
    // The controls' handlers point into the pages: the controls go first.
    DestroyComponents();
    SetColorScheme(nullptr);
}

void TGalleryForm::BuildFrame() {
    FrameLabel(*this, kSidebarX, kTitleY + 2, kGalleryName, true)->Font().SetHeight(-13);
    // BuildPages adds one button per page; choosing a button shows the page of the same index.
    FSwitcher = std::make_unique<TChoiceColumn>(*this, *this, kSidebarX, 40, kSidebarWidth);
    FSwitcher->OnChoose = [this](int i) { ShowPage(i); };

    auto* rule = new TPanel(this);
    rule->SetParent(this);
    rule->SetBevelOuter(bvLowered);
    rule->SetBounds(kRuleX, 0, 2, kClientHeight);
    rule->SetAnchors({akLeft, akTop, akBottom});  // down to the bottom when the sidebar makes the window taller

    FTitle = FrameLabel(*this, kPageX + layout::kMargin, kTitleY, WideString(), true);
    FTitle->Font().SetHeight(-16);
    FHint = FrameLabel(*this, kPageX + layout::kMargin, kHintY, WideString());
    FHint->SetAutoSize(false);
    FHint->SetWordWrap(true);
    // Fixed to the page width less both margins and 28 pixels high, so a long hint wraps onto a
    // second line rather than widening the label.
    FHint->SetBounds(FHint->Left(), kHintY, layout::kPageWidth - 2 * layout::kMargin, 28);
}

void TGalleryForm::BuildPages() {
    // Page i, switcher button i and FSurfaces[i] stay in the same order; ShowPage and the keys
    // rely on that.
    FPages = CreateGalleryPages();
    for (std::size_t i = 0; i < FPages.size(); ++i) {
        TGalleryPage& page = *FPages[i];
        FSwitcher->Add(page.Title());
        auto* surface = new TPanel(this);
        surface->SetParent(this);
        surface->SetBevelOuter(bvNone);
        surface->SetBounds(kPageX, kPageY, layout::kPageWidth, layout::kPageHeight);
        surface->SetVisible(false);
        FSurfaces.push_back(surface);
        // The builder places the page's controls on its own surface, using the texts of the
        // initial language.
        TPageBuilder builder(*this, *surface);
        page.Build(builder, FTexts);
    }
}

// Under the page switcher, whose length the pages decide: the two switches and the keys.
void TGalleryForm::BuildSwitches() {
    // With 10 pages the switcher's Bottom is 40 + 10 * 24 = 280, so the "Colours" heading sits at
    // 294 and its column starts at 312.
    int y = FSwitcher->Bottom() + 14;
    FrameLabel(*this, kSidebarX, y, u"Colours", true);
    FSchemes = std::make_unique<TChoiceColumn>(*this, *this, kSidebarX, y + 18, kSidebarWidth);
    // Buttons follow ColorSchemeNames' order, so a button's index is the index SetScheme(int)
    // expects.
    for (std::string_view name : ColorSchemeNames()) FSchemes->Add(Utf8ToWide(std::string(name)));
    FSchemes->OnChoose = [this](int i) { SetScheme(i); };

    y = FSchemes->Bottom() + 14;
    FrameLabel(*this, kSidebarX, y, u"Language of the utility", true);
    FLanguages = std::make_unique<TChoiceColumn>(*this, *this, kSidebarX, y + 18, kSidebarWidth);
    FLanguages->Add(u"English");
    FLanguages->Add(u"Fran\u00E7ais");
    // Button i stands for FLanguageIds[i]; the captions must stay in the order the constructor
    // gives the ids.
    FLanguages->OnChoose = [this](int i) { SetLanguage(FLanguageIds.at(i)); };

    y = FLanguages->Bottom() + 14;
    FrameLabel(*this, kSidebarX, y, u"Keys", true);
    struct Key {
        WideString keys, action;
    };
    // With 12 pages the third line reads "Ctrl+1 … 9"; with 5 pages it reads "Ctrl+1 … 5",
    // matching the shortcuts BuildKeys makes.
    const int numbered = std::min(PageCount(), kNumberedPages);
    for (const Key& k : {Key{u"Ctrl+PgDn", u"next page"}, Key{u"Ctrl+PgUp", u"previous page"},
                         Key{u"Ctrl+1 \u2026 " + IntToWide(numbered), u"page by number"}}) {
        y += 18;
        FrameLabel(*this, kSidebarX, y, k.keys);
        FrameLabel(*this, kSidebarX + 76, y, k.action);
    }
    // What a screen reader hears of the focused control, in two lines at most.
    y += 18 + 14;
    FrameLabel(*this, kSidebarX, y, u"Screen reader says", true);
    FSpoken = FrameLabel(*this, kSidebarX, y + 18, WideString());
    FSpoken->SetAutoSize(false);
    FSpoken->SetWordWrap(true);
    FSpoken->SetBounds(kSidebarX, y + 18, kSidebarWidth, 28);
    // Each page lengthens the switcher: once the sidebar is longer than the page, the window grows to hold it.
    const int bottom = FSpoken->Top() + FSpoken->Height() + kTitleY;
    if (bottom > ClientHeight()) SetClientHeight(bottom);
}

void TGalleryForm::BuildKeys() {
    auto* keys = new TActionList(this);
    auto add = [this, keys](TShortCut shortCut, std::function<void()> run) {
        auto* action = new TAction(this);
        action->SetActionList(keys);
        action->SetShortCut(shortCut);
        action->OnExecute = TNotifyEvent([run](TObject*) { run(); });
    };
    // Wraps around: from the last page, this goes back to page 0.
    add(scCtrl | VK_NEXT, [this] { ShowPage((FCurrent + 1) % PageCount()); });
    // Adding PageCount keeps the left side non-negative, so from page 0 the result is PageCount -
    // 1, the last page.
    add(scCtrl | VK_PRIOR, [this] { ShowPage((FCurrent + PageCount() - 1) % PageCount()); });
    // '1' + i gives the key codes of the digits 1 to 9, which the virtual-key codes share with
    // their characters.
    for (int i = 0; i < std::min(PageCount(), kNumberedPages); ++i) add(scCtrl | ('1' + i), [this, i] { ShowPage(i); });
}

void TGalleryForm::ShowPage(int index) {
    if (index < 0 || index >= PageCount()) return;
    // Only the page that was showing is hidden; showing the same page again leaves its surface
    // visible.
    if (FCurrent >= 0 && FCurrent != index) FSurfaces[FCurrent]->SetVisible(false);
    FCurrent = index;
    TGalleryPage& page = *FPages[index];
    FSurfaces[index]->SetVisible(true);
    FSwitcher->SetCurrent(index);
    FTitle->SetCaption(page.Title());
    FHint->SetCaption(page.Hint());
    SetCaption(kGalleryName + u" - " + page.Title());
    FocusPage();
}

void TGalleryForm::FocusPage() {
    TWinControl* focus = FPages[FCurrent]->Shown();
    // When the page names no control of its own, its switcher button takes the focus.
    SetActiveControl(focus ? focus : &FSwitcher->Button(FCurrent));
}

void TGalleryForm::DoShow() {
    // Nothing takes the focus before the window shows: give it now.
    FocusPage();
    TForm::DoShow();
}

void TGalleryForm::SetScheme(int index) {
    const auto& names = ColorSchemeNames();
    // Out-of-range indices are ignored; otherwise the scheme is installed by name, its button
    // marked and the form repainted.
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    SetColorSchemeByName(names[index]);
    FSchemes->SetCurrent(index);
    Invalidate();
}

bool TGalleryForm::SetScheme(const WideString& name) {
    const auto& names = ColorSchemeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (FindColorScheme(names[i]) == FindColorScheme(WideToUtf8(name))) {
            SetScheme(static_cast<int>(i));
            return true;
        }
    return false;
}

void TGalleryForm::SetLanguage(LANGID language) {
    auto it = FTextCache.find(language);
    // A language that has no cached texts is ignored.
    if (it == FTextCache.end()) return;
    FTexts = it->second;
    auto pos = std::find(FLanguageIds.begin(), FLanguageIds.end(), language);
    FLanguages->SetCurrent(static_cast<int>(pos - FLanguageIds.begin()));
    // Each page receives the new texts and relabels itself.
    for (auto& page : FPages) page->LanguageChanged(FTexts);
}

WideString TGalleryForm::Spoken() const {
    if (!FSpokenNode) return {};
    const WideString name = FSpokenNode->AccName();
    const char* role = AccRoleName(FSpokenNode->AccRole());
    // The role's characters are widened one by one; for role "push button" and name "OK" the
    // result is push button “OK”.
    WideString text(role, role + std::char_traits<char>::length(role));
    if (!name.empty()) text += u" \u201C" + name + u"\u201D";
    return text;
}

void TGalleryForm::ShowSpoken() {
    if (!FSpoken) return;
    // A long name (a status line's) is cut to what two lines of the sidebar hold.
    constexpr std::size_t kMost = 48;
    WideString text = Spoken();
    // A 60-unit text keeps its first 47 units plus the ellipsis; when unit 47 is the first half of
    // a surrogate pair, 46 are kept so the pair is not split.
    if (text.size() > kMost) {
        std::size_t keep = kMost - 1;
        if (text[keep - 1] >= 0xD800 && text[keep - 1] < 0xDC00) --keep;  // no half of a pair
        text = text.substr(0, keep) + u"\u2026";
    }
    FSpoken->SetCaption(text);
}

void TGalleryForm::AccEvent(const TAccEvent& event) {
    switch (event.Kind) {
        case TAccEventKind::Focus:
            FSpokenNode = event.Node;
            ShowSpoken();
            break;
        case TAccEventKind::NameChanged:
            // The own label's renaming is no news; the focused control's is (a combo box's choice).
            if (event.Node == FSpokenNode) ShowSpoken();
            break;
        case TAccEventKind::Destroyed:
            // Forgetting the destroyed node keeps Spoken from reading it; the label keeps the last
            // text it was given.
            if (event.Node == FSpokenNode) FSpokenNode = nullptr;
            break;
        default:
            break;
    }
}

std::vector<TGalleryForm::TTarget> TGalleryForm::Targets() const {
    std::vector<TTarget> targets;
    // Gives the centre of every button, in client coordinates, in the order pages, schemes,
    // languages.
    auto column = [&targets](const char* kind, const TChoiceColumn& c) {
        for (int i = 0; i < c.Count(); ++i) {
            const TButton& b = c.Button(i);
            // The first page button has Left 20, Width 144, Top 40 and Height 21, so its centre is
            // (92, 50).
            targets.push_back({kind, b.Caption(), {b.Left() + b.Width() / 2, b.Top() + b.Height() / 2}});
        }
    };
    column("page", *FSwitcher);
    column("scheme", *FSchemes);
    column("language", *FLanguages);
    return targets;
}
