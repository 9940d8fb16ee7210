// Collections: ordered lists of items of one class, each item an object with published
// properties of its own (the pictures of an image list, the columns of a grid). A collection owns
// its items. Form files write it as
//
//   Pictures = <
//     item
//       Name = 'Open'
//     end>
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/classes.h"
#include "framework/core/update_batch.h"

namespace korvane {

class TCollection;

class TCollectionItem : public TPersistent {
    PUBLISHED_CLASS(TCollectionItem)
public:
    // Adds the item at the end of `collection` (when given), which then owns it; make items with
    // TCollection::Add, which announces the change once the item is whole.
    explicit TCollectionItem(TCollection* collection);
    // Leaves its collection.
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    // Position in the collection; -1 outside one. Setting it moves the item.
    int Index() const;
    void SetIndex(int index);

protected:
    // Subclasses call this when a property changed.
    void Changed();

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
    PUBLISHED_CLASS(TCollection)
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;
    // `create` makes a new item of the collection's item class and adds it.
    explicit TCollection(TItemFactory create);
    // A collection of T, made with new T(collection).
    template <class T>
    static TItemFactory ItemsOf() {
        return [](TCollection* c) -> TCollectionItem* { return new T(c); };
    }
    ~TCollection() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Index out of range throws Exception.
    TCollectionItem* Items(int index) const;
    template <class T>
    T* Get(int index) const {
        return static_cast<T*>(Items(index));
    }
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();

    // Copies the items of a collection of the same item class.
    void Assign(const TPersistent& source) override;

    // Changes between BeginUpdate and the matching EndUpdate are announced once, at the end.
    void BeginUpdate();
    void EndUpdate();
    std::function<void()> OnChange;

private:
    friend class TCollectionItem;
    void Changed();
    void Detach(TCollectionItem* item);

    TItemFactory FCreate;
    std::vector<TCollectionItem*> FItems;
    TUpdateBatch FBatch;
};

}  // namespace korvane
