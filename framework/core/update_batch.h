// Changes between Begin and the matching End are announced once, at the end: what lists and
// collections do around BeginUpdate / EndUpdate.
#pragma once

namespace korvane {

class TUpdateBatch {
public:
    void Begin() { ++FDepth; }
    // Closes one level; true when it was the last and something changed inside.
    bool End() {
        if (FDepth == 0) return false;
        if (--FDepth > 0 || !FPending) return false;
        FPending = false;
        return true;
    }
    // Something changed; true when it is to be announced now, outside any batch.
    bool Change() {
        if (FDepth == 0) return true;
        FPending = true;
        return false;
    }

private:
    int FDepth = 0;
    bool FPending = false;
};

}  // namespace korvane
