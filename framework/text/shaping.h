// Shaping of one run of text (one script, one direction, one face at one size) with HarfBuzz on
// the FreeType face the font layer has already loaded, and a bounded cache of the results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/win32_names_begin.h"

struct FT_FaceRec_;

namespace korvane {

// One glyph of a shaped run, in the run's visual order (left to right). Distances are 26.6 pixels.
struct TShapedGlyph {
    std::uint32_t glyph = 0;  // glyph index in the face
    int cluster = 0;          // UTF-16 index of the first code unit the glyph comes from
    int advance = 0;
    int xOffset = 0;
    int yOffset = 0;  // up
};

// A logical range of the text with what shaping needs to know about it.
struct TShapeRun {
    int start = 0;
    int length = 0;
    std::uint32_t script = 0;  // ISO 15924 tag packed big-endian ('Latn'), 0: let the shaper guess
    bool rightToLeft = false;
    // Plain: no kerning and no ligatures, glyph by glyph as plain desktop text output draws simple
    // scripts; full: every feature the script's shaper applies (joining, marks, reordering).
    bool full = false;
};

// Shapes `run` of `text` (the text around the run is context for joining) with the face's active
// size. Hinted advances, as the glyphs are rendered.
std::vector<TShapedGlyph> ShapeRun(FT_FaceRec_* face, std::u16string_view text, const TShapeRun& run);

// Whether a run needs full shaping: a complex script, or any combining mark or joiner in it.
bool NeedsFullShaping(std::u16string_view text, int start, int length, std::uint32_t script);

// Whether every code point of the text is of a simple script or common, with no mark, joiner or
// direction control: such text is drawn glyph by glyph, without shaping or bidi.
bool IsPlainText(std::u16string_view text);

// Results by (owner, text, direction: a TTextDirection), the least recently used dropped beyond `capacity` entries.
template <class Value>
class TShapeCache {
public:
    explicit TShapeCache(std::size_t capacity) : FCapacity(capacity) {}

    const Value* Find(const void* owner, std::u16string_view text, int direction) {
        auto it = FIndex.find(Key{owner, std::u16string(text), direction});
        if (it == FIndex.end()) return nullptr;
        FOrder.splice(FOrder.begin(), FOrder, it->second);
        return &it->second->second;
    }
    const Value& Add(const void* owner, std::u16string_view text, int direction, Value value) {
        Key key{owner, std::u16string(text), direction};
        auto it = FIndex.find(key);
        if (it != FIndex.end()) {
            it->second->second = std::move(value);
            FOrder.splice(FOrder.begin(), FOrder, it->second);
            return it->second->second;
        }
        FOrder.emplace_front(key, std::move(value));
        FIndex.emplace(std::move(key), FOrder.begin());
        while (FOrder.size() > FCapacity) {
            FIndex.erase(FOrder.back().first);
            FOrder.pop_back();
        }
        return FOrder.front().second;
    }
    std::size_t Size() const { return FOrder.size(); }
    void Clear() {
        FIndex.clear();
        FOrder.clear();
    }

private:
    struct Key {
        const void* owner;
        std::u16string text;
        int direction;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::u16string>()(k.text) ^ (std::hash<const void*>()(k.owner) * 31) ^ std::size_t(k.direction);
        }
    };
    std::size_t FCapacity;
    std::list<std::pair<Key, Value>> FOrder;  // most recent first
    std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, Hash> FIndex;
};

}  // namespace korvane

#include "framework/core/win32_names_end.h"
