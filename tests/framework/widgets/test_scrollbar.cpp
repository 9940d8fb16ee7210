// Scroll bars: the embeddable bar's geometry and range, the scroll bar control driven by the mouse,
// the wheel and keys as a user would, and the base of scrolling controls (client area, bars that
// come and go, children at their scrolled place). Every system colour is distinct here, so the
// pixels tell each part of a bar apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

#include "framework/core/streaming.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/style.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

TColorScheme DistinctScheme() {
    TColorScheme s{};
    for (int i = 0; i < kSystemColorCount; ++i) s[i] = RGB(20 + i * 7, 230 - i * 6, 60 + i * 5);
    return s;
}

std::uint32_t C(TColor c) { return ColorToRGB(c); }

// A run [from, to) along a bar, as a rectangle: down a vertical bar, across a horizontal one.
TRect Along(TScrollBarKind kind, const TRect& bar, int from, int to) {
    if (to <= from) return {};
    if (kind == sbVertical) return {bar.Left, bar.Top + from, bar.Right, bar.Top + to};
    return {bar.Left + from, bar.Top, bar.Left + to, bar.Bottom};
}

TPoint AlongPoint(TScrollBarKind kind, const TRect& bar, int along, int across) {
    return kind == sbVertical ? TPoint{bar.Left + across, bar.Top + along} : TPoint{bar.Left + along, bar.Top + across};
}

// The thumb's extent down a column of a frame: its lit edge starts it and its dark edge ends it;
// neither colour is in the track. {0, 0} when no thumb shows between `from` and `to`.
std::pair<int, int> ThumbInColumn(const TBitmap& frame, int x, int from, int to) {
    for (int y = from; y < to; ++y) {
        if (RGBAt(frame, x, y) != C(cl3DLight)) continue;
        for (int end = y; end < to; ++end)
            if (RGBAt(frame, x, end) == C(cl3DDkShadow)) return {y, end + 1};
        return {y, to};
    }
    return {0, 0};
}

int CountColour(const TBitmap& frame, const TRect& r, TColor color) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) n += RGBAt(frame, x, y) == C(color);
    return n;
}

// =============================================================================================
// The bar on its own

class ScrollBarPart : public ::testing::Test {
protected:
    void SetUp() override {
        const TStyle& style = CurrentStyle();
        // The tables below are worked out for the classic measures.
        ASSERT_EQ(style.ScrollArrowSize(), 17);
        ASSERT_EQ(style.MinThumbSize(), 8);
    }
    TCustomControl host{nullptr};
};

TEST_F(ScrollBarPart, ArrowsTrackAndThumbLieWhereRangePageAndPositionPutThem) {
    // A bar 217 long: arrows of 17 at both ends, a track of 183 from 17 to 200.
    struct Case {
        int min, max, page, position;
        int thumbFrom, thumbLength;  // along the bar; length 0: no thumb
    };
    const Case cases[] = {
        {0, 99, 10, 0, 17, 18},      // a tenth of the range in view: 18.3 pixels
        {0, 99, 10, 30, 72, 18},     // a third of the way: 55 of the 165 pixels left to it
        {0, 99, 10, 90, 182, 18},    // at the end the thumb meets the lower arrow
        {-50, 49, 10, -20, 72, 18},  // the same, shifted
        {0, 182, 61, 61, 78, 61},    // a third in view, a third of the way
        {0, 100, 0, 50, 100, 17},    // without a page the thumb is as long as an arrow
        {0, 999, 1, 999, 192, 8},    // never shorter than MinThumbSize
        {0, 99, 100, 0, 0, 0},       // everything in view: no thumb
    };
    for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
        const TRect bar = kind == sbVertical ? TRect{100, 20, 117, 237} : TRect{20, 100, 237, 117};
        TScrollBarPart part(host, kind);
        part.SetBounds(bar);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << (kind == sbVertical ? "vertical " : "horizontal ") << c.min << ".."
                                              << c.max << " page " << c.page << " at " << c.position);
            part.SetParams(c.min, c.max, c.page);
            part.SetPosition(c.position);
            ASSERT_EQ(part.Position(), c.position);
            EXPECT_EQ(part.ZoneRect(szLineUp), Along(kind, bar, 0, 17));
            EXPECT_EQ(part.ZoneRect(szLineDown), Along(kind, bar, 200, 217));
            EXPECT_EQ(part.ZoneRect(szThumb), Along(kind, bar, c.thumbFrom, c.thumbFrom + c.thumbLength));
            auto at = [&](int along, int across = 8) { return part.ZoneAt(AlongPoint(kind, bar, along, across)); };
            EXPECT_EQ(at(0), szLineUp);
            EXPECT_EQ(at(16), szLineUp);
            EXPECT_EQ(at(200), szLineDown);
            EXPECT_EQ(at(216), szLineDown);
            EXPECT_EQ(at(100, -1), szNone);
            EXPECT_EQ(at(100, 17), szNone);
            if (c.thumbLength == 0) {
                EXPECT_FALSE(part.NeedsScrolling());
                EXPECT_NE(at(100), szThumb);
                continue;
            }
            EXPECT_EQ(part.ZoneRect(szPageUp), Along(kind, bar, 17, c.thumbFrom));
            EXPECT_EQ(part.ZoneRect(szPageDown), Along(kind, bar, c.thumbFrom + c.thumbLength, 200));
            EXPECT_EQ(at(c.thumbFrom), szThumb);
            EXPECT_EQ(at(c.thumbFrom + c.thumbLength - 1), szThumb);
            if (c.thumbFrom > 17) {
                EXPECT_EQ(at(c.thumbFrom - 1), szPageUp);
            }
            if (c.thumbFrom + c.thumbLength < 200) {
                EXPECT_EQ(at(c.thumbFrom + c.thumbLength), szPageDown);
            }
        }
    }
}

