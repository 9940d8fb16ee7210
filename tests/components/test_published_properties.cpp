// Every property each library class publishes, as its users know the list: a form file that sets
// all of them loads, and what it saves reads back to the same values. One row per class on the
// library's palette page.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "components/grids/Zrstringgrid.h"
#include "components/register.h"
#include "framework/core/collections.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/core/widestrings.h"
#include "framework/graphics/bitmap.h"
#include "framework/widgets/listbox.h"
#include "framework/widgets/updown.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The form the files describe: one method for each kind of event the classes publish.
class TPublishedForm : public TForm {
    PUBLISHED_CLASS(TPublishedForm)
public:
    using TForm::TForm;
    // A single template covers every event signature. Each instantiation named in DEFINE_CLASS is
    // a distinct method with the parameter list that kind of event takes. The body ignores its
    // arguments, because a handler here only has to be found by name when a file is loaded.
    template <class... A>
    void Handle(A...) {}
};

// Registers the handler instantiations under short names. The rows' On… values ("Notify", "Key",
// "DrawCell" and the rest) are these names. Events with the same parameter list share one name:
// OnRowMoved, OnClickCell and OnLoadValue all use "Moved".
DEFINE_CLASS(TPublishedForm, TForm,
    b.Method("Notify", &TPublishedForm::Handle<TObject*>)
     .Method("Key", &TPublishedForm::Handle<TObject*, unsigned short&, TShiftState>)
     .Method("KeyPress", &TPublishedForm::Handle<TObject*, char16_t&>)
     .Method("Mouse", &TPublishedForm::Handle<TObject*, TMouseButton, TShiftState, int, int>)
     .Method("MouseMove", &TPublishedForm::Handle<TObject*, TShiftState, int, int>)
     .Method("DrawCell", &TPublishedForm::Handle<TObject*, int, int, const TRect&, TGridDrawState>)
     .Method("Moved", &TPublishedForm::Handle<TObject*, int, int>)
     .Method("Title", &TPublishedForm::Handle<TObject*, int>)
     .Method("GetCell", &TPublishedForm::Handle<TObject*, int, int, WideString&, TZRGridColType&>)
     .Method("DrawItem", &TPublishedForm::Handle<TObject*, int, TRect, TOwnerDrawState>))

using Props = std::vector<std::pair<std::string, std::string>>;

// Concatenation keeps order and keeps duplicates. The left list is taken by value and extended, so
// kStandard is kPosition's five entries, then Cursor and Hint, then kHelp's three. A name on both
// sides would be written twice into the form file.
Props operator+(Props a, const Props& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Name comes with the block's header.
const Props kPosition = {{"Tag", "5"}, {"Left", "11"}, {"Top", "12"}, {"Width", "133"}, {"Height", "44"}};
// String values carry the form file's single quotes, as 'topic' does, while identifiers such as
// htKeyword stay bare. DescribeValue prints strings quoted the same way.
const Props kHelp = {{"HelpType", "htKeyword"}, {"HelpKeyword", "'topic'"}, {"HelpContext", "12"}};
// The standard set of the choosers, the group box, the splitter and the text combo box.
const Props kStandard = kPosition + Props{{"Cursor", "-21"}, {"Hint", "'tip'"}} + kHelp;
// {png} is a placeholder. FormFile swaps it for the braced hex of a real encoded picture, so the
// property receives valid image bytes.
const Props kPicture = {{"PngImage.Data", "{png}"}, {"PngOptions", "[pngGrayWhenDisabled]"}};

// The test fails any listed value that equals the one a freshly created control already has. Every
// entry here, and in each set built on it, must therefore move the property away from its default.
const Props kEdit = kPosition + Props{{"Align", "alCustom"},    {"Anchors", "[akTop, akRight]"},
                                      {"TabStop", "False"},     {"TabOrder", "0"},
                                      {"Enabled", "False"},     {"Visible", "False"},
                                      {"ShowHint", "True"},     {"ReadOnly", "True"},
                                      {"DBIndex", "'key'"},     {"Ctl3D", "False"},
                                      {"OnChange", "Notify"},   {"OnEnter", "Notify"},
                                      {"OnExit", "Notify"},     {"OnDblClick", "Notify"}};
const Props kEditTime = kEdit + Props{{"TimeFormat", "'HHMMSS'"}, {"Value", "3723000"}, {"Value64", "3723000000"}};
// Value 123 lies inside the Minimum..Maximum range of -50..500 set just before it in the same
// file.
const Props kEditNum = kEdit + Props{{"Minimum", "-50"}, {"Maximum", "500"}, {"Decimal", "1"},
                                     {"DisplayZero", "False"}, {"Value", "123"}};
const Props kEditAlpha = kEdit + Props{{"MaxLength", "20"}, {"Text", "'abc'"}};
// Text is written as quoted pieces joined by character codes, so the memo holds more than one
// line. ValueAt reads it back as one string.
const Props kMemo = kPosition + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"TabStop", "False"},
                                      {"TabOrder", "0"}, {"Enabled", "False"}, {"ScrollBars", "ssVertical"},
                                      {"Visible", "False"}, {"Text", "'one'#13#10'two'"}, {"WordWrap", "False"},
                                      {"MaxLength", "100"}, {"MaxLine", "3"}, {"DBIndex", "'key'"}};
