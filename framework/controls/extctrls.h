// Pictures, images, panels and progress bars.
#pragma once

#include "framework/controls/controls.h"

// A PNG picture: kept as the file's bytes (what form files store) and decoded once.
class TPicture : public TPersistent {
    PUBLISHED_CLASS(TPicture)
public:
    const TBytes& Data() const { return data_; }
    // Decodes at once: malformed data throws EPngError and leaves the picture unchanged.
    void SetData(const TBytes& png);
    const TBitmap& Bitmap() const { return bitmap_; }
    void SetBitmap(const TBitmap& bitmap);
    bool Empty() const { return bitmap_.Empty(); }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    void LoadFromFile(const std::string& path);
    void Assign(const TPersistent& source) override;

    // Fired by SetData, SetBitmap, LoadFromFile and Assign from another picture; TImage sets it to
    // repaint itself.
    std::function<void()> OnChange;

private:
    // The PNG bytes that form files store, kept in step with bitmap_ by each setter and empty when
    // the bitmap is empty.
    TBytes data_;
    // The decoded image that painting and the size getters read.
    TBitmap bitmap_;
};

// Shows its picture unscaled from the top-left corner, clipped to the control.
class TImage : public TGraphicControl {
    PUBLISHED_CLASS(TImage)
public:
    explicit TImage(TComponent* owner);
    TPicture& Picture() { return *picture_; }
    const TPicture& Picture() const { return *picture_; }

protected:
    void Paint() override;

private:
    // Created in the constructor, so Picture() dereferences it without a check.
    std::unique_ptr<TPicture> picture_;
};

// bvSpace takes up bevel width without drawing any line.
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;
// These names and numbers are what form files read and write, in the same order as the
// enumerators.
PUBLISH_ENUM(TBevelCut, "TBevelCut", {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}});

class TCustomPanel : public TCustomControl {
    PUBLISHED_CLASS(TCustomPanel)
public:
    explicit TCustomPanel(TComponent* owner);

    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& c);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

protected:
    void Paint() override;

private:
    // These defaults match the ones given to DEFINE_CLASS for TCustomPanel.
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    WideString caption_;
    TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
    PUBLISHED_CLASS(TPanel)
public:
    explicit TPanel(TComponent* owner);
};

class TProgressBar : public TWinControl {
    PUBLISHED_CLASS(TProgressBar)
public:
    explicit TProgressBar(TComponent* owner);

    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Position() const { return position_; }
    // Clamped to [Min, Max]; repaints only on a change.
    void SetPosition(int v);
    int Step() const { return step_; }
    void SetStep(int v) { step_ = v; }
    // Goes through SetPosition, so stepping past Max stops at Max and a negative step stops at
    // Min.
    void StepIt() { SetPosition(position_ + step_); }

protected:
    void Paint() override;

private:
    // The setters keep min_ <= position_ <= max_.
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
};
