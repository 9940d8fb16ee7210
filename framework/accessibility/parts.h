// Nodes for the parts of a control that are no controls themselves: list and menu items, grid
// cells, tiles. The control answers for them through IAccPartHost by a key of its own choosing (an
// item's index, a cell's row and column); the nodes are made when somebody asks for one and are
// dropped, their listeners told, when the parts change.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/accessibility/accessible.h"

namespace korvane {

class IAccPartHost {
public:
    virtual ~IAccPartHost() = default;
    virtual TAccRole AccPartRole(std::int64_t key) const = 0;
    virtual WideString AccPartName(std::int64_t key) const = 0;
    virtual WideString AccPartDescription(std::int64_t key) const {
        (void)key;
        return {};
    }
    virtual TAccStates AccPartStates(std::int64_t key) const = 0;
    virtual TRect AccPartBounds(std::int64_t key) const = 0;
    // The part's position among the host node's children; -1 when it is not one of them (a cell
    // out of view).
    virtual int AccPartIndex(std::int64_t key) const = 0;
    virtual TAccActions AccPartActions(std::int64_t key) const {
        (void)key;
        return {};
    }
    virtual bool AccPartAction(std::int64_t key, TAccAction action) {
        (void)key;
        (void)action;
        return false;
    }
    // An item's place from 1 and the count of items (TAccessible::AccSetPosition).
    virtual bool AccPartSetPosition(std::int64_t key, int& position, int& size) const {
        (void)key;
        (void)position;
        (void)size;
        return false;
    }
    // A table cell's row and column (TAccInterface::TableCell), false for other parts.
    virtual bool AccPartCell(std::int64_t key, int& row, int& column) const {
        (void)key;
        (void)row;
        (void)column;
        return false;
    }
};

class TAccPart final : public TAccessible {
public:
    TAccPart(TAccessible& parent, IAccPartHost& host, std::int64_t key) : FParent(parent), FHost(host), FKey(key) {}
    std::int64_t Key() const { return FKey; }

    TAccessible* AccParent() const override { return &FParent; }
    int AccIndexInParent() const override { return FHost.AccPartIndex(FKey); }
    TAccRole AccRole() const override { return FHost.AccPartRole(FKey); }
    WideString AccName() const override { return FHost.AccPartName(FKey); }
    WideString AccDescription() const override { return FHost.AccPartDescription(FKey); }
    TAccStates AccStates() const override { return FHost.AccPartStates(FKey); }
    TRect AccBounds() const override { return FHost.AccPartBounds(FKey); }
    TAccActions AccActions() const override { return FHost.AccPartActions(FKey); }
    bool AccDoAction(TAccAction action) override { return FHost.AccPartAction(FKey, action); }
    TAccInterfaces AccInterfaces() const override {
        int r, c;
        return FHost.AccPartCell(FKey, r, c) ? TAccInterfaces{TAccInterface::TableCell, TAccInterface::Text}
                                             : TAccInterfaces{TAccInterface::Text};
    }
    bool AccSetPosition(int& position, int& size) const override {
        return FHost.AccPartSetPosition(FKey, position, size);
    }
    bool AccCellPosition(int& row, int& column) const override { return FHost.AccPartCell(FKey, row, column); }
    TAccessible* AccTable() const override {
        int r, c;
        return FHost.AccPartCell(FKey, r, c) ? &FParent : nullptr;
    }

private:
    TAccessible& FParent;
    IAccPartHost& FHost;
    std::int64_t FKey;
};

// A list with more items than this gives as children only the items in view (a closed combo box
// only its chosen one), as a grid gives its cells: a walk of the tree stays as long as what shows.
// Every item keeps its place and the count (AccSetPosition), and the control answers for any item.
constexpr int kAccAllItemsUpTo = 1000;

// The part nodes one control has made so far.
class TAccParts {
public:
    TAccParts(TAccessible& parent, IAccPartHost& host) : FParent(parent), FHost(host) {}
    TAccParts(const TAccParts&) = delete;
    TAccParts& operator=(const TAccParts&) = delete;

    // The node of a part, made now if it was not asked for before.
    TAccessible* Part(std::int64_t key) {
        auto it = FParts.find(key);
        if (it != FParts.end()) return it->second.get();
        // A client walking a huge table keeps only what it holds now: past a bound, the old go.
        if (FParts.size() >= kBound) Reset();
        return FParts.emplace(key, std::make_unique<TAccPart>(FParent, FHost, key)).first->second.get();
    }
    // Only a part already made, or nullptr.
    TAccessible* Made(std::int64_t key) const {
        auto it = FParts.find(key);
        return it == FParts.end() ? nullptr : it->second.get();
    }
    // The parts changed: every node made so far goes (listeners hear each one go).
    void Reset() { FParts.clear(); }
    std::size_t Count() const { return FParts.size(); }

private:
    static constexpr std::size_t kBound = 4096;
    TAccessible& FParent;
    IAccPartHost& FHost;
    std::unordered_map<std::int64_t, std::unique_ptr<TAccPart>> FParts;
};

}  // namespace korvane