// Dotted names such as Constraints.MinWidth or Font.Name set a property of a sub-object. FormFile
// writes them unchanged, and ValueAt walks the dots to read them back. PopupMenu names Popup1, one
// of the components FormFile always adds after the probe.
const Props kDrawGrid =
    kPosition + kHelp +
    Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"BorderStyle", "bsNone"},
          {"Constraints.MinWidth", "100"}, {"Constraints.MinHeight", "40"}, {"Constraints.MaxWidth", "600"},
          {"Constraints.MaxHeight", "400"}, {"ColCount", "7"}, {"Color", "clYellow"}, {"Cursor", "-21"},
          {"ParentCtl3D", "False"}, {"Ctl3D", "False"}, {"DefaultColWidth", "50"}, {"DefaultRowHeight", "20"},
          {"FixedColor", "clAqua"}, {"FixedCols", "2"}, {"FixedRows", "2"}, {"Font.Name", "'Arial'"},
          {"Font.Height", "-13"}, {"Options", "[goFixedVertLine, goVertLine, goRowSelect]"}, {"PopupMenu", "Popup1"},
          {"RowCount", "9"}, {"ScrollBars", "ssVertical"}, {"ShowHint", "True"}, {"TabOrder", "0"},
          {"TabStop", "False"}, {"Visible", "False"}, {"DoubleBuffered", "True"}, {"Hint", "'tip'"},
          {"OnColumnMoved", "Moved"}, {"OnDrawCell", "DrawCell"}, {"OnEnter", "Notify"}, {"OnKeyDown", "Key"},
          {"OnKeyPress", "KeyPress"}, {"OnKeyUp", "Key"}, {"OnMouseDown", "Mouse"}, {"OnMouseUp", "Mouse"},
          {"OnRowMoved", "Moved"}, {"OnClickCell", "Moved"}, {"OnDblClickCell", "Moved"}, {"OnLoadValue", "Moved"},
          {"OnSaveValue", "Moved"}, {"OnClickTitle", "Title"}, {"OnDblClickTitle", "Title"}};
// Items.Strings gives the list as one value; ValueAt stops at Items and compares the whole text.
// ItemIndex 1 picks the second of the three items, which are already in sorted order.
const Props kComboBox = kPosition + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"},
                                          {"DropDownCount", "12"}, {"ItemHeight", "18"},
                                          {"Enabled", "False"}, {"TabStop", "False"},
                                          {"TabOrder", "0"}, {"DBIndex", "'key'"},
                                          {"OnDrawItem", "DrawItem"}, {"OnSelect", "Notify"},
                                          {"Items.Strings", "('a' 'b' 'c')"}, {"Style", "csDropDownList"},
                                          {"Sorted", "True"}, {"ItemIndex", "1"},
                                          {"OnChange", "Notify"}, {"OnClick", "Notify"}};
