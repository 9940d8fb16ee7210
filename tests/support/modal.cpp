/*
 * Arms a 5 ms timer, sharing a State with its callback, that runs the script once on the first
 * visible modal form and stops once that form is gone.
 */
#include "tests/support/modal.h"

#include <gtest/gtest.h>

#include <memory>

void WhenModalShown(std::function<void(TCustomForm&)> script) {
    struct State {
        TTimerId timer = 0;
        int ticks = 0;
        bool done = false;
    };
    UseHeadless();  // attended: the script answers the box
    auto state = std::make_shared<State>();
    constexpr int kTickMs = 5, kGiveUpTicks = 1000;
    state->timer = Application->SetTimer(kTickMs, [state, script = std::move(script)] {
        TCustomForm* form = Application->ModalForm();
        if (!state->done && form && form->Visible()) {
            state->done = true;
            script(*form);
            return;
        }
        if (state->done && (!form || !form->Visible())) {
            Application->KillTimer(state->timer);
            return;
        }
        // Ticks also count while a dialog the script left open stays visible; if no modal form
        // ever appears, the timer stops quietly after the same count.
        if (++state->ticks < kGiveUpTicks) return;
        Application->KillTimer(state->timer);
        if (form) {
            ADD_FAILURE() << "the dialog was still open: cancelled";
            form->SetModalResult(mrCancel);
        }
    });
}
