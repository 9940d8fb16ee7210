// One call that makes every class of the framework known to form files.
#pragma once

namespace korvane {

// Registers the framework's classes and installs its message box (harmless to repeat).
void RegisterFrameworkClasses();

}  // namespace korvane
