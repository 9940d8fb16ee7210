#include "framework/controls/timers.h"

namespace korvane {

DEFINE_CLASS(TTimer, TComponent,
    b.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
     .Property("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
     .Event("OnTimer", &TTimer::OnTimer))

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (FId) Application->KillTimer(FId);
}

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(int ms) {
    ms = std::max(ms, 0);
    if (ms == FInterval) return;
    FInterval = ms;
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (FId) Application->KillTimer(FId);
    FId = 0;
    if (ComponentState().Contains(csLoading)) return;  // Loaded starts it once everything is read
    if (!FEnabled || FInterval <= 0) return;
    // The handler is looked up at each tick: assigning OnTimer later in code needs no restart.
    FId = Application->SetTimer(FInterval, [this] { OnTimer(this); });
}

namespace timers {
void Register() { RegisterClasses({&TTimer::StaticClass()}); }
}  // namespace timers

}  // namespace korvane
