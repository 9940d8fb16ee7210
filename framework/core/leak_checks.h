// Blocks a system library keeps for the whole life of the process are no leak of ours. The unit
// that brings such a library in names it here; sanitizer builds pass it on to the leak checker, so
// that every other leak still ends the program with a failure.
#pragma once

namespace korvane {

// Asks the leak checker to pass over blocks allocated inside `library` ("libdbus-1.so"), a string
// that lives as long as the program. Does nothing in builds without a leak checker.
void IgnoreLeaksInLibrary(const char* library);

}  // namespace korvane