TEST_F(ScrollBarPart, ShortBarsShareTheirLengthBetweenTheArrowsAndDropTheThumb) {
    struct Case {
        int length, position;
        int arrow;              // each arrow's length
        int pageUp, pageDown;   // lengths of the page parts
    };
    const Case cases[] = {
        {30, 0, 15, 0, 0},   // no room for two arrows: half each, no track
        {31, 0, 15, 0, 1},   // the pixel left over is track
        {40, 0, 17, 0, 6},   // a track shorter than the smallest thumb: no thumb...
        {40, 90, 17, 6, 0},  // ... the page parts meet where it would be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << " at " << c.position);
        const TRect bar{0, 0, 17, c.length};
        TScrollBarPart part(host, sbVertical);
        part.SetBounds(bar);
        part.SetParams(0, 99, 10);
        part.SetPosition(c.position);
        EXPECT_EQ(part.ZoneRect(szLineUp), Along(sbVertical, bar, 0, c.arrow));
        EXPECT_EQ(part.ZoneRect(szLineDown), Along(sbVertical, bar, c.length - c.arrow, c.length));
        EXPECT_TRUE(part.ZoneRect(szThumb).IsEmpty());
        EXPECT_EQ(part.ZoneRect(szPageUp).Height(), c.pageUp);
        EXPECT_EQ(part.ZoneRect(szPageDown).Height(), c.pageDown);
        EXPECT_EQ(part.ZoneAt({8, c.arrow - 1}), szLineUp);
        EXPECT_EQ(part.ZoneAt({8, c.length - c.arrow}), szLineDown);
    }
}

TEST_F(ScrollBarPart, PositionStaysBetweenMinAndTheLastPage) {
    struct Case {
        int min, max, page, position;
        int expected, maxPosition;
        bool needsScrolling;
    };
    const Case cases[] = {
        {0, 100, 0, 150, 100, 100, true},
        {0, 100, 10, 150, 91, 91, true},  // the last page ends at Max
        {0, 100, 10, -5, 0, 91, true},
        {-20, -10, 0, -100, -20, -10, true},
        {10, 5, 0, 7, 10, 10, false},    // Max below Min counts as Min
        {0, 100, 200, 50, 0, 0, false},  // a page larger than the range
        {0, 100, -5, 150, 100, 100, true},  // a negative page counts as none
        {INT_MIN, INT_MAX, 0, 0, 0, INT_MAX, true},
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX, 1, 1, true},
    };
    TScrollBarPart part(host, sbVertical);
    part.SetBounds({0, 0, 17, 217});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " page " << c.page << " set " << c.position);
        part.SetParams(c.min, c.max, c.page);
        part.SetPosition(c.position);
        EXPECT_EQ(part.Position(), c.expected);
        EXPECT_EQ(part.MaxPosition(), c.maxPosition);
        EXPECT_EQ(part.NeedsScrolling(), c.needsScrolling);
        // Even across the whole int range the thumb stays on the track.
        const TRect thumb = part.ZoneRect(szThumb);
        EXPECT_TRUE((TRect{0, 17, 17, 200}).ContainsRect(thumb));
    }
    // A range that shrinks takes the position with it.
    part.SetParams(0, 100, 0);
    part.SetPosition(80);
    part.SetMax(50);
    EXPECT_EQ(part.Position(), 50);
    part.SetMin(60);
    EXPECT_EQ(part.Position(), 60);
}

