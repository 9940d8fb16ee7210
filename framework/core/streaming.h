// Form files: a component tree as nested text blocks of "Name = value" lines.
//
//   object MainForm: TMainForm
//     Caption = 'Main'#13#10'window'
//     Font.Style = [fsBold]
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// A component's values are written where they differ from what a newly made component of its class
// holds (the root's, where they differ from the declared defaults), so that reading gives the same
// tree. Files are UTF-8, with or without a byte-order mark; strings are single-quoted ('' for a
// quote) and may be joined with #n code units; binary data is hex in braces.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/classes.h"

namespace korvane {

// A form file that cannot be read; Line() and Column() are 1-based and also lead the message,
// after the file's name when the reader was given one ("main.form: line 3, column 5: ..."). Text
// from the file in the message is escaped (\xNN for control characters and stray bytes): the
// message is one printable line whatever the file holds.
class EFormError : public Exception {
public:
    EFormError(int line, int column, const std::string& what, const std::string& source = {});
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    // The name the reader was given for the text; empty when none.
    const std::string& Source() const { return FSource; }
    // What is wrong, without the name and position.
    const std::string& Reason() const { return FReason; }

private:
    int FLine;
    int FColumn;
    std::string FSource;
    std::string FReason;
};

// The limits shared by the writer and the reader, so that whatever is written reads back: the
// reader refuses a longer text before parsing it (a leading byte-order mark does not count) and
// deeper nesting where it starts; the writer refuses to produce either.
inline constexpr std::size_t kMaxFormFileSize = 16u << 20;
inline constexpr int kMaxFormNesting = 64;

// A component tree that cannot be written as a form file the reader would take back.
class EFormWriteError : public Exception {
public:
    EFormWriteError(std::string subject, const std::string& what);
    // The property at fault, dotted from the component ("Button1.PngImage.Data"), or the component.
    const std::string& Subject() const { return FSubject; }

private:
    std::string FSubject;
};

// The form file of `root` and everything it owns. Throws EFormWriteError, and writes nothing, when
// the text would pass kMaxFormFileSize (naming the largest value) or nest deeper than
// kMaxFormNesting (naming the component).
std::string WriteComponent(const TComponent& root);

// What becomes of the events a form file names. A program binds them to the root's published
// methods, and a method the root's class does not publish is an error. A viewer or a designer only
// keeps the names: nothing of the program runs, the events stay unassigned, a save writes the names
// back, and a name the root's class does not publish is accepted; a root class nobody registered
// (the form class of a program the viewer is not) is read into the root the viewer made.
enum class TEventBinding { Bind, NamesOnly };

// Reads a form file into an existing root whose class is the file's class or derives from it:
// this is how a form builds itself from its description. Components created by the file are owned
// by the root; every component field the root's class declares must be among them. On error every
// component the read created is destroyed again and EFormError thrown. `source` names the text in
// messages (the form file's name), so that a program with several forms says which one is wrong.
void ReadComponent(TComponent& root, std::string_view text, std::string_view source = {},
                   TEventBinding events = TEventBinding::Bind);

// Creates the root by the file's class name (through the registry) and reads it.
std::unique_ptr<TComponent> ReadNewComponent(std::string_view text, std::string_view source = {},
                                             TEventBinding events = TEventBinding::Bind);

}  // namespace korvane
