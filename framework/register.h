// One call that makes every class of the framework known to form files.
#pragma once

namespace korvane {

// Registers the framework's classes and installs what shows its boxes, menus and hints (harmless
// to repeat).
void RegisterFrameworkClasses();

}  // namespace korvane
