// What formview does with a form file before it shows it, shared with the form fuzz target so
// that the target goes the same way as the program.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/controls/forms.h"

namespace formview {

// The file's root, built from the class registry and read from the file as a viewer reads it:
// nothing of the program runs, so every event keeps its handler's name and stays unassigned. A
// form class that builds itself from a description compiled into its program (the utility's
// window does) is emptied first, so that what shows is the file and nothing else. A file the
// reader refuses throws its EFormError. A root class nobody registered (a program's own form
// class) is stood in for by TForm, and `standIn` then says so in one line.
std::unique_ptr<korvane::TComponent> LoadForm(std::string_view text, const std::string& file,
                                              std::string* standIn = nullptr);

// A form as it is, or a control shown on a plain form of its size (made in `host`); nullptr when
// the root is neither.
korvane::TCustomForm* AsForm(std::unique_ptr<korvane::TComponent>& root, std::unique_ptr<korvane::TForm>& host);

// Where the file's first line names the root's class ("object Name: TClass"), counted as the form
// reader counts (1-based, code points, after a byte-order mark); 1, 1 when the header does not read.
struct TFilePosition {
    int line = 1;
    int column = 1;
};
TFilePosition RootClassPosition(std::string_view text);

}  // namespace formview