// =============================================================================================
// The scroll bar control, driven through the window as a user would

// A vertical bar at (40, 20), 17 x 134: arrows at 20..37 and 137..154, a track of 100 pixels from
// 37. Range 0..99 with 20 in view: a thumb of 20 pixels, positions 0..80, one pixel each.
constexpr int kLeft = 40, kTop = 20;
constexpr int kTrackTop = kTop + 17, kTrackBottom = kTop + 117;
constexpr int kMidX = kLeft + 8;

class ScrollBarControl : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        SetColorScheme(&scheme);
        form.SetClientSize(300, 240);
        bar = new TScrollBar(&form);
        bar->SetParent(&form);
        bar->SetKind(sbVertical);
        bar->SetBounds(kLeft, kTop, 17, 134);
        bar->SetMax(99);
        bar->SetPageSize(20);
        bar->SetLargeChange(20);
        bar->OnScroll = TScrollEvent([this](TObject*, TScrollCode code, int& position) {
            codes.push_back(code);
            positions.push_back(position);
        });
        form.Show();
        Pump();
    }
    void TearDown() override {
        SaveFrameIfFailed(form.BackBuffer(), "scrollbar");
        SetColorScheme(nullptr);
    }
    void Send(TDisplayEvent::Kind kind, int x, int y, TShiftState shift = {}, int delta = 0) {
        TDisplayEvent e;
        e.window = form.Window()->Id();
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.shift = shift;
        e.delta = delta;
        UseHeadless().Post(e);
        Pump();
    }
    void Press(int x, int y) { Send(TDisplayEvent::MouseDown, x, y, {ssLeft}); }
    void Move(int x, int y) { Send(TDisplayEvent::MouseMove, x, y, {ssLeft}); }
    void Release(int x, int y) { Send(TDisplayEvent::MouseUp, x, y); }
    std::pair<int, int> Thumb() { return ThumbInColumn(Frame(form), kLeft, kTrackTop, kTrackBottom); }
    std::uint32_t Pixel(int x, int y) { return RGBAt(Frame(form), x, y); }
    void Forget() {
        codes.clear();
        positions.clear();
    }

    TColorScheme scheme = DistinctScheme();
    TForm form{nullptr};
    TScrollBar* bar = nullptr;
    std::vector<TScrollCode> codes;
    std::vector<int> positions;
};

TEST_F(ScrollBarControl, ArrowClickStepsOnceTowardsItsEnd) {
    struct Case {
        int y, from, expected;
        std::vector<TScrollCode> codes;
    };
    const Case cases[] = {
        {kTop + 8, 50, 49, {scLineUp, scEndScroll}},
        {kTop + 126, 50, 51, {scLineDown, scEndScroll}},
        {kTop + 8, 0, 0, {scEndScroll}},     // nothing moves at the ends
        {kTop + 126, 80, 80, {scEndScroll}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " from " << c.from);
        bar->SetPosition(c.from);
        Forget();
        ClickAt(form, kMidX, c.y);
        EXPECT_EQ(bar->Position(), c.expected);
        EXPECT_EQ(codes, c.codes);
        // Released before the repeat delay: one step only.
        PumpFor(TScrollBarPart::kRepeatDelay + 100);
        EXPECT_EQ(bar->Position(), c.expected);
    }
}

