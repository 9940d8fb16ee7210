/*
 * Maps between text indices and pixel positions on one laid-out line by scanning its clusters
 * linearly. CaretX and IndexAt convert in opposite directions, and CaretXs builds the whole
 * index-to-x table in one pass, calling CaretX only for the end index.
 */
#include "framework/text/layout.h"

namespace korvane {

int TLineLayout::CaretX(int index) const {
    // An empty line puts the caret at the paragraph's leading end: 0, or FWidth in right-to-left
    // text.
    if (FClusters.empty()) return FRightToLeft ? FWidth : 0;
    const TLayoutCluster* containing = nullptr;
    const TLayoutCluster* ending = nullptr;
    for (const TLayoutCluster& c : FClusters) {
        // An exact cluster start wins at once; otherwise a containing cluster's leading edge is
        // used, then the trailing edge of a cluster ending there.
        if (c.start == index) return c.rightToLeft ? c.right : c.left;
        if (c.start < index && index < c.end) containing = &c;
        if (c.end == index) ending = &c;
    }
    if (containing) return containing->rightToLeft ? containing->right : containing->left;
    if (ending) return ending->rightToLeft ? ending->left : ending->right;
    return index <= 0 ? (FRightToLeft ? FWidth : 0) : (FRightToLeft ? 0 : FWidth);
}

int TLineLayout::IndexAt(int x) const {
    if (FClusters.empty()) return 0;
    const TLayoutCluster* hit = &FClusters.front();
    // Defaults: x past the last cluster's left edge hits the last cluster; any x that falls in no
    // cluster otherwise keeps the first one.
    if (x >= FClusters.back().left) hit = &FClusters.back();
    for (const TLayoutCluster& c : FClusters)
        if (x >= c.left && x < c.right) {
            hit = &c;
            break;
        }
    // Example: a cluster spanning 10..20 with x=15 gives 30<=30, so the left half, which returns
    // start when the text is left-to-right.
    const bool leftHalf = 2 * x <= hit->left + hit->right;
    return leftHalf != hit->rightToLeft ? hit->start : hit->end;
}

std::vector<int> TLineLayout::CaretXs() const {
    std::vector<int> xs(std::size_t(FLength) + 1, 0);
    for (const TLayoutCluster& c : FClusters)
        for (int i = c.start; i < c.end; ++i) xs[std::size_t(i)] = c.rightToLeft ? c.right : c.left;
    xs[std::size_t(FLength)] = CaretX(FLength);
    return xs;
}

}  // namespace korvane
