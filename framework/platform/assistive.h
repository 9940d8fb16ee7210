// What a platform's accessibility adapter is to the message loop: it speaks the accessibility
// tree (framework/accessibility) to the platform's assistive technology, listening to the tree's
// events, and answers clients' requests on the user-interface thread when the loop runs.
#pragma once

namespace korvane {

class IAssistiveBridge {
public:
    virtual ~IAssistiveBridge() = default;
    // Answers what clients asked meanwhile and runs the actions they requested. The loop calls it
    // each time it runs; a request arriving while the loop sleeps wakes it through the display.
    virtual void Pump() = 0;
};

}  // namespace korvane
