// One call that makes every class of the component library (and of the framework under it)
// known to form files.
#pragma once

namespace korvane {

// Registers the library's classes on the palette page "Korvane" (harmless to repeat).
void RegisterComponentLibrary();

}  // namespace korvane
