// The timer component: OnTimer every Interval milliseconds while Enabled, from the message loop.
#pragma once

#include "framework/controls/application.h"

namespace korvane {

// Calls OnTimer every Interval milliseconds from the message loop.
class TTimer : public TComponent {
    PUBLISHED_CLASS(TTimer)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    // Whether it runs.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    // Milliseconds; 0 stops the timer.
    int Interval() const { return FInterval; }
    void SetInterval(int ms);
    // Every Interval milliseconds while Enabled, from the message loop.
    TNotifyEvent OnTimer;

    void Loaded() override;

private:
    void UpdateTimer();

    bool FEnabled = true;
    int FInterval = 1000;
    TTimerId FId = 0;
};

namespace timers {
// Makes TTimer known to form files.
void Register();
}  // namespace timers

}  // namespace korvane
