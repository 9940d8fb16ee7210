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
// Only values that differ from their declared defaults are written. Files are UTF-8; strings are
// single-quoted ('' for a quote) and may be joined with #n code units; binary data is hex in braces.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/classes.h"

namespace korvane {

// A form file that cannot be read; Line() and Column() are 1-based and also lead the message.
class EFormError : public Exception {
public:
    EFormError(int line, int column, const std::string& what);
    int Line() const { return FLine; }
    int Column() const { return FColumn; }

private:
    int FLine;
    int FColumn;
};

// Larger files are refused before parsing.
inline constexpr std::size_t kMaxFormFileSize = 16u << 20;
inline constexpr int kMaxFormNesting = 64;

std::string WriteComponent(const TComponent& root);

// Reads a form file into an existing root whose class is the file's class or derives from it:
// this is how a form builds itself from its description. Components created by the file are owned
// by the root. On error every component the read created is destroyed again and EFormError thrown.
void ReadComponent(TComponent& root, std::string_view text);

// Creates the root by the file's class name (through the registry) and reads it.
std::unique_ptr<TComponent> ReadNewComponent(std::string_view text);

}  // namespace korvane
