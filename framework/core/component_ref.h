// A reference from one component to another that clears itself when the other is destroyed:
// image lists, associated edits, attached controls and bound grids are held this way, so that a
// component freed first never leaves a dangling pointer behind.
//
//   TComponentRef<TCustomImageList> FImages{[this] { Invalidate(); }};
//   FImages = list;            // follows list
//   delete list;               // FImages is nullptr now, and the callback ran
#pragma once

#include <functional>
#include <utility>

#include "framework/core/classes.h"

namespace korvane {

class TComponentRefBase {
public:
    TComponentRefBase(const TComponentRefBase&) = delete;
    TComponentRefBase& operator=(const TComponentRefBase&) = delete;

protected:
    explicit TComponentRefBase(std::function<void()> cleared) : FCleared(std::move(cleared)) {}
    ~TComponentRefBase() { Attach(nullptr); }
    // Follows `target` from now on (nullptr: nothing).
    void Attach(TComponent* target);
    // The target is going away: forget it, then tell the holder.
    virtual void Forget() = 0;

private:
    friend class TComponent;
    void TargetDestroyed();

    TComponent* FTarget = nullptr;
    std::function<void()> FCleared;
};

template <class T>
class TComponentRef : public TComponentRefBase {
public:
    // `cleared` runs after the referenced component was destroyed (not when the reference is set).
    explicit TComponentRef(std::function<void()> cleared = {}) : TComponentRefBase(std::move(cleared)) {}
    ~TComponentRef() = default;

    T* Get() const { return FPointer; }
    operator T*() const { return FPointer; }
    T* operator->() const { return FPointer; }
    void Set(T* target) {
        FPointer = target;
        Attach(target);
    }
    TComponentRef& operator=(T* target) {
        Set(target);
        return *this;
    }

protected:
    void Forget() override { FPointer = nullptr; }

private:
    T* FPointer = nullptr;
};

}  // namespace korvane
