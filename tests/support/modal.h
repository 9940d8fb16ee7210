// Driving a modal dialog as a user would: a script that runs inside the dialog's own modal loop,
// once the dialog shows, and types and clicks on it through the kit.
#pragma once

#include <functional>

#include "tests/support/kit.h"

// Runs `script` on the next modal form once it is shown. A dialog the script leaves open is
// cancelled after a few seconds and the test fails, so that a test never hangs.
void WhenModalShown(std::function<void(TCustomForm&)> script);