TEST_F(ScrollBarControl, HeldArrowLooksPressedAndRepeatsOnlyWhileThePointerIsOnIt) {
    bar->SetMax(999);  // room for every repeat
    const int arrowTop = kTop + 117, arrowY = kTop + 126;
    EXPECT_EQ(Pixel(kLeft, arrowTop), C(cl3DLight)) << "raised before the press";
    Press(kMidX, arrowY);
    EXPECT_EQ(bar->Position(), 1) << "one step at the press";
    EXPECT_EQ(Pixel(kLeft, arrowTop), C(clBtnShadow)) << "flat while held";
    PumpFor(1000);
    // First repeat after 400 ms, then one every 50 ms or more: at most 1 + 1 + 12 in a second.
    const int held = bar->Position();
    EXPECT_GE(held, 3);
    EXPECT_LE(held, 16);

    Move(kMidX, 90);  // off the arrow, still held
    EXPECT_EQ(Pixel(kLeft, arrowTop), C(cl3DLight)) << "raised while the pointer is away";
    const int away = bar->Position();
    PumpFor(300);
    EXPECT_EQ(bar->Position(), away);

    Move(kMidX, arrowY);  // back on it: the repeat goes on
    EXPECT_EQ(Pixel(kLeft, arrowTop), C(clBtnShadow));
    PumpFor(300);
    EXPECT_GT(bar->Position(), away);

    Release(kMidX, arrowY);
    const int released = bar->Position();
    PumpFor(300);
    EXPECT_EQ(bar->Position(), released);
    EXPECT_EQ(Pixel(kLeft, arrowTop), C(cl3DLight));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), scEndScroll);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), scLineDown), static_cast<long>(codes.size()) - 1);
}

TEST_F(ScrollBarControl, HeldTrackPagesUntilTheThumbReachesThePointer) {
    // The thumb of position p covers 37 + p .. 57 + p; it moves 20 a page.
    struct Case {
        int from, pointerY, expected;
        TScrollCode code;
    };
    const Case cases[] = {
        {0, kTrackTop + 70, 60, scPageDown},  // 20, 40, then 60 covers the pointer
        {80, kTrackTop + 25, 20, scPageUp},   // 60, 40, then 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from);
        bar->SetPosition(c.from);
        Forget();
        Press(kMidX, c.pointerY);
        EXPECT_EQ(bar->Position(), c.from + (c.code == scPageDown ? 20 : -20)) << "a page at the press";
        // The page part under the pointer is darkened while held.
        EXPECT_TRUE(Pixel(kMidX, c.pointerY) == C(cl3DDkShadow) || Pixel(kMidX + 1, c.pointerY) == C(cl3DDkShadow));
        PumpFor(1500);
        EXPECT_EQ(bar->Position(), c.expected);
        const auto [top, bottom] = Thumb();
        EXPECT_LE(top, c.pointerY);
        EXPECT_GT(bottom, c.pointerY);
        PumpFor(200);
        EXPECT_EQ(bar->Position(), c.expected) << "stopped under the pointer";
        Release(kMidX, c.pointerY);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), scEndScroll);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), c.code), static_cast<long>(codes.size()) - 1);
    }
}

TEST_F(ScrollBarControl, ThumbFollowsThePointerKeepsItsGrabAndGoesBackWhenThePointerIsFarAside) {
    EXPECT_EQ(Thumb(), std::make_pair(kTrackTop, kTrackTop + 20));
    Press(kMidX, kTrackTop + 5);  // grabbed 5 pixels below its top
    Move(kMidX, kTrackTop + 45);
    EXPECT_EQ(bar->Position(), 40);
    EXPECT_EQ(Thumb(), std::make_pair(kTrackTop + 40, kTrackTop + 60)) << "the grabbed point stays under the pointer";
    EXPECT_EQ(codes.back(), scTrack);
    EXPECT_EQ(positions.back(), 40);

    Move(kMidX, 400);  // past the end: the thumb stops at it
    EXPECT_EQ(bar->Position(), 80);
    EXPECT_EQ(Thumb(), std::make_pair(kTrackTop + 80, kTrackBottom));

    const int farAside = kLeft + 17 + 3 * 17 + 10, nearAside = kLeft + 17 + 20;
    Move(farAside, kTrackTop + 45);
    EXPECT_EQ(bar->Position(), 0) << "back where the drag began";
    EXPECT_EQ(Thumb(), std::make_pair(kTrackTop, kTrackTop + 20));
    Move(nearAside, kTrackTop + 45);
    EXPECT_EQ(bar->Position(), 40) << "following again once the pointer is back near";

    Forget();
    Release(nearAside, kTrackTop + 45);
    EXPECT_EQ(bar->Position(), 40);
    EXPECT_EQ(codes, (std::vector<TScrollCode>{scPosition, scEndScroll}));
    EXPECT_EQ(positions.front(), 40);

    // Released far aside, the drag is called off.
    Press(kMidX, kTrackTop + 45);
    Move(kMidX, kTrackTop + 65);
    EXPECT_EQ(bar->Position(), 60);
    Forget();
    Release(farAside, kTrackTop + 65);
    EXPECT_EQ(bar->Position(), 40);
    EXPECT_EQ(codes, (std::vector<TScrollCode>{scTrack, scPosition, scEndScroll}));
    EXPECT_EQ(Thumb(), std::make_pair(kTrackTop + 40, kTrackTop + 60));
}