// The in-grid editors: bound to a grid and a column. A fresh editor is hidden and flat already.
Props Editor(Props base) {
    // Visible is dropped and Ctl3D is set to True here. A fresh editor already has those values,
    // and keeping them would trip the check that each listed value differs from a new instance's.
    std::erase_if(base, [](const auto& p) { return p.first == "Visible"; });
    for (auto& [name, value] : base)
        if (name == "Ctl3D") value = "True";
    // Grid names Grid1, the draw grid every generated file contains. base was taken by value, so
    // kEditAlpha and the other shared sets stay unchanged.
    return base + Props{{"Grid", "Grid1"}, {"ColGrid", "2"}};
}

// values are written into the form file and compared after loading. published names are only
// checked to exist through FindProperty and never go into the file.
struct Row {
    Props values;
    // Published for code or never stored (a picture made from another, a count the control
    // computes, a value only code can give): the reader knows them, no file carries them.
    std::vector<std::string> published = {};
};

// A function-local static, built on the first call. By then the namespace-scope sets above it in
// this file are initialised. Rows are keyed by class name. A palette class with no row fails the
// test, while a row whose class is not on the palette is never looked at.
const std::map<std::string, Row>& Rows() {
    static const std::map<std::string, Row> rows = {
        {"TZREditTime", {kEditTime}},
        {"TZREditNum", {kEditNum}},
        {"TZREditDate", {kEdit + Props{{"Value", "42000"}}}},
        {"TZREditAlpha", {kEditAlpha}},
        {"TZRMemo", {kMemo}},
        {"TZRUpDown",
         {kPosition + Props{{"Align", "alCustom"}, {"Orientation", "udHorizontal"}, {"Increment", "5"},
                            {"AssociateEdit", "Buddy"}, {"OnUp", "Notify"}, {"OnDown", "Notify"}}}},
        {"TZRLabelInfo",
         {kPosition + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"Visible", "False"},
                            {"OnClick", "Notify"}, {"OnDblClick", "Notify"}, {"Caption", "'Ready'"},
                            {"LabelType", "2"}, {"Light", "True"}, {"LightColor", "clLime"},
                            {"AutoLoadMessage", "True"}}}},
        {"TZRLabel",
         {kPosition + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"Layout", "tlCenter"},
                            {"Visible", "False"}, {"WordWrap", "True"}, {"Alignment", "taCenter"},
                            {"AutoSize", "False"}, {"Caption", "'Label'"}, {"DBIndex", "'key'"},
                            {"AutoLoadMessage", "True"}}}},
        // The three classes that add nothing to their bases.
        {"TZRActionList", {{{"Tag", "5"}, {"Images", "Images1"}}}},
        {"TZRMainMenu", {{{"Tag", "5"}, {"Images", "Images1"}}}},
        {"TZRPopupMenu", {{{"Tag", "5"}, {"Images", "Images1"}, {"AutoPopup", "False"}, {"OnPopup", "Notify"}}}},
        {"TZRPaintBox",
         {kPosition + Props{{"DoubleBuffered", "True"}, {"Align", "alCustom"}, {"OnClick", "Notify"},
                            {"OnDblClick", "Notify"}, {"OnMouseDown", "Mouse"}, {"OnMouseUp", "Mouse"},
                            {"OnMouseMove", "MouseMove"}, {"OnResize", "Notify"}, {"OnPaint", "Notify"}}}},
        {"TZRDrawGrid", {kDrawGrid, {"VisibleColCount", "VisibleRowCount"}}},
        {"TZRStringGrid",
         {kDrawGrid + Props{{"ShowAlwaysCaption", "True"}, {"FixedFlat", "True"}, {"LinesColor", "clGray"},
                            {"OnDrawCellTitle", "DrawCell"}, {"OnGetCellTitle", "GetCell"},
                            {"OnGetCell", "GetCell"}},
          {"VisibleColCount", "VisibleRowCount"}}},
        {"TZRButton",
         {kPosition + kPicture +
              Props{{"AutoLoadMessage", "True"}, {"Layout", "blGlyphTop"}, {"Margin", "2"}, {"Spacing", "6"},
                    {"Default", "True"}, {"Cancel", "True"}, {"ModalResult", "1"}, {"Action", "Action1"},
                    {"Caption", "'Go'"}, {"Hint", "'tip'"}, {"Font.Name", "'Arial'"}, {"Enabled", "False"},
                    {"TabStop", "False"}, {"TabOrder", "0"}, {"OnMouseDown", "Mouse"}, {"OnMouseMove", "MouseMove"},
                    {"OnMouseUp", "Mouse"}, {"OnKeyDown", "Key"}, {"OnKeyPress", "KeyPress"}, {"OnKeyUp", "Key"},
                    {"OnEnter", "Notify"}, {"OnExit", "Notify"}, {"OnClick", "Notify"}},
          // A stock kind brings its own caption and picture: the row keeps the button's own.
          {"Glyph", "NumGlyphs", "Kind"}}},
        {"TZRSpeedButton",
         {kPosition + kPicture +
              Props{{"Align", "alCustom"}, {"ShowActionCaption", "False"}, {"AutoLoadMessage", "True"},
                    {"Flat", "True"}, {"GroupIndex", "1"}, {"AllowAllUp", "True"}, {"Down", "True"},
                    {"Layout", "blGlyphRight"}, {"Margin", "2"}, {"Spacing", "6"}, {"Action", "Action1"},
                    {"Caption", "'Go'"}, {"Hint", "'tip'"}, {"Font.Name", "'Arial'"}, {"Enabled", "False"},
                    {"OnClick", "Notify"}},
          {"Glyph", "NumGlyphs"}}},
        {"TZRImageList",
         {{{"Tag", "5"}, {"Width", "24"}, {"Height", "24"},
           {"PngImages", "<item Name = 'first' PngImage.Data = {png} end>"},
           {"PngOptions", "[pngGrayWhenDisabled]"}, {"EnabledImages", "False"}, {"AllocBy", "8"},
           {"BkColor", "clRed"}, {"BlendColor", "clBlue"}, {"DrawingStyle", "dsFocus"}, {"ImageType", "itMask"},
           {"Masked", "False"}, {"ShareImages", "True"}, {"OnChange", "Notify"}}}},
        {"TZRCheckBox",
         {kStandard + Props{{"Anchors", "[akTop, akRight]"}, {"Alignment", "taLeftJustify"}, {"Caption", "'Option'"},
                            {"Enabled", "False"}, {"Checked", "True"}, {"OnClick", "Notify"}, {"TabStop", "False"},
                            {"TabOrder", "0"}, {"Visible", "False"}, {"DBIndex", "'key'"},
                            {"AutoLoadMessage", "True"}}}},
        {"TZRRadioButton",
         {kPosition + Props{{"Caption", "'Choice'"}, {"Checked", "True"}, {"DBIndex", "'key'"}, {"DBValue", "3"},
                            {"AutoLoadMessage", "True"}}}},
        {"TZREditColor",
         {kStandard + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"Visible", "False"},
                            {"EditColor", "clNavy"}, {"DBIndex", "'key'"}, {"OnChange", "Notify"}}}},
        {"TZREditFont",
         {kStandard + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"Visible", "False"},
                            {"ColorBk", "clYellow"}, {"EditFont.Charset", "0"}, {"EditFont.Color", "clRed"},
                            {"EditFont.Height", "-15"}, {"EditFont.Name", "'Times New Roman'"},
                            {"EditFont.Style", "[fsBold]"}, {"DBIndex", "'key'"}, {"UseFontEffects", "False"},
                            {"OnChange", "Notify"}}}},
        // Values live only while the program runs: a file's Value finds no item to select.
        {"TZRComboBox", {kComboBox, {"Value"}}},
        {"TZRComboBoxText",
         {kStandard + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"TabStop", "False"},
                            {"TabOrder", "0"}, {"Enabled", "False"}, {"Text", "'free'"}, {"MaxLength", "10"},
                            {"OnChange", "Notify"}, {"OnEnter", "Notify"}, {"OnExit", "Notify"},
                            {"OnDblClick", "Notify"}, {"DBIndex", "'key'"}}}},
        {"TZRGroupBox",
         {kStandard + Props{{"Align", "alCustom"}, {"Anchors", "[akTop, akRight]"}, {"Caption", "'Group'"},
                            {"TabStop", "True"}, {"TabOrder", "0"}, {"Visible", "False"},
                            {"AutoLoadMessage", "True"}}}},
        {"TZRSplitter",
         {kStandard + Props{{"Align", "alCustom"}, {"InvertResize", "True"}, {"FirstControl", "Buddy"},
                            {"SecondControl", "Grid1"}, {"FirstControlMinSize", "10"},
                            {"SecondControlMinSize", "20"}}}},
        {"TZRGridAlpha", {Editor(kEditAlpha)}},
        {"TZRGridMemo", {Editor(kMemo)}},
        {"TZRGridNum", {Editor(kEditNum) + Props{{"AutoMove", "False"}}}},
        {"TZRGridTime", {Editor(kEditTime)}},
        {"TZRGridComboBox", {Editor(kComboBox), {"Value"}}},
    };
    return rows;
}

