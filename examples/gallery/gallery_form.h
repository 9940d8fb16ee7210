// The gallery's window: the page switcher, the colour-scheme and language switches, and the pages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "examples/gallery/choice_column.h"
#include "examples/gallery/page.h"
#include "examples/gallery/utility_texts.h"
#include "framework/accessibility/accessible.h"
#include "framework/controls/actions.h"
#include "framework/controls/forms.h"
#include "framework/widgets/extctrls.h"

class TGalleryForm : public TForm, private IAccListener {
public:
    explicit TGalleryForm(TComponent* owner);
    ~TGalleryForm() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    int CurrentPage() const { return FCurrent; }
    const TGalleryPage& Page(int index) const { return *FPages.at(index); }
    TGalleryPage& Page(int index) { return *FPages.at(index); }
    void ShowPage(int index);
    // Installs scheme `index` of ColorSchemeNames() and repaints everything.
    void SetScheme(int index);
    // By name, in any case; false when there is no such scheme.
    bool SetScheme(const WideString& name);
    int Scheme() const { return FSchemes->Current(); }
    void SetLanguage(LANGID language);
    LANGID Language() const { return FTexts.language; }

    // A place a person clicks: a page's switcher button, a scheme or a language, by its caption.
    struct TTarget {
        std::string kind;  // "page", "scheme" or "language"
        WideString name;
        TPoint centre;     // in the window's client coordinates
    };
    std::vector<TTarget> Targets() const;

    // What a screen reader says of the control with the focus: its role and name, as the
    // accessibility layer gives them ("push button “OK”").
    WideString Spoken() const;

protected:
    void DoShow() override;

private:
    // Gives the focus to the current page's chosen control, or to its switcher button.
    void FocusPage();
    void BuildFrame();
    void BuildPages();
    void BuildSwitches();
    void BuildKeys();
    // Follows the focus through the accessibility layer's events.
    void AccEvent(const TAccEvent& event) override;
    void ShowSpoken();

    std::vector<std::unique_ptr<TGalleryPage>> FPages;
    std::vector<TPanel*> FSurfaces;
    std::unique_ptr<TChoiceColumn> FSwitcher;
    std::unique_ptr<TChoiceColumn> FSchemes;
    std::unique_ptr<TChoiceColumn> FLanguages;
    std::vector<LANGID> FLanguageIds;
    std::map<LANGID, TUtilityTexts> FTextCache;
    TUtilityTexts FTexts;
    TLabel* FTitle = nullptr;
    TLabel* FHint = nullptr;
    TLabel* FSpoken = nullptr;
    TAccessible* FSpokenNode = nullptr;  // what has the focus, as the layer told it
    int FCurrent = -1;
};
