/*
 * Keeps an ordered list of item pointers that the collection owns and the items maintain
 * themselves: an item's constructor appends it, and its destructor removes it through Detach, so
 * deleting an item is how it leaves. Add, Insert, Delete, Clear and Assign build on that. Every
 * change reaches OnChange through Changed, which FBatch holds back between BeginUpdate and
 * EndUpdate so that batched work is announced once.
 */
#include "framework/core/collections.h"

#include <algorithm>

namespace korvane {

DEFINE_CLASS(TCollectionItem, TPersistent, )

TCollectionItem::TCollectionItem(TCollection* collection) : FCollection(collection) {
    // Announced by Add once the item is whole: a handler must not see half an item.
    if (FCollection) FCollection->FItems.push_back(this);
}

TCollectionItem::~TCollectionItem() {
    // Detach erases the pointer and announces the change, so a plain delete of an item is enough
    // to remove it; Delete and Clear rely on this.
    if (FCollection) FCollection->Detach(this);
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    // An item with a collection is in its list, so find succeeds: the third item gives 2.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    if (!FCollection) return;
    auto& items = FCollection->FItems;
    // Targets out of range go to the nearest end: with 4 items, SetIndex(9) moves the item to 3
    // and SetIndex(-1) moves it to 0.
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    int now = Index();
    if (index == now) return;
    // The target index is the item's final position, so it is counted in the list without the
    // item; that is why the item is erased first.
    items.erase(items.begin() + now);
    items.insert(items.begin() + index, this);
    FCollection->Changed();
}

void TCollectionItem::Changed() {
    if (FCollection) FCollection->Changed();
}

// ---------------------------------------------------------------------------------------------

DEFINE_CLASS(TCollection, TPersistent, )

TCollection::TCollection(TItemFactory create) : FCreate(std::move(create)) {}

TCollection::~TCollection() {
    // Clear below still reaches Changed and EndUpdate; with OnChange empty, they run no handler.
    OnChange = nullptr;  // nobody to tell any more
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw Exception("Collection index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    if (!FCreate) throw Exception("The collection has no item class");
    TCollectionItem* item = FCreate(this);
    // The factory must create the item so that its constructor appended it to this very
    // collection; otherwise Add refuses the item.
    if (!item || item->FCollection != this) throw Exception("A collection item must join the collection it is made for");
    Changed();
    return item;
}

TCollectionItem* TCollection::Insert(int index) {
    if (index < 0 || index > Count()) throw Exception("Collection index out of bounds (" + std::to_string(index) + ")");
    // An index equal to Count() is accepted, which appends. The batch merges the change from Add
    // and the move from SetIndex into one announcement.
    BeginUpdate();
    TCollectionItem* item = Add();
    item->SetIndex(index);
    EndUpdate();
    return item;
}

void TCollection::Delete(int index) { delete Items(index); }

void TCollection::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

void TCollection::Detach(TCollectionItem* item) {
    std::erase(FItems, item);
    item->FCollection = nullptr;
    Changed();
}

void TCollection::Assign(const TPersistent& source) {
    auto* other = dynamic_cast<const TCollection*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Without this check, Clear would delete the very items the loop then copies from.
    if (other == this) return;
    BeginUpdate();
    Clear();
    for (TCollectionItem* from : other->FItems) Add()->Assign(*from);
    EndUpdate();
}

void TCollection::BeginUpdate() { FBatch.Begin(); }

void TCollection::EndUpdate() {
    if (FBatch.End() && OnChange) OnChange();
}

void TCollection::Changed() {
    if (FBatch.Change() && OnChange) OnChange();
}

}  // namespace korvane
