// Basic value types shared by every layer of the framework.
#pragma once

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

// User-visible text: UTF-16 code units.
using WideString = std::u16string;
// Narrow text: bytes in the system code page (Windows-1252 here).
using AnsiString = std::string;
using TBytes = std::vector<std::uint8_t>;

// The largest window a desktop can show, in pixels each way (an 8K screen is 7680 x 4320). No
// control, and so no window, is made larger, and a form file that gives a control, a margin or an
// image list a larger size is refused with the property's line and column.
inline constexpr int kMaxWindowSize = 8192;
// The most pixels one picture may have (a PNG file, an entry of an image list): as many as the
// largest window shows. Larger pictures are refused before anything is allocated for them.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{kMaxWindowSize} * kMaxWindowSize;

// Positions and sizes come from outside (form files, callers, pictures): their sums and
// differences are taken in 64 bits and brought back into int's range instead of overflowing.
constexpr int ClampToInt(std::int64_t v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v); }
constexpr int AddClamped(int a, int b) { return ClampToInt(std::int64_t{a} + b); }
constexpr int SubClamped(int a, int b) { return ClampToInt(std::int64_t{a} - b); }

// Point and rectangle arithmetic saturates at int's limits (see AddClamped).
struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
    friend TPoint operator+(TPoint a, TPoint b) { return {AddClamped(a.X, b.X), AddClamped(a.Y, b.Y)}; }
    friend TPoint operator-(TPoint a, TPoint b) { return {SubClamped(a.X, b.X), SubClamped(a.Y, b.Y)}; }
    TPoint& operator+=(TPoint o) { return *this = *this + o; }
    TPoint& operator-=(TPoint o) { return *this = *this - o; }
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and bottom are exclusive, as everywhere in the drawing model.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return SubClamped(Right, Left); }
    int Height() const { return SubClamped(Bottom, Top); }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    TPoint CenterPoint() const {
        return {ClampToInt(Left + (std::int64_t{Right} - Left) / 2), ClampToInt(Top + (std::int64_t{Bottom} - Top) / 2)};
    }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    // Whether `r` lies wholly inside (an empty `r` lies inside everything).
    bool ContainsRect(const TRect& r) const {
        return r.IsEmpty() || (r.Left >= Left && r.Top >= Top && r.Right <= Right && r.Bottom <= Bottom);
    }
    bool IntersectsWith(const TRect& o) const { return !Intersect(o).IsEmpty(); }
    TRect Offset(int dx, int dy) const {
        return {AddClamped(Left, dx), AddClamped(Top, dy), AddClamped(Right, dx), AddClamped(Bottom, dy)};
    }
    TRect Offset(TPoint d) const { return Offset(d.X, d.Y); }
    // Grown by dx on the left and right and dy on the top and bottom (shrunk when negative).
    TRect Inflate(int dx, int dy) const {
        return {SubClamped(Left, dx), SubClamped(Top, dy), AddClamped(Right, dx), AddClamped(Bottom, dy)};
    }
    // The common part; an empty rectangle at (0, 0) when there is none.
    TRect Intersect(const TRect& o) const;
    // Smallest rectangle holding both; an empty operand is ignored.
    TRect Union(const TRect& o) const;
    // The same area with Left <= Right and Top <= Bottom.
    TRect Normalized() const {
        return {Left < Right ? Left : Right, Top < Bottom ? Top : Bottom, Left < Right ? Right : Left,
                Top < Bottom ? Bottom : Top};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, AddClamped(left, width), AddClamped(top, height)};
}

inline TRect TRect::Intersect(const TRect& o) const {
    TRect r{Left > o.Left ? Left : o.Left, Top > o.Top ? Top : o.Top,
            Right < o.Right ? Right : o.Right, Bottom < o.Bottom ? Bottom : o.Bottom};
    if (r.IsEmpty()) return {};
    return r;
}

inline TRect TRect::Union(const TRect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {Left < o.Left ? Left : o.Left, Top < o.Top ? Top : o.Top,
            Right > o.Right ? Right : o.Right, Bottom > o.Bottom ? Bottom : o.Bottom};
}

// A small bit set over an enumeration whose values are 0..31.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) FBits |= Bit(e);
    }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return FBits; }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& operator<<(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& operator>>(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    // One member at a time, as a program writes it: `Options() + goRowSelect`.
    constexpr TSet operator+(E e) const { return FromBits(FBits | Bit(e)); }
    constexpr TSet operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
    constexpr TSet& operator+=(TSet o) { return *this = *this + o; }
    constexpr TSet& operator-=(TSet o) { return *this = *this - o; }
    constexpr TSet& operator+=(E e) { return *this = *this + e; }
    constexpr TSet& operator-=(E e) { return *this = *this - e; }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    std::uint32_t FBits = 0;
};

// The framework's exception class. Its message is user-visible text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const WideString& message);
    explicit Exception(const std::string& utf8Message);
    const WideString& Message() const { return FMessage; }

private:
    WideString FMessage;
};

}  // namespace korvane
