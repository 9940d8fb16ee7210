/*
 * Draws the gallery's icons in code. Each icon is a list of layers, each a shape given as an
 * inside test in unit coordinates plus a straight-alpha ARGB colour, and Render rasterises the
 * list at any size. For every pixel, Render tests each layer's shape at 16 points, turns the hit
 * count into coverage, and composites the layers back to front in premultiplied form before
 * converting the result back to straight alpha. The shape builders capture their numbers by value,
 * so the tests they return outlive the calls that made them.
 */
#include "examples/gallery/icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace korvane;

namespace {

// A shape in unit coordinates (0..1 across the icon, y down): whether a point lies inside.
using TShape = std::function<bool(double, double)>;

struct TLayer {
    TShape shape;
    // Alpha is the top byte, then red, green and blue.
    std::uint32_t argb;  // straight alpha
};

TShape Disc(double cx, double cy, double r) {
    // Compares squared distances, so no square root is needed; points on the circle count as
    // inside.
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
TShape Box(double l, double t, double r, double b) {
    return [=](double x, double y) { return x >= l && x <= r && y >= t && y <= b; };
}
TShape RoundBox(double l, double t, double r, double b, double radius) {
    return [=](double x, double y) {
        // dx is how far x lies outside the box inset by the radius, and zero inside it: with l =
        // 0, radius 0.1 and x = 0.02, dx = 0.08. Only corners, where dx and dy are both positive,
        // are rounded off.
        const double dx = std::max({l + radius - x, 0.0, x - (r - radius)});
        const double dy = std::max({t + radius - y, 0.0, y - (b - radius)});
        return x >= l && x <= r && y >= t && y <= b && dx * dx + dy * dy <= radius * radius;
    };
}
// A thick segment from (x1, y1) to (x2, y2) with round ends.
TShape Stroke(double x1, double y1, double x2, double y2, double width) {
    return [=](double x, double y) {
        const double vx = x2 - x1, vy = y2 - y1;
        // t is where the point projects onto the segment, as a fraction of it, clamped to the ends
        // so that the ends come out round; width is the full thickness, hence the comparison with
        // width squared over 4.
        const double t = std::clamp(((x - x1) * vx + (y - y1) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        const double dx = x - (x1 + t * vx), dy = y - (y1 + t * vy);
        return dx * dx + dy * dy <= width * width / 4;
    };
}
TShape Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        auto side = [&](double px, double py, double qx, double qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
        const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
        // Each side value is a cross product whose sign says which side of an edge the point lies
        // on; requiring all three to have the same sign accepts either winding, and points on an
        // edge count as inside.
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
}
TShape Union(std::vector<TShape> parts) {
    return [=](double x, double y) {
        for (const TShape& s : parts)
            if (s(x, y)) return true;
        return false;
    };
}

// The layers composited back to front, each pixel sampled on a 4 x 4 grid.
TBitmap Render(const std::vector<TLayer>& layers, int size) {
    // A pixel that no layer touches keeps the value 0, fully transparent.
    TBitmap out(size, size, 0);
    constexpr int n = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;  // premultiplied
            for (const TLayer& layer : layers) {
                int hits = 0;
                for (int sy = 0; sy < n; ++sy)
                    for (int sx = 0; sx < n; ++sx)
                        if (layer.shape((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)) ++hits;
                if (!hits) continue;
                // Coverage scales the layer's alpha: an opaque layer that hits 8 of the 16 samples
                // gives la = 0.5.
                const double la = (layer.argb >> 24) / 255.0 * hits / (n * n);
                // The over operation in premultiplied form: later layers in the list lie on top of
                // earlier ones.
                r = ((layer.argb >> 16) & 0xFF) * la + r * (1 - la);
                g = ((layer.argb >> 8) & 0xFF) * la + g * (1 - la);
                b = (layer.argb & 0xFF) * la + b * (1 - la);
                a = la + a * (1 - la);
            }
            if (a <= 0) continue;
            // Dividing by a returns to straight alpha; for one opaque layer at half coverage, r =
            // R * 0.5 and a = 0.5 give back R, with alpha lround(127.5) = 128.
            auto ch = [&](double v) { return std::uint32_t(std::lround(std::clamp(v / a, 0.0, 255.0))); };
            out.SetPixel(px, py, (std::uint32_t(std::lround(a * 255)) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b));
        }
    return out;
}

constexpr std::uint32_t kShadow = 0x40000000;  // a soft drop shadow under round icons
constexpr std::uint32_t kInk = 0xFF3A6EC0;     // line icons: a blue that reads on light and dark faces

}  // namespace

TBitmap DrawGalleryIcon(TGalleryIcon icon, int size) {
    std::vector<TLayer> layers;
    switch (icon) {
        case TGalleryIcon::giOk:
            // The round icons share a shadow disc shifted down and right, the body, a translucent
            // highlight up and left, and the white mark, in that order, since each layer is drawn
            // over the ones before it.
            layers = {{Disc(0.53, 0.55, 0.44), kShadow},
                      {Disc(0.5, 0.5, 0.44), 0xFF2E9B3C},
                      {Disc(0.45, 0.42, 0.3), 0x3CFFFFFF},
                      {Union({Stroke(0.27, 0.52, 0.43, 0.68, 0.13), Stroke(0.43, 0.68, 0.73, 0.33, 0.13)}), 0xFFFFFFFF}};
            break;
        case TGalleryIcon::giCancel:
            layers = {{Disc(0.53, 0.55, 0.44), kShadow},
                      {Disc(0.5, 0.5, 0.44), 0xFFD23C32},
                      {Disc(0.45, 0.42, 0.3), 0x3CFFFFFF},
                      {Union({Stroke(0.32, 0.32, 0.68, 0.68, 0.13), Stroke(0.68, 0.32, 0.32, 0.68, 0.13)}), 0xFFFFFFFF}};
            break;
        case TGalleryIcon::giOpen:
            // The folder's back with its tab, and the open front leaning out of it.
            layers = {{RoundBox(0.06, 0.18, 0.46, 0.4, 0.06), 0xFFB9861A},
                      {RoundBox(0.06, 0.28, 0.86, 0.86, 0.06), 0xFFD09C22},
                      {Union({Triangle(0.24, 0.46, 0.98, 0.46, 0.84, 0.86), Triangle(0.24, 0.46, 0.06, 0.86, 0.84, 0.86)}),
                       0xF2F5CD5A}};
            break;
        case TGalleryIcon::giSave:
            layers = {{RoundBox(0.08, 0.08, 0.92, 0.92, 0.1), 0xFF2F5FA8},
                      {Box(0.24, 0.08, 0.76, 0.38), 0xFFE6ECF5},
                      {Box(0.6, 0.13, 0.7, 0.33), 0xFF2F5FA8},
                      {RoundBox(0.2, 0.55, 0.8, 0.92, 0.04), 0xFFFFFFFF},
                      {Box(0.28, 0.65, 0.72, 0.7), 0x80607080},
                      {Box(0.28, 0.76, 0.72, 0.81), 0x80607080}};
            break;
        case TGalleryIcon::giAlignLeft:
        case TGalleryIcon::giAlignCenter:
        case TGalleryIcon::giAlignRight: {
            // Four bars on rows 0.2, 0.4, 0.6 and 0.8. Right-aligned, the 0.55 bar starts at 0.35;
            // each stroke is inset by 0.04 and has round ends of radius 0.05, so the bar spans l -
            // 0.01 to l + w + 0.01.
            const double widths[4] = {0.8, 0.55, 0.7, 0.45};
            std::vector<TShape> bars;
            for (int i = 0; i < 4; ++i) {
                const double w = widths[i], y = 0.2 + i * 0.2;
                const double l = icon == TGalleryIcon::giAlignLeft ? 0.1
                                 : icon == TGalleryIcon::giAlignRight ? 0.9 - w
                                                                      : 0.5 - w / 2;
                bars.push_back(Stroke(l + 0.04, y, l + w - 0.04, y, 0.1));
            }
            layers = {{Union(bars), kInk}};
            break;
        }
        case TGalleryIcon::giPrevious:
            // A disc with a white triangle whose tip points left at x = 0.3; the next icon mirrors
            // it with its tip at x = 0.7.
            layers = {{Disc(0.5, 0.5, 0.44), 0xFF3C78C8}, {Triangle(0.64, 0.28, 0.64, 0.72, 0.3, 0.5), 0xFFFFFFFF}};
            break;
        case TGalleryIcon::giNext:
            layers = {{Disc(0.5, 0.5, 0.44), 0xFF3C78C8}, {Triangle(0.36, 0.28, 0.36, 0.72, 0.7, 0.5), 0xFFFFFFFF}};
            break;
        case TGalleryIcon::giBold:
            // A "B": a stem and two bowls.
            layers = {{Union({Stroke(0.3, 0.16, 0.3, 0.84, 0.16), Stroke(0.3, 0.18, 0.55, 0.18, 0.14),
                              Stroke(0.3, 0.5, 0.6, 0.5, 0.14), Stroke(0.3, 0.82, 0.6, 0.82, 0.14),
                              [](double x, double y) {
                                  const double d = std::hypot(x - 0.55, y - 0.34);
                                  // Each bowl is the right-hand part of a ring between 0.09 and
                                  // 0.23 from its centre.
                                  return x >= 0.5 && d >= 0.09 && d <= 0.23;
                              },
                              [](double x, double y) {
                                  const double d = std::hypot(x - 0.6, y - 0.66);
                                  return x >= 0.55 && d >= 0.09 && d <= 0.23;
                              }}),
                       kInk}};
            break;
        case TGalleryIcon::giItalic:
            layers = {{Union({Stroke(0.58, 0.16, 0.42, 0.84, 0.11), Stroke(0.42, 0.16, 0.74, 0.16, 0.09),
                              Stroke(0.26, 0.84, 0.58, 0.84, 0.09)}),
                       kInk}};
            break;
    }
    // An empty layer list yields a fully transparent bitmap.
    return Render(layers, size);
}
