// Integer properties at the ends of their range: what a hostile or careless form file, or a caller,
// may hand a component.
#pragma once

#include <string>
#include <vector>

#include "framework/core/classes.h"

using namespace korvane;

// Gives every integer and colour property of a component of class `info` (and of its sub-objects,
// such as Font) in turn the ends of its range, the largest value a form file may give it and the
// largest a caller may, each on a fresh component on a shown form; then paints the form, resizes
// the component and writes the form and reads it back. Reports as test failures what went wrong
// (an exception, a file the reader refuses); overflows show in the sanitizer build, where any
// undefined behaviour stops the test.
void SweepExtremeValues(const TClassInfo& info);

// The names of the classes a form file can create: the component library's (its palette page), or
// the framework's (the others); with the library registered.
std::vector<std::string> CreatableClassNames(bool library);
