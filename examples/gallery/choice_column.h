// A column of buttons of which one is the current choice, marked by a bar at its left edge: the
// gallery's page switcher and its two switches, built from the framework's buttons and panels.
#pragma once

#include <functional>
#include <vector>

#include "framework/widgets/extctrls.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

class TChoiceColumn {
public:
    static constexpr int kPitch = 24;  // one button and the gap under it
    static constexpr int kMarkWidth = 4;

    // The column's top-left; its buttons are `width` wide, the mark included.
    TChoiceColumn(TComponent& owner, TWinControl& parent, int x, int y, int width);

    int Add(const WideString& caption);
    int Count() const { return static_cast<int>(FButtons.size()); }
    TButton& Button(int index) const { return *FButtons.at(index); }
    int Current() const { return FCurrent; }
    // Moves the mark; OnChoose is not called.
    void SetCurrent(int index);
    // Below the last button.
    int Bottom() const { return FY + Count() * kPitch; }

    // A button was clicked (or pressed with Space or Enter).
    std::function<void(int)> OnChoose;

private:
    TComponent& FOwner;
    TWinControl& FParent;
    int FX, FY, FWidth;
    std::vector<TButton*> FButtons;
    TPanel* FMark = nullptr;
    int FCurrent = -1;
};
