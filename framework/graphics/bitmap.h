// 32-bit pixel buffers and the PNG codec under them.
//
// Pixels are 0xAARRGGBB words with straight (not premultiplied) alpha: what a PNG file holds comes
// back unchanged, and Draw blends at the point of use. Frames and back buffers keep alpha 0xFF.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/colors.h"
#include "framework/core/types.h"

namespace korvane {

using TPixel = std::uint32_t;

constexpr TPixel PixelFromRGB(std::uint32_t rgb /* 0x00BBGGRR */, std::uint8_t alpha = 0xFF) {
    return (TPixel(alpha) << 24) | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
constexpr std::uint32_t RGBFromPixel(TPixel p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

class EPngError : public Exception {
public:
    using Exception::Exception;
};

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixel fill = 0xFF000000);
    // A bitmap whose pixels are not set yet, for a decoder that sets every one: its memory is
    // touched only as rows are written, so what a decoder that stops early used follows the rows
    // it really had. A negative size counts as 0.
    static TBitmap Unfilled(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    // Resizes and fills; a negative size counts as 0.
    void SetSize(int width, int height, TPixel fill = 0xFF000000);

    TPixel Pixel(int x, int y) const { return FPixels[std::size_t(y) * FWidth + x]; }
    void SetPixel(int x, int y, TPixel p) { FPixels[std::size_t(y) * FWidth + x] = p; }
    TPixel* Row(int y) { return FPixels.data() + std::size_t(y) * FWidth; }
    const TPixel* Row(int y) const { return FPixels.data() + std::size_t(y) * FWidth; }
    TPixel* Data() { return FPixels.data(); }
    const TPixel* Data() const { return FPixels.data(); }

    // PNG through libpng: 1 to 16 bits, palette, grey, with or without alpha, interlaced.
    // Malformed, truncated or oversized data throws EPngError with the reason: bytes that are no
    // PNG file, a picture of more than kMaxPngPixels, image data too short for the picture its
    // header declares (all three found before anything is allocated for the pixels), or libpng's.
    void LoadFromPng(const TBytes& png);
    TBytes SaveToPng() const;
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    friend bool operator==(const TBitmap&, const TBitmap&) = default;

private:
    // Leaves new elements unset (a vector would zero them), which Unfilled needs.
    template <class T>
    struct TUnsetAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = TUnsetAllocator<U>;
        };
        TUnsetAllocator() = default;
        template <class U>
        TUnsetAllocator(const TUnsetAllocator<U>&) noexcept {}
        template <class U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... A>
        void construct(U* p, A&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
        }
    };

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TPixel, TUnsetAllocator<TPixel>> FPixels;
};

// Pictures larger than this many pixels (8192 x 8192) are refused before any allocation.
inline constexpr std::uint64_t kMaxPngPixels = kMaxPicturePixels;

TBitmap DecodePng(const std::uint8_t* data, std::size_t size);
TBytes EncodePng(const TBitmap& bitmap);

}  // namespace korvane