// Two uppercase digits per byte, high nibble first: a byte 0x3C becomes "3C". The result serves as
// the form file's binary literal and as DescribeValue's spelling of byte values.
std::string Hex(const TBytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::string PngHex() {
    // Encodes a 4×3 bitmap filled with one colour as PNG and wraps its hex in braces. This is the
    // literal that replaces {png}.
    return "{" + Hex(EncodePng(TBitmap(4, 3, 0x80FF0000))) + "}";
}

// A form holding one `Probe` of the class, set as the row says, and the components its references
// name.
std::string FormFile(const std::string& className, const Props& values) {
    // Encoded once and reused for every row.
    static const std::string png = PngHex();
    // The component under test is always named Probe, so the test finds it with FindComponent
    // whatever its class.
    std::string text = "object Form1: TPublishedForm\n  object Probe: " + className + "\n";
    for (const auto& [name, value] : values) {
        std::string v = value;
        // Only the first {png} in a value is replaced, and 5 is the placeholder's length. Each
        // value that uses it has one: PngImage.Data, and the single item in TZRImageList's
        // PngImages.
        if (auto at = v.find("{png}"); at != std::string::npos) v.replace(at, 5, png);
        // Four spaces of indent nest the property under Probe, inside Form1.
        text += "    " + name + " = " + v + "\n";
    }
    // The companions give reference properties something to name. Buddy serves AssociateEdit and
    // FirstControl, Grid1 serves Grid and SecondControl, and Popup1, Images1 and Action1 (inside
    // an action list) cover the rest.
    return text +
           "  end\n"
           "  object Buddy: TZREditNum\n  end\n"
           "  object Grid1: TZRDrawGrid\n  end\n"
           "  object Popup1: TPopupMenu\n  end\n"
           "  object Images1: TZRImageList\n  end\n"
           "  object Actions: TActionList\n"
           "    object Action1: TAction\n      Caption = 'Act'\n    end\n"
           "  end\n"
           "end\n";
}

// A value as text, for comparing: sub-objects with all their properties, references by name.
std::string Describe(const TPersistent& obj);

// Sub-objects are described by content, not identity. A string list is described by its text, a
// collection as "2 items: (…) (…)" with each item fully described, and any other object by all its
// properties. This lets two separately loaded forms compare equal.
std::string DescribeValue(const TPersistent& obj, const TPropInfo& p) {
    if (p.kind == TPropKind::Object) {
        const TPersistent* sub = p.object(obj);
        // A missing sub-object reads as "none", the same word used for an empty reference or
        // handler.
        if (!sub) return "none";
        if (auto* list = dynamic_cast<const TWideStrings*>(sub)) return WideToUtf8(list->Text());
        if (auto* items = dynamic_cast<const TCollection*>(sub)) {
            std::string all = std::to_string(items->Count()) + " items:";
            for (int i = 0; i < items->Count(); ++i) all += " (" + Describe(*items->Items(i)) + ")";
            return all;
        }
        return Describe(*sub);
    }
    // Scalar values arrive as a variant. Each alternative is spelled like the form file where the
    // file has a spelling (True/False, quoted text, braced hex), so failure messages read like the
    // file.
    const TValue v = p.get(obj);
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (auto* w = std::get_if<WideString>(&v)) return "'" + WideToUtf8(*w) + "'";
    if (auto* a = std::get_if<AnsiString>(&v)) return "'" + *a + "'";
    if (auto* bytes = std::get_if<TBytes>(&v)) return "{" + Hex(*bytes) + "}";
    // References compare by component name, so Buddy in two different forms gives the same text.
    if (auto* c = std::get_if<TComponent*>(&v)) return *c ? (*c)->Name() : "none";
    if (auto* m = std::get_if<TMethodValue>(&v)) return m->name.empty() ? "none" : m->name;
    // An unlisted alternative gives "?" on both the probe and the fresh instance, so the "was not
    // taken" check fails for that property.
    return "?";
}

std::string Describe(const TPersistent& obj) {
    std::string all;
    // Each published property becomes name=value plus a space, in the order Properties() returns.
    // It calls DescribeValue, which calls back here for nested objects.
    for (const TPropInfo* p : obj.ClassType().Properties()) all += p->name + "=" + DescribeValue(obj, *p) + " ";
    return all;
}

// The value of "Name" or "Font.Name" of a component.
std::string ValueAt(const TPersistent& obj, const std::string& path) {
    // Walks a dotted path one segment at a time. For "Font.Name" it finds Font on the component,
    // steps into that object, then describes Name there. A missing property or an absent
    // sub-object returns bracketed text instead of throwing, so the failure shows which segment
    // broke.
    const TPersistent* at = &obj;
    std::string rest = path;
    for (;;) {
        const auto dot = rest.find('.');
        // When there is no dot, substr(0, npos) is the whole remaining path.
        const TPropInfo* p = at->ClassType().FindProperty(rest.substr(0, dot));
        if (!p) return "(no property " + rest.substr(0, dot) + ")";
        // A string list is written as List.Strings: the list is the value.
        const bool list = p->kind == TPropKind::Object && dynamic_cast<const TWideStrings*>(p->object(*at));
        if (dot == std::string::npos || list) return DescribeValue(*at, *p);
        at = p->object(*at);
        if (!at) return "(none)";
        rest = rest.substr(dot + 1);
    }
}

// For each palette class, it checks that the code-only names exist and loads a form that sets the
// row's values. It then saves that form, loads the saved text into a second form, and requires
// saving again to give identical text. Finally it checks each listed value property by property.
TEST(PublishedProperties, AFormSettingEveryPublishedPropertyLoadsAndSavesBackTheSame) {
    UseHeadless();
    // Registration must come before any load, because the generated file names library and
    // framework classes.
    RegisterComponentLibrary();
    for (const TClassInfo* info : PaletteClasses("Korvane")) {
        SCOPED_TRACE(info->name);
        auto row = Rows().find(info->name);
        if (row == Rows().end()) {
            // A missing row is recorded and the loop moves on, so one gap does not hide results
            // for the other classes.
            ADD_FAILURE() << "no row for " << info->name;
            continue;
        }
        for (const std::string& name : row->second.published)
            EXPECT_NE(info->FindProperty(name), nullptr) << name << " is not published";

        const std::string file = FormFile(info->name, row->second.values);
        TPublishedForm loaded(nullptr);
        try {
            ReadComponent(loaded, file);
        } catch (const EFormError& e) {
            // The loader's message is reported together with the whole generated file, and the
            // round trip is skipped for this class.
            ADD_FAILURE() << e.what() << "\n" << file;
            continue;
        }
        const std::string saved = WriteComponent(loaded);
        TPublishedForm reread(nullptr);
        ReadComponent(reread, saved);
        // Saving, reloading and saving again must give the same text, so a second pass neither
        // loses nor changes what the first pass wrote.
        EXPECT_EQ(WriteComponent(reread), saved);

        // A new instance with no owner, freed by unique_ptr. Its values are the baseline each
        // listed value must differ from.
        std::unique_ptr<TComponent> fresh(info->create(nullptr));
        // Probe is always present here: the load succeeded and the generated file declares it.
        const TComponent& probe = *loaded.FindComponent("Probe");
        const TComponent& again = *reread.FindComponent("Probe");
        for (const auto& [name, value] : row->second.values) {
            // The file's value took hold (so it differs from a new one's) and came back.
            const std::string got = ValueAt(probe, name);
            // Differing from a fresh instance shows the file's value was actually applied and did
            // not just coincide with a default.
            EXPECT_NE(got, ValueAt(*fresh, name)) << name << " = " << value << " was not taken";
            // Read from the second form, which was loaded only from saved text, so this checks
            // what the writer put out for each property.
            EXPECT_EQ(ValueAt(again, name), got) << name << " = " << value << " did not come back from\n" << saved;
        }
    }
}

}  // namespace