TEST_F(ScrollBarControl, WheelScrollsThreeLinesANotchOrAPageWithCtrl) {
    bar->SetSmallChange(2);
    struct Case {
        int notches;
        TShiftState shift;
        int expected;
        TScrollCode code;
    };
    const Case cases[] = {
        {-1, {}, 46, scLineDown},  // towards the user: down, three lines of 2
        {1, {}, 34, scLineUp},
        {-2, {}, 52, scLineDown},
        {-1, {ssCtrl}, 60, scPageDown},
        {1, {ssCtrl}, 20, scPageUp},
        {-30, {}, 80, scLineDown},  // held at the ends
        {30, {}, 0, scLineUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.notches << " notches, ctrl " << c.shift.Contains(ssCtrl));
        bar->SetPosition(40);
        Forget();
        WheelAt(form, kMidX, 80, c.notches, c.shift);
        EXPECT_EQ(bar->Position(), c.expected);
        EXPECT_EQ(codes, std::vector<TScrollCode>{c.code});
    }
    // Half notches add up.
    bar->SetPosition(40);
    Send(TDisplayEvent::MouseWheel, kMidX, 80, {}, kWheelNotch / 2);
    EXPECT_EQ(bar->Position(), 40);
    Send(TDisplayEvent::MouseWheel, kMidX, 80, {}, kWheelNotch / 2);
    EXPECT_EQ(bar->Position(), 34);
}

