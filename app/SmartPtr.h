// A shared-ownership holder with its count kept in a separate record.
#pragma once

#include <cstdint>
#include <memory>

template <class T>
class SmartPtr {
public:
    struct Compteur {
        T* ptr;
        std::int32_t count;
    };

    SmartPtr() = default;
    // Takes the object over with a count of 1; an empty pointer makes an empty holder.
    template <class D>
    explicit SmartPtr(std::unique_ptr<T, D> object) {
        if (object) FCounter = new Compteur{object.release(), 1};
    }
    SmartPtr(const SmartPtr& other) : FCounter(other.FCounter) {
        if (FCounter) ++FCounter->count;
    }
    SmartPtr& operator=(const SmartPtr& other) {
        SmartPtr copy(other);
        std::swap(FCounter, copy.FCounter);
        return *this;
    }
    ~SmartPtr() { Release(); }

    // Drops this reference; the last one destroys the object, then the counter record.
    void Release() {
        Compteur* c = FCounter;
        FCounter = nullptr;
        if (c) Drop(c);
    }

    T* Get() const { return FCounter ? FCounter->ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::int32_t Count() const { return FCounter ? FCounter->count : 0; }

private:
    // Out of line: inlined into a caller that still holds another reference, it makes the
    // compiler believe the record might already be gone.
    [[gnu::noinline]] static void Drop(Compteur* c) {
        if (--c->count == 0) {
            delete c->ptr;
            delete c;
        }
    }

    Compteur* FCounter = nullptr;
};
