// System services on Windows (see win32_system.cpp).
#pragma once

#include <memory>

#include "framework/platform/system.h"

namespace korvane {

std::unique_ptr<ISystem> CreateWin32System();

}  // namespace korvane