TEST_F(ScrollBarControl, KeysMoveTheFocusedBar) {
    bar->SetSmallChange(2);
    bar->SetFocus();
    ASSERT_TRUE(bar->Focused());
    struct Case {
        unsigned short key;
        int expected;
        TScrollCode code;
    };
    const Case cases[] = {
        {VK_UP, 38, scLineUp},     {VK_LEFT, 38, scLineUp},    {VK_DOWN, 42, scLineDown},
        {VK_RIGHT, 42, scLineDown}, {VK_PRIOR, 20, scPageUp},  {VK_NEXT, 60, scPageDown},
        {VK_HOME, 0, scTop},        {VK_END, 80, scBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        bar->SetPosition(40);
        Forget();
        PressKey(form, c.key);
        EXPECT_EQ(bar->Position(), c.expected);
        EXPECT_EQ(codes, std::vector<TScrollCode>{c.code});
    }
}

TEST_F(ScrollBarControl, DisabledOrWithEverythingInViewItLooksGreyedAndIgnoresTheUser) {
    const TRect upArrow{kLeft, kTop, kLeft + 17, kTop + 17};
    // As it is: a black arrow and a thumb.
    EXPECT_GT(CountColour(Frame(form), upArrow, clBtnText), 0);
    EXPECT_NE(Thumb().second, 0);

    struct Case {
        const char* what;
        bool enabled;
        int page;
    };
    const Case cases[] = {{"disabled", false, 20}, {"everything in view", true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->SetEnabled(c.enabled);
        bar->SetPageSize(c.page);
        bar->SetPosition(0);
        Forget();
        const TBitmap& f = Frame(form);
        EXPECT_EQ(CountColour(f, upArrow, clBtnText), 0) << "the arrow is greyed";
        EXPECT_GT(CountColour(f, upArrow, clBtnShadow), 0);
        EXPECT_EQ(Thumb(), std::make_pair(0, 0)) << "no thumb";
        ClickAt(form, kMidX, kTop + 126);
        ClickAt(form, kMidX, kTrackTop + 50);
        WheelAt(form, kMidX, kTrackTop + 50, -2);
        EXPECT_EQ(bar->Position(), 0);
        EXPECT_TRUE(codes.empty());
        bar->SetEnabled(true);
        bar->SetPageSize(20);
    }
}

TEST_F(ScrollBarControl, OnScrollMayChangeThePositionAndOnChangeFollowsEveryChange) {
    int changes = 0;
    bar->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    bar->OnScroll = TScrollEvent([](TObject*, TScrollCode, int& position) { position = std::min(position, 45); });
    bar->SetPosition(44);
    EXPECT_EQ(changes, 1);
    ClickAt(form, kMidX, kTop + 126);
    EXPECT_EQ(bar->Position(), 45);
    EXPECT_EQ(changes, 2);
    ClickAt(form, kMidX, kTop + 126);
    EXPECT_EQ(bar->Position(), 45) << "the handler held it";
    EXPECT_EQ(changes, 2);
    bar->SetMax(30);  // the last page now starts at 11
    EXPECT_EQ(bar->Position(), 11);
    EXPECT_EQ(changes, 3);
}

TEST_F(ScrollBarControl, AHandlerMayFreeTheBarWhileItRepeats) {
    bar->OnScroll = TScrollEvent([this](TObject*, TScrollCode, int& position) {
        if (position < 3) return;
        TScrollBar* gone = bar;
        bar = nullptr;
        delete gone;
    });
    Press(kMidX, kTop + 126);
    PumpFor(800);
    Release(kMidX, kTop + 126);
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST_F(ScrollBarControl, RangeAndPositionComeBackFromAFormFile) {
    form.SetName("Form1");
    bar->SetName("Bar");
    bar->SetMin(10);
    bar->SetMax(500);
    bar->SetPageSize(50);
    bar->SetPosition(300);  // beyond the default Max: read back only if the range comes first
    bar->SetSmallChange(5);
    const std::string text = WriteComponent(form);
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* back = dynamic_cast<TScrollBar*>(copy.FindComponent("Bar"));
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->Kind(), sbVertical);
    EXPECT_EQ(back->Width(), 17);
    EXPECT_EQ(back->Height(), 134);
    EXPECT_EQ(std::make_tuple(back->Min(), back->Max(), back->PageSize(), back->Position(), back->SmallChange(),
                              back->LargeChange()),
              std::make_tuple(10, 500, 50, 300, 5, 20));
}

// =============================================================================================
// The scrolling base

// Content of a given size in pixels, scrolled by the bars: children follow through the offset.
class TContentHost : public TCustomScrollingControl {
public:
    explicit TContentHost(TComponent* owner) : TCustomScrollingControl(owner) { UpdateScrollBars(); }
    void SetContent(int width, int height) {
        FContent = {width, height};
        UpdateScrollBars();
    }
    std::vector<std::tuple<TScrollBarKind, TScrollCode, int>> log;

protected:
    void UpdateScrollRanges() override {
        const TRect client = ClientArea();
        for (auto [bar, extent, page] : {std::tuple{&HorzScrollBar(), FContent.cx, client.Width()},
                                         std::tuple{&VertScrollBar(), FContent.cy, client.Height()}}) {
            bar->SetParams(0, extent - 1, page);
            bar->SetSmallChange(10);
            bar->SetLargeChange(page);
        }
    }
    void Scrolled(TScrollBarKind kind, TScrollCode code, int position) override {
        log.emplace_back(kind, code, position);
        SetScrollOffset({HorzScrollBar().Position(), VertScrollBar().Position()});
    }

private:
    TSize FContent;
};

// A host of 200 x 150 at (10, 10): inside its 3-D border 196 x 146, less 17 for each bar.
class ScrollingControl : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        SetColorScheme(&scheme);
        form.SetClientSize(400, 300);
        host = new TContentHost(&form);
        host->SetParent(&form);
        host->SetBounds(10, 10, 200, 150);
        form.Show();
        Pump();
    }
    void TearDown() override {
        SaveFrameIfFailed(form.BackBuffer(), "scrolling-control");
        SetColorScheme(nullptr);
    }
    TColorScheme scheme = DistinctScheme();
    TForm form{nullptr};
    TContentHost* host = nullptr;
};

