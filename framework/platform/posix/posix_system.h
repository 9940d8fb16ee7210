// System services on Linux (see posix_system.cpp).
#pragma once

#include <memory>

#include "framework/platform/system.h"

namespace korvane {

std::unique_ptr<ISystem> CreatePosixSystem();

}  // namespace korvane
