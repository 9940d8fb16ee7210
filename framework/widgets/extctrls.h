// Pictures, images, panels and progress bars.
#pragma once

#include "framework/controls/controls.h"

namespace korvane {

// A PNG picture: kept as the file's bytes (what form files store) and decoded once.
class TPicture : public TPersistent {
    PUBLISHED_CLASS(TPicture)
public:
    const TBytes& Data() const { return FData; }
    // Decodes at once: malformed data throws EPngError and leaves the picture unchanged.
    void SetData(const TBytes& png);
    const TBitmap& Bitmap() const { return FBitmap; }
    void SetBitmap(const TBitmap& bitmap);
    bool Empty() const { return FBitmap.Empty(); }
    int Width() const { return FBitmap.Width(); }
    int Height() const { return FBitmap.Height(); }
    void LoadFromFile(const std::string& path);
    void Assign(const TPersistent& source) override;

    std::function<void()> OnChange;

private:
    TBytes FData;
    TBitmap FBitmap;
};

// Shows its picture unscaled from the top-left corner, clipped to the control.
class TImage : public TGraphicControl {
    PUBLISHED_CLASS(TImage)
public:
    explicit TImage(TComponent* owner);
    // The picture shown (PNG data or a bitmap).
    TPicture& Picture() { return *FPicture; }
    const TPicture& Picture() const { return *FPicture; }

    // A picture named by its hint.
    TAccRole AccRole() const override { return TAccRole::Image; }
    WideString AccName() const override { return Hint(); }
    WideString AccDescription() const override { return {}; }

protected:
    void Paint() override;

private:
    std::unique_ptr<TPicture> FPicture;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;
PUBLISH_ENUM(TBevelCut, "TBevelCut", {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}});

class TCustomPanel : public TCustomControl {
    PUBLISHED_CLASS(TCustomPanel)
public:
    explicit TCustomPanel(TComponent* owner);

    // The inner bevel: raised, lowered or none.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut b);
    // The outer bevel: raised, lowered or none.
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut b);
    // Lines in each bevel (1 to kMaxWindowSize) and the room between the bevels (0 to
    // kMaxWindowSize); other values are clamped.
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int w);
    // Pixels between the two bevels.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int w);
    // The text drawn in the panel, placed by Alignment and centred vertically.
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& c);
    // Where the caption sits across the panel.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);

    WideString AccName() const override;

protected:
    void Paint() override;

private:
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    WideString FCaption;
    TAlignment FAlignment = taCenter;
};

// A bevelled area that holds other controls, often aligned to an edge of its form.
class TPanel : public TCustomPanel {
    PUBLISHED_CLASS(TPanel)
public:
    explicit TPanel(TComponent* owner);
};

// A bar filled in proportion to Position between Min and Max.
class TProgressBar : public TWinControl {
    PUBLISHED_CLASS(TProgressBar)
public:
    explicit TProgressBar(TComponent* owner);

    // The Position of an empty bar.
    int Min() const { return FMin; }
    void SetMin(int v);
    // The Position of a full bar.
    int Max() const { return FMax; }
    void SetMax(int v);
    int Position() const { return FPosition; }
    // Clamped to [Min, Max]; repaints only on a change.
    void SetPosition(int v);
    // How far StepIt moves Position.
    int Step() const { return FStep; }
    void SetStep(int v) { FStep = v; }
    void StepIt() { SetPosition(AddClamped(FPosition, FStep)); }

    TAccRole AccRole() const override { return TAccRole::ProgressBar; }
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Value}; }
    bool AccValue(TAccValue& value) const override;

protected:
    void Paint() override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
};

namespace extctrls {
// Makes TImage, TPanel, TProgressBar known to form files.
void Register();
}  // namespace extctrls

}  // namespace korvane