TEST_F(ScrollingControl, ClientAreaLiesInsideTheBorderAndTheShownBars) {
    struct Case {
        TScrollStyle bars;
        TBorderStyle border;
        bool ctl3D;
        TRect client;
    };
    const Case cases[] = {
        {ssNone, bsNone, true, {0, 0, 200, 150}},
        {ssNone, bsSingle, true, {2, 2, 198, 148}},
        {ssNone, bsSingle, false, {1, 1, 199, 149}},
        {ssVertical, bsSingle, true, {2, 2, 181, 148}},
        {ssHorizontal, bsSingle, true, {2, 2, 198, 131}},
        {ssBoth, bsSingle, true, {2, 2, 181, 131}},
        {ssBoth, bsNone, true, {0, 0, 183, 133}},
        {ssBoth, bsSingle, false, {1, 1, 182, 132}},  // Ctl3D changed after the bars were placed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bars " << static_cast<int>(c.bars) << " border "
                                          << static_cast<int>(c.border) << " 3-D " << c.ctl3D);
        host->SetScrollBars(c.bars);
        host->SetBorderStyle(c.border);
        host->SetCtl3D(c.ctl3D);
        EXPECT_EQ(host->ClientArea(), c.client);
        EXPECT_EQ(host->ClientWidth(), c.client.Width());
        const int outer = c.border == bsNone ? 0 : c.ctl3D ? 2 : 1;
        const bool vert = c.bars == ssVertical || c.bars == ssBoth, horz = c.bars == ssHorizontal || c.bars == ssBoth;
        EXPECT_EQ(host->ScrollBarShown(sbVertical), vert);
        EXPECT_EQ(host->ScrollBarShown(sbHorizontal), horz);
        const TRect vertBar{c.client.Right, outer, 200 - outer, c.client.Bottom};
        const TRect horzBar{outer, c.client.Bottom, c.client.Right, 150 - outer};
        EXPECT_EQ(host->VertScrollBar().BoundsRect(), vert ? vertBar : TRect{});
        EXPECT_EQ(host->HorzScrollBar().BoundsRect(), horz ? horzBar : TRect{});
    }
    // On screen: the sunken border, the bars' raised arrows, the plain square where they meet.
    host->SetCtl3D(true);
    const TBitmap& f = Frame(form);
    EXPECT_EQ(RGBAt(f, 10, 10), C(clBtnShadow));
    EXPECT_EQ(RGBAt(f, 10 + 181, 10 + 2), C(cl3DLight));
    EXPECT_EQ(RGBAt(f, 10 + 2, 10 + 131), C(cl3DLight));
    EXPECT_EQ(RGBAt(f, 10 + 181, 10 + 131), C(clBtnFace));
    EXPECT_EQ(RGBAt(f, 10 + 197, 10 + 147), C(clBtnFace));
}

TEST_F(ScrollingControl, BarsComeAndGoWithTheRangesWhenAsked) {
    struct Case {
        TScrollStyle bars;
        bool hide;
        int width, height;
        bool horz, vert;
    };
    const Case cases[] = {
        {ssBoth, true, 100, 100, false, false},
        {ssBoth, true, 100, 300, false, true},
        {ssBoth, true, 300, 100, true, false},
        {ssBoth, true, 300, 300, true, true},
        {ssBoth, true, 196, 146, false, false},  // fits exactly
        {ssBoth, true, 190, 300, true, true},    // the vertical bar leaves too little width
        {ssBoth, true, 300, 140, true, true},    // the horizontal bar leaves too little height
        {ssVertical, true, 300, 300, false, true},
        {ssBoth, true, 100, 100, false, false},  // and gone again
        {ssBoth, false, 100, 100, true, true},   // always shown: disabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " hide " << c.hide);
        host->SetScrollBars(c.bars);
        host->SetHideScrollBars(c.hide);
        host->SetContent(c.width, c.height);
        EXPECT_EQ(host->ScrollBarShown(sbHorizontal), c.horz);
        EXPECT_EQ(host->ScrollBarShown(sbVertical), c.vert);
        EXPECT_EQ(host->ClientArea(), (TRect{2, 2, c.vert ? 181 : 198, c.horz ? 131 : 148}));
        EXPECT_EQ(host->HorzScrollBar().NeedsScrolling(), c.width > host->ClientWidth());
        EXPECT_EQ(host->VertScrollBar().NeedsScrolling(), c.height > host->ClientHeight());
    }
}

