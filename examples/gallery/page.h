// A page of the gallery: one family of controls, each in its states, with live values.
//
// A page is a unit of its own (page_<family>.cpp) that defines a TGalleryPage and its maker, and
// has one line in page_list.inc. Its controls are owned by the gallery's form, so that the form's
// action lists and menus see them and everything goes when the form goes; the page object only
// points at the ones it updates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "examples/gallery/utility_texts.h"
#include "framework/controls/controls.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

// The grid every page lays its controls on, so that margins and rows line up from page to page.
namespace layout {
constexpr int kMargin = 12;       // inside the page, all round
constexpr int kRow = 28;          // one row of controls
constexpr int kSectionGap = 20;   // from the bottom of a section to the next heading
constexpr int kLabelWidth = 120;  // the column of row captions
constexpr int kControlX = kMargin + kLabelWidth;
constexpr int kEditHeight = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
// The page's own area (the gallery's frame around it holds the title and the hint).
constexpr int kPageWidth = 660;
constexpr int kPageHeight = 600;
}  // namespace layout

// Creates a page's controls: owned by the form, placed on the page's surface (or a container on
// it), in the page's font.
class TPageBuilder {
public:
    TPageBuilder(TComponent& owner, TWinControl& surface) : FOwner(owner), FSurface(surface) {}

    template <class T>
    T* Add(int x, int y, int width, int height, TWinControl* parent = nullptr) {
        T* control = new T(&FOwner);
        control->SetParent(parent ? parent : &FSurface);
        control->SetBounds(x, y, width, height);
        return control;
    }
    // A component that is not a control (action lists, menus): owned by the form.
    template <class T>
    T* Component() {
        return new T(&FOwner);
    }

    // A plain text in the page's font, sized to its text.
    TLabel* Text(int x, int y, const WideString& text, TWinControl* parent = nullptr);
    // The caption in front of a row of controls, on the text line of the control at the row's y,
    // `beside` pixels tall (an edit's 21, a button's 25).
    TLabel* RowCaption(int y, const WideString& text, TWinControl* parent = nullptr, int beside = layout::kEditHeight);
    // A bold section title with a rule under it across the page.
    TLabel* Heading(int y, const WideString& text);
    // A label whose caption the page rewrites as values change.
    TLabel* Live(int x, int y, int width, TWinControl* parent = nullptr);
    TButton* Button(int x, int y, const WideString& caption, int width = layout::kButtonWidth,
                    TWinControl* parent = nullptr);

private:
    TComponent& FOwner;
    TWinControl& FSurface;
};

class TGalleryPage {
public:
    virtual ~TGalleryPage() = default;

    // Shown on the page switcher and in the window title.
    virtual WideString Title() const = 0;
    // One line on what to try here.
    virtual WideString Hint() const = 0;
    // Creates the page's controls; called once, before the page is first shown.
    virtual void Build(TPageBuilder& b, const TUtilityTexts& texts) = 0;
    // The page is now the one shown: the control that takes the keyboard focus, or nullptr.
    virtual TWinControl* Shown() { return nullptr; }
    // The language of the utility's texts changed.
    virtual void LanguageChanged(const TUtilityTexts& texts) { (void)texts; }
    // A page of several sheets shows one at a time: how many, and which.
    virtual int SheetCount() const { return 1; }
    virtual void ShowSheetAt(int index) { (void)index; }
    // What a second picture of the page shows open (a menu); the gallery closes it after.
    virtual bool HasOpenPicture() const { return false; }
    virtual void OpenForPicture() {}
};

// Every page, in the order of page_list.inc.
std::vector<std::unique_ptr<TGalleryPage>> CreateGalleryPages();

// "3,723,456,789": long numbers read at a glance.
WideString GroupedNumber(long long value);
