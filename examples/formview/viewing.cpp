#include "examples/formview/viewing.h"

#include <cctype>
#include <optional>

#include "framework/core/streaming.h"

using namespace korvane;

namespace formview {

namespace {

struct TRootClass {
    std::string name;
    TFilePosition at;  // where the file names it
};

// The class named by the file's first line ("object Name: TClass"), or nothing when the header
// does not read; the form reader then says what is wrong with it.
std::optional<TRootClass> RootClass(std::string_view text) {
    // An editor's byte-order mark in front is no part of the text, as for the reader.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    auto ident = [&] {
        std::size_t start = i;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
        return std::string(text.substr(start, i - start));
    };
    auto found = [&](std::size_t pos, std::string name) {
        TRootClass root{std::move(name), {}};
        for (std::size_t k = 0; k < pos; ++k) {
            if (text[k] == '\n') {
                ++root.at.line;
                root.at.column = 1;
            } else if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {  // a code point starts
                ++root.at.column;
            }
        }
        return std::optional(root);
    };
    skipSpace();
    std::string keyword = ident();
    if (!SameText(keyword, "object")) return std::nullopt;
    skipSpace();
    const std::size_t firstAt = i;
    std::string first = ident();
    skipSpace();
    if (i >= text.size() || text[i] != ':') return first.empty() ? std::nullopt : found(firstAt, first);
    ++i;
    skipSpace();
    const std::size_t classAt = i;
    std::string cls = ident();
    return cls.empty() ? std::nullopt : found(classAt, cls);
}

// What the root's class gave it beyond its own parts: the components of its description and the
// handlers bound to its events.
void Empty(TComponent& root) {
    root.DestroyComponents();
    for (const TPropInfo* p : root.ClassType().Properties())
        if (p->kind == TPropKind::Method && p->set) p->set(root, TMethodValue{});
}

}  // namespace

std::unique_ptr<TComponent> LoadForm(std::string_view text, const std::string& file, std::string* standIn) {
    std::optional<TRootClass> root = RootClass(text);
    const TClassInfo* info = root ? FindClass(root->name) : nullptr;
    if (root && !info) {
        // The nearest class every form derives from that formview has: the file's own parts and
        // properties read into it, its handlers' names kept.
        auto form = std::make_unique<TForm>(nullptr);
        ReadComponent(*form, text, file, TEventBinding::NamesOnly);
        if (standIn) *standIn = root->name + " is not a class formview knows: shown as a TForm";
        return form;
    }
    // The reader reports the fault.
    if (!info || !info->create) return ReadNewComponent(text, file, TEventBinding::NamesOnly);
    std::unique_ptr<TComponent> made(info->create(nullptr));
    Empty(*made);
    ReadComponent(*made, text, file, TEventBinding::NamesOnly);
    return made;
}

TFilePosition RootClassPosition(std::string_view text) {
    std::optional<TRootClass> root = RootClass(text);
    return root ? root->at : TFilePosition{};
}

TCustomForm* AsForm(std::unique_ptr<TComponent>& root, std::unique_ptr<TForm>& host) {
    auto* control = dynamic_cast<TControl*>(root.get());
    if (!control) return nullptr;
    if (TCustomForm* form = control->AsForm()) return form;
    host = std::make_unique<TForm>(nullptr);
    host->SetCaption(WideString(u"formview"));
    host->SetClientSize(control->Width() + 2 * control->Left(), control->Height() + 2 * control->Top());
    control->SetParent(host.get());
    return host.get();
}

}  // namespace formview