TEST_F(ScrollingControl, ChildIsHitAndPaintedAtItsScrolledPlace) {
    host->SetContent(600, 500);
    auto* child = new TCustomControl(&form);
    child->SetParent(host);
    child->SetBounds(150, 120, 40, 30);
    const TColor childColor = RGB(1, 250, 3);
    child->SetColor(childColor);
    int clicks = 0;
    child->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    // Unscrolled, at (10 + 2 + 150, 10 + 2 + 120), cut off by the horizontal bar at y 141.
    EXPECT_EQ(RGBAt(Frame(form), 165, 135), C(childColor));
    EXPECT_NE(RGBAt(Frame(form), 165, 145), C(childColor)) << "the bar lies over it";

    WheelAt(form, 50, 50, -3);             // 90 down
    WheelAt(form, 50, 50, -2, {ssShift});  // 60 right
    EXPECT_EQ(host->ScrollOffset(), (TPoint{60, 90}));
    // Now at (10 + 2 + 150 - 60, 10 + 2 + 120 - 90) = (102, 42).
    const TBitmap& f = Frame(form);
    EXPECT_EQ(RGBAt(f, 102, 42), C(childColor));
    EXPECT_EQ(RGBAt(f, 141, 71), C(childColor));
    EXPECT_NE(RGBAt(f, 101, 42), C(childColor));
    EXPECT_NE(RGBAt(f, 165, 135), C(childColor)) << "nothing left at the old place";
    EXPECT_EQ(form.ControlAtPos({105, 45}), child);
    ClickAt(form, 105, 45);
    EXPECT_EQ(clicks, 1);
    ClickAt(form, 165, 135);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollingControl, PressesOnTheBarsAndTheWheelScrollWithoutReachingTheContent) {
    host->SetContent(600, 500);
    int downs = 0, clicks = 0;
    host->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; });
    host->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    // The vertical bar's lower arrow: 114..131 down the host, 181..198 across.
    ClickAt(form, 10 + 189, 10 + 122);
    EXPECT_EQ(host->VertScrollBar().Position(), 10);
    EXPECT_EQ(host->ScrollOffset(), (TPoint{0, 10}));
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 0);
    using Entry = std::tuple<TScrollBarKind, TScrollCode, int>;
    EXPECT_EQ(host->log, (std::vector<Entry>{{sbVertical, scLineDown, 10}, {sbVertical, scEndScroll, 10}}));
    ClickAt(form, 60, 60);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);

    WheelAt(form, 60, 60, -1);
    EXPECT_EQ(host->VertScrollBar().Position(), 40);
    WheelAt(form, 60, 60, -1, {ssShift});
    EXPECT_EQ(host->HorzScrollBar().Position(), 30);
    // Without bars the wheel is not the control's to use.
    host->SetScrollBars(ssNone);
    WheelAt(form, 60, 60, -1);
    EXPECT_EQ(host->VertScrollBar().Position(), 40);
}

TEST_F(ScrollingControl, RangesThatShrinkMoveThePositionAndTellTheSubclass) {
    host->SetContent(600, 500);
    WheelAt(form, 60, 60, -20);
    EXPECT_EQ(host->VertScrollBar().Position(), 500 - 129) << "the last page";
    host->SetHeight(300);  // 279 high inside: the last page starts at 221
    EXPECT_EQ(host->VertScrollBar().Position(), 221);
    EXPECT_EQ(host->ScrollOffset().Y, 221);
    ASSERT_FALSE(host->log.empty());
    EXPECT_EQ(host->log.back(), std::make_tuple(sbVertical, scPosition, 221));
}

}  // namespace
