// Form files: round trips of every value kind, defaults left out, malformed files refused with
// their position and without leaving anything half-built.
#include <gtest/gtest.h>

#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/core/widestrings.h"

using namespace korvane;

namespace {

// Published below as name and value pairs, so a form file holds a name such as flSour, and a set
// of toppings is written as a bracketed list of names.
enum class TFlavour { flPlain, flSweet, flSour };
enum class TTopping { tpNuts, tpCream, tpFruit };
using TToppings = TSet<TTopping>;

}  // namespace

namespace korvane {
PUBLISH_ENUM(TFlavour, "TFlavour", {{"flPlain", 0}, {"flSweet", 1}, {"flSour", 2}});
PUBLISH_ENUM(TTopping, "TTopping", {{"tpNuts", 0}, {"tpCream", 1}, {"tpFruit", 2}});
}  // namespace korvane

namespace {

// A persistent sub-object whose declared defaults, 10 and 'inner', equal its initialisers, so a
// fresh one differs from its defaults in nothing.
class TInner : public TPersistent {
    PUBLISHED_CLASS(TInner)
public:
    int Size = 10;
    AnsiString Label = "inner";
};
DEFINE_CLASS(TInner, TPersistent,
             b.Property("Size", &TInner::Size, &TInner::Size, 10).Property("Label", &TInner::Label, &TInner::Label, AnsiString("inner")))

class TItem : public TComponent {
    // Besides ownership, TItem keeps its own parent and child tree: GetChildren tells the writer
    // which items to nest inside this one, AcceptChild lets the reader attach a nested TItem, and
    // Notification clears Buddy when that component goes.
    PUBLISHED_CLASS(TItem)
public:
    explicit TItem(TComponent* owner) : TComponent(owner) {}
    // Deleting the last child runs its destructor, which erases it from this FChildren, so the
    // vector shrinks each time and the loop ends when it is empty; the item then drops out of its
    // own parent's list.
    ~TItem() override {
        while (!FChildren.empty()) delete FChildren.back();
        if (FParent) std::erase(FParent->FChildren, this);
    }

    int Count = 0;
    std::int64_t Big = 0;
    bool Flag = false;
    TFlavour Flavour = TFlavour::flPlain;
    TToppings Toppings;
    TColor Colour = clWindow;
    WideString Text;
    AnsiString Narrow;
    TBytes Blob;
    TItem* Buddy = nullptr;
    TNotifyEvent OnPoke;
    TInner Inner;
    int LoadedCalls = 0;

    void Loaded() override {
        TComponent::Loaded();
        ++LoadedCalls;
    }
    bool HasParent() const override { return FParent != nullptr; }
    TComponent* GetParentComponent() const override { return FParent; }
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override {
        // Only children owned by root are reported, so an item owned elsewhere is not written
        // under this one.
        for (TItem* c : FChildren)
            if (c->Owner() == root) proc(c);
    }
    bool AcceptChild(TComponent* child) override {
        auto* item = dynamic_cast<TItem*>(child);
        // Anything other than a TItem is declined with false.
        if (!item) return false;
        Adopt(item);
        return true;
    }
    void Adopt(TItem* child) {
        child->FParent = this;
        FChildren.push_back(child);
    }
    const std::vector<TItem*>& Children() const { return FChildren; }
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // Without this Buddy would keep pointing at a freed item;
        // ReferencesToDestroyedComponentsAreDropped relies on it.
        if (op == opRemove && c == Buddy) Buddy = nullptr;
    }

private:
    TItem* FParent = nullptr;
    std::vector<TItem*> FChildren;
};
// The last argument of each Property is its declared default; Text, Narrow, Blob and Buddy have
// none. OnPoke is published as an event bound by method name, and Inner as a sub-object whose
// values are written under dotted names, as Always.Size shows for TTuned.
DEFINE_CLASS(TItem, TComponent,
    b.Property("Count", &TItem::Count, &TItem::Count, 0)
     .Property("Big", &TItem::Big, &TItem::Big, 0)
     .Property("Flag", &TItem::Flag, &TItem::Flag, false)
     .Property("Flavour", &TItem::Flavour, &TItem::Flavour, TFlavour::flPlain)
     .Property("Toppings", &TItem::Toppings, &TItem::Toppings, TToppings{})
     .Property("Colour", &TItem::Colour, &TItem::Colour, clWindow)
     .Property("Text", &TItem::Text, &TItem::Text)
     .Property("Narrow", &TItem::Narrow, &TItem::Narrow)
     .Property("Blob", &TItem::Blob, &TItem::Blob)
     .Property("Buddy", &TItem::Buddy, &TItem::Buddy)
     .Event("OnPoke", &TItem::OnPoke)
     .Object("Inner", [](const TItem& i) { return const_cast<TInner*>(&i.Inner); }))

// A class whose constructor sets values other than the declared defaults, as the library's controls
// set their font.
class TTuned : public TItem {
    PUBLISHED_CLASS(TTuned)
public:
    // Each value set here differs from the declared default: Count 5 against 0, Inner.Size 20
    // against 10, and Lines holding one line.
    explicit TTuned(TComponent* owner) : TItem(owner) {
        Count = 5;
        Inner.Size = 20;
        Lines.Add(u"first");
    }
    TInner Always;
    TWideStringList Lines;
};
// NoDefault makes Always written even while it holds its declared defaults.
DEFINE_CLASS(TTuned, TItem,
    b.Object("Always", [](const TTuned& t) { return const_cast<TInner*>(&t.Always); }, NoDefault)
     .Object("Lines", [](const TTuned& t) { return const_cast<TWideStringList*>(&t.Lines); }))

// A value that asks for more memory than there is.
class TGreedy : public TItem {
    PUBLISHED_CLASS(TGreedy)
public:
    explicit TGreedy(TComponent* owner) : TItem(owner) {}
    int Reserve() const { return 0; }
    // Throws std::bad_alloc for any value, so reading Reserve shows how the reader reports running
    // out of memory.
    void SetReserve(int) { throw std::bad_alloc(); }
};
DEFINE_CLASS(TGreedy, TItem, b.Property("Reserve", &TGreedy::Reserve, &TGreedy::SetReserve))

class TRoot : public TComponent {
    PUBLISHED_CLASS(TRoot)
public:
    explicit TRoot(TComponent* owner) : TComponent(owner) {}
    // Poked fits TNotifyEvent and is what OnPoke binds to by name; WrongShape's extra int&
    // parameter makes it a published method that does not fit.
    void Poked(TObject* sender) { lastPoked = sender; }
    void WrongShape(TObject*, int&) {}
    TObject* lastPoked = nullptr;
    // Published as a field, so reading fills it with the component the file names First.
    TItem* First = nullptr;
};
DEFINE_CLASS(TRoot, TComponent,
    b.Method("Poked", &TRoot::Poked).Method("WrongShape", &TRoot::WrongShape).Field("First", &TRoot::First))

class Streaming : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registered once for the suite so the reader can make components by class name.
        RegisterClasses(
            {&TItem::StaticClass(), &TTuned::StaticClass(), &TGreedy::StaticClass(), &TRoot::StaticClass()});
    }
};

// An item holding only defaults writes nothing but its object and end lines.
TEST_F(Streaming, DefaultsAreNotWritten) {
    TRoot root(nullptr);
    root.SetName("Root");
    auto* item = new TItem(&root);
    item->SetName("First");
    EXPECT_EQ(WriteComponent(root), "object Root: TRoot\n  object First: TItem\n  end\nend\n");
}

// The reader makes each component by class and sets what the file says: the writer leaves out what
// a new component of the class holds, and writes the rest, declared defaults included.
TEST_F(Streaming, ValuesAreWrittenWhereTheyDifferFromANewComponentOfTheClass) {
    TRoot root(nullptr);
    root.SetName("Root");
    (new TItem(&root))->SetName("First");
    // Changed is set back to the declared defaults, which differ from what TTuned's constructor
    // makes, so those values must be written; AsMade keeps what its constructor made, and only
    // Always, published NoDefault, appears for it.
    auto* changed = new TTuned(&root);
    changed->SetName("Changed");
    changed->Count = 0;
    changed->Inner.Size = 10;
    changed->Lines.Clear();
    (new TTuned(&root))->SetName("AsMade");

    const std::string text = WriteComponent(root);
    const std::string asMade = "  object AsMade: TTuned\n    Always.Size = 10\n    Always.Label = 'inner'\n  end\n";
    EXPECT_NE(text.find(asMade), std::string::npos) << "only the sub-object that is always written:\n" << text;

    TRoot copy(nullptr);
    ReadComponent(copy, text);
    auto* c = dynamic_cast<TTuned*>(copy.FindComponent("Changed"));
    auto* m = dynamic_cast<TTuned*>(copy.FindComponent("AsMade"));
    ASSERT_TRUE(c && m) << text;
    // Reading Changed must undo the constructor's values, or these would read 5, 10 would read 20,
    // and Lines would hold 1.
    EXPECT_EQ(c->Count, 0) << text;
    EXPECT_EQ(c->Inner.Size, 10) << text;
    EXPECT_EQ(c->Lines.Count(), 0) << text;
    EXPECT_EQ(m->Count, 5);
    EXPECT_EQ(m->Inner.Size, 20);
    EXPECT_EQ(m->Lines.Count(), 1);
    EXPECT_EQ(WriteComponent(copy), text);
}

TEST_F(Streaming, EveryValueKindRoundTrips) {
    TRoot root(nullptr);
    root.SetName("Root");
    auto* first = new TItem(&root);
    first->SetName("First");
    first->Count = -42;
    // 360000000000 lies beyond 32 bits, so Big's full 64-bit width is exercised.
    first->Big = 360000000000;
    first->Flag = true;
    first->Flavour = TFlavour::flSour;
    first->Toppings = {TTopping::tpNuts, TTopping::tpFruit};
    first->Colour = MakeTColor(0x004080FF);
    // A quote, a line break, accented letters and a character outside the basic plane must all
    // survive string quoting.
    first->Text = u"It's \u00e9t\u00e9\r\nline 2 \u03a9 \U0001F600 end";
    // A lone byte above 0x7F, which is not valid UTF-8 by itself, for the narrow string.
    first->Narrow = "caf\xE9";
    first->Blob = {0x89, 'P', 'N', 'G', 0, 255};
    first->Inner.Size = 3;
    // The third argument names the method, which the writer needs to write OnPoke = Poked.
    first->OnPoke = TNotifyEvent(&root, &TRoot::Poked, "Poked");
    auto* second = new TItem(&root);
    second->SetName("Second");
    second->Colour = clInfoBk;
    // Second is adopted by First and so is written nested inside it; with the Buddy pair, each
    // item refers to the other, and one of those references names a component the reader has not
    // yet made.
    first->Adopt(second);
    first->Buddy = second;
    second->Buddy = first;

    std::string text = WriteComponent(root);
    TRoot copy(nullptr);
    ReadComponent(copy, text);

    EXPECT_EQ(WriteComponent(copy), text);
    ASSERT_EQ(copy.First, copy.FindComponent("First"));
    TItem& f = *copy.First;
    EXPECT_EQ(f.Count, -42);
    EXPECT_EQ(f.Big, 360000000000);
    EXPECT_TRUE(f.Flag);
    EXPECT_EQ(f.Flavour, TFlavour::flSour);
    EXPECT_EQ(f.Toppings, (TToppings{TTopping::tpNuts, TTopping::tpFruit}));
    EXPECT_EQ(f.Colour, MakeTColor(0x004080FF));
    EXPECT_EQ(f.Text, first->Text);
    EXPECT_EQ(f.Narrow, "caf\xE9");
    EXPECT_EQ(f.Blob, first->Blob);
    EXPECT_EQ(f.Inner.Size, 3);
    EXPECT_EQ(f.Inner.Label, "inner");
    ASSERT_EQ(f.Children().size(), 1u);
    TItem* s = f.Children()[0];
    EXPECT_EQ(s->Name(), "Second");
    EXPECT_EQ(s->Colour, clInfoBk);
    EXPECT_EQ(f.Buddy, s);
    EXPECT_EQ(s->Buddy, &f);
    // Calling the read event reaches copy's Poked, bound by name.
    f.OnPoke(&f);
    EXPECT_EQ(copy.lastPoked, &f);
    // Loaded runs once per component, after the read, and csLoading is cleared by then.
    EXPECT_EQ(f.LoadedCalls, 1);
    EXPECT_EQ(s->LoadedCalls, 1);
    EXPECT_FALSE(f.ComponentState().Contains(csLoading));
}

TEST_F(Streaming, CreatesTheRootByClassName) {
    // The root's class comes from the file's first line, and First is filled from the nested
    // object.
    auto root = ReadNewComponent("object R: TRoot\n  object First: TItem\n    Count = 7\n  end\nend\n");
    auto* r = dynamic_cast<TRoot*>(root.get());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->First, nullptr);
    EXPECT_EQ(r->First->Count, 7);
}

TEST_F(Streaming, AcceptsHexNumbersAndColourValues) {
    TRoot root(nullptr);
    // A $ prefix marks hex: $1F is 31.
    ReadComponent(root, "object R: TRoot\n object First: TItem\n  Count = $1F\n  Colour = $80000018\n end\nend");
    EXPECT_EQ(root.First->Count, 31);
    EXPECT_EQ(root.First->Colour, clInfoBk);
}

// One malformed file: name labels the case, line is where the error must be reported and message
// is a fragment the error must contain.
struct BadFile {
    const char* name;
    std::string text;
    int line;
    const char* message;  // a fragment of the error
};

class MalformedFile : public Streaming, public ::testing::WithParamInterface<BadFile> {};

// However far reading got, a refused file must leave the root owning nothing and no longer
// loading.
TEST_P(MalformedFile, IsRefusedWithItsPositionAndLeavesNothing) {
    const BadFile& bad = GetParam();
    TRoot root(nullptr);
    try {
        ReadComponent(root, bad.text);
        FAIL() << "accepted";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Line(), bad.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
        // rfind from position 0 tests that the message begins with "line N, column ".
        EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(bad.line) + ", column ", 0), 0u) << e.what();
    }
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_FALSE(root.ComponentState().Contains(csLoading));
}

const std::string kHead = "object R: TRoot\n  object First: TItem\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    ::testing::Values(
        BadFile{"MissingEquals", kHead + "    Count 5\n  end\nend\n", 3, "expected '='"},
        BadFile{"UnknownClass", kHead + "  end\n  object X: TNoSuchThing\n  end\nend\n", 4, "unknown class TNoSuchThing"},
        BadFile{"UnknownProperty", kHead + "    Colour = clRed\n    Weight = 3\n  end\nend\n", 4, "unknown property Weight"},
        BadFile{"WrongValueType", kHead + "    Count = 'seven'\n  end\nend\n", 3, "expected an integer"},
        BadFile{"UnknownEnum", kHead + "    Flavour = flBitter\n  end\nend\n", 3, "unknown value flBitter"},
        BadFile{"UnknownSetElement", kHead + "    Toppings = [tpNuts, tpSalt]\n  end\nend\n", 3, "tpSalt"},
        BadFile{"OutOfRange", kHead + "    Count = 3000000000\n  end\nend\n", 3, "out of range"},
        BadFile{"UnresolvedReference", kHead + "    Buddy = Nobody\n  end\nend\n", 3, "unresolved reference to Nobody"},
        BadFile{"UnknownMethod", kHead + "    OnPoke = Missing\n  end\nend\n", 3, "no published method Missing"},
        BadFile{"MethodShape", kHead + "    OnPoke = WrongShape\n  end\nend\n", 3, "does not fit"},
        BadFile{"OddHex", kHead + "    Blob = {ABC}\n  end\nend\n", 3, "odd number"},
        BadFile{"DuplicateName", kHead + "  end\n  object First: TItem\n  end\nend\n", 4, "already exists"},
        BadFile{"TruncatedInBlock", kHead + "    Count = 1\n", 4, "unexpected end of file"},
        BadFile{"TruncatedString", kHead + "    Text = 'abc\n", 3, "line break inside a string"},
        BadFile{"TruncatedBinary", kHead + "    Blob = {0102", 3, "unterminated binary"},
        BadFile{"WrongRootClass", "object R: TItem\nend\n", 1, "not a TRoot"},
        BadFile{"TrailingText", kHead + "  end\nend\nobject\n", 5, "after the final"},
        BadFile{"TooDeep", [] {
                    std::string s = "object R: TRoot\n";
                    for (int i = 0; i < 70; ++i) s += "object I" + std::to_string(i) + ": TItem\n";
                    return s;
                }(), 66, "nested too deeply"},
        BadFile{"Huge", std::string(kMaxFormFileSize + 1, ' '), 1, "too large"},
        BadFile{"OutOfMemory", "object R: TRoot\n  object G: TGreedy\n    Reserve = 9\n  end\nend\n", 3,
                "out of memory"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the writer writes the reader reads, up to the limits they share; past them the writer
// refuses, names what is at fault and writes nothing.
TEST_F(Streaming, TheWriterKeepsToTheLimitsTheReaderTakes) {
    TRoot root(nullptr);
    root.SetName("Root");
    auto* first = new TItem(&root);
    first->SetName("First");
    // Two hex digits a byte, a line break and indent every 32 bytes: about 2.2 characters a byte.
    first->Blob.assign(kMaxFormFileSize * 10 / 23, 0xA5);
    const std::string text = WriteComponent(root);
    // kMaxFormFileSize * 10 / 23 bytes at about 2.2 characters each comes to roughly 0.96 of the
    // limit: under it, and over the 15/16 of it the next check asks for.
    ASSERT_LE(text.size(), kMaxFormFileSize);
    ASSERT_GT(text.size(), kMaxFormFileSize - kMaxFormFileSize / 16) << "near the limit";
    TRoot copy(nullptr);
    ReadComponent(copy, text);
    EXPECT_EQ(copy.First->Blob, first->Blob);

    // Half the limit in bytes writes about 1.1 times the limit in characters, so the writer must
    // throw and name both First.Blob and the limit.
    first->Blob.resize(kMaxFormFileSize / 2);
    (new TItem(&root))->SetName("Second");
    try {
        const std::string over = WriteComponent(root);
        FAIL() << "wrote " << over.size() << " bytes, which the reader refuses";
    } catch (const EFormWriteError& e) {
        EXPECT_EQ(e.Subject(), "First.Blob");
        EXPECT_NE(std::string(e.what()).find("First.Blob"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::to_string(kMaxFormFileSize)), std::string::npos) << e.what();
    }

    // Nesting: as deep as the reader goes, and no deeper.
    TRoot deep(nullptr);
    deep.SetName("Deep");
    TItem* parent = nullptr;
    // Each level is adopted by the one before, nesting one deeper. Level 1 is named First because
    // TRoot's published field First must find it when read back; at kMaxFormNesting the output
    // reads back, and one level more the writer refuses, naming the deepest item.
    for (int level = 1; level <= kMaxFormNesting + 1; ++level) {
        auto* item = new TItem(&deep);
        item->SetName(level == 1 ? "First" : "Level" + std::to_string(level));
        if (parent) parent->Adopt(item);
        parent = item;
        if (level == kMaxFormNesting) {
            TRoot back(nullptr);
            EXPECT_NO_THROW(ReadComponent(back, WriteComponent(deep)));
        }
    }
    try {
        WriteComponent(deep);
        FAIL() << "wrote nesting the reader refuses";
    } catch (const EFormWriteError& e) {
        EXPECT_EQ(e.Subject(), "Level" + std::to_string(kMaxFormNesting + 1)) << e.what();
    }
}

// A file saved by an editor that puts a UTF-8 byte-order mark in front reads as without it, and
// positions count from the character after it.
TEST_F(Streaming, AByteOrderMarkInFrontIsAccepted) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = "object R: TRoot\n  object First: TItem\n    Count = 7\n  end\nend\n";
    TRoot root(nullptr);
    ReadComponent(root, bom + text);
    EXPECT_EQ(root.First->Count, 7);
    auto made = ReadNewComponent(bom + text);
    ASSERT_NE(dynamic_cast<TRoot*>(made.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TRoot*>(made.get())->First->Count, 7);
    try {
        TRoot other(nullptr);
        ReadComponent(other, bom + "object R: TNoSuchRoot\nend\n");
        FAIL() << "accepted";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Line(), 1);
        // Counting from the character after the mark, TNoSuchRoot begins at column 11: "object", a
        // space, R, a colon and a space take columns 1 to 10.
        EXPECT_EQ(e.Column(), 11) << e.what();
    }
    // The mark counts nowhere else, nor toward the size limit.
    TRoot atLimit(nullptr);
    // Text padded to exactly kMaxFormFileSize characters is accepted with the three-byte mark in
    // front, so the mark is not counted toward the limit.
    std::string padded = text + std::string(kMaxFormFileSize - text.size(), ' ');
    EXPECT_NO_THROW(ReadComponent(atLimit, bom + padded));
    TRoot inside(nullptr);
    // A mark anywhere after the start is a fault of the file.
    EXPECT_THROW(ReadComponent(inside, "object R: TRoot\n" + bom + "end\n"), EFormError);
}

// Text from the file reaches messages escaped: a crafted file can neither steer the terminal nor
// break the message's one line.
TEST_F(Streaming, TextFromTheFileIsEscapedInMessages) {
    struct Case {
        std::string reason, shown;
    };
    // Escape characters, carriage returns, line feeds, stray bytes and C1 controls must appear as
    // \xHH, while well-formed multi-byte UTF-8 passes through unchanged.
    for (const Case& c : {Case{"chunk \x1B[2J claims", "chunk \\x1B[2J claims"},
                          Case{"two\r\nlines", "two\\x0D\\x0Alines"},
                          Case{"stray \xEF byte", "stray \\xEF byte"},
                          Case{"C1 \xC2\x9B control", "C1 \\xC2\\x9B control"},
                          Case{"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"}}) {
        EFormError e(3, 5, c.reason, "a\nb.form");
        // The source name is escaped in what() too, while Source() returns it as given and
        // Reason() holds the escaped reason.
        EXPECT_EQ(std::string(e.what()), "a\\x0Ab.form: line 3, column 5: " + c.shown);
        EXPECT_EQ(e.Reason(), c.shown);
        EXPECT_EQ(e.Source(), "a\nb.form");
    }
}

TEST_F(Streaming, UnnamedComponentsAndExtremeNumbersRoundTrip) {
    TRoot root(nullptr);
    root.SetName("Root");
    auto* first = new TItem(&root);
    first->SetName("First");
    // The smallest 64-bit value, whose magnitude has no positive counterpart, must round trip.
    first->Big = std::numeric_limits<std::int64_t>::min();
    auto* unnamed = new TItem(&root);
    unnamed->Count = 5;
    first->Adopt(unnamed);
    std::string text = WriteComponent(root);
    // An item without a name is written with its class alone.
    EXPECT_NE(text.find("object TItem"), std::string::npos);
    TRoot copy(nullptr);
    ReadComponent(copy, text);
    EXPECT_EQ(WriteComponent(copy), text);
    EXPECT_EQ(copy.First->Big, std::numeric_limits<std::int64_t>::min());
    ASSERT_EQ(copy.First->Children().size(), 1u);
    EXPECT_EQ(copy.First->Children()[0]->Count, 5);
}

TEST_F(Streaming, MissingPublishedFieldIsRefused) {
    TRoot root(nullptr);
    // The file gives no object named First for TRoot's published field, so it is refused and First
    // stays null.
    EXPECT_THROW(ReadComponent(root, "object R: TRoot\nend\n"), EFormError);
    EXPECT_EQ(root.First, nullptr);
}

TEST_F(Streaming, AMissingDeclaredComponentIsNamedWithTheFormFile) {
    TRoot root(nullptr);
    try {
        ReadComponent(root, "object R: TRoot\n  object Other: TItem\n  end\nend\n", "forms/root.form");
        FAIL() << "accepted";
    } catch (const EFormError& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.Source(), "forms/root.form");
        // Reported at the root's class, which is what declares the component.
        EXPECT_EQ(what.rfind("forms/root.form: line 1, column 11: ", 0), 0u) << what;
        EXPECT_NE(what.find("no component First"), std::string::npos) << what;
        EXPECT_NE(what.find("TRoot declares"), std::string::npos) << what;
    }
    EXPECT_EQ(root.ComponentCount(), 0) << "the component the file did give is gone again";
    EXPECT_EQ(root.First, nullptr);
}

TEST_F(Streaming, ADeclaredComponentOfAnotherClassIsNamedWithTheFormFile) {
    TRoot root(nullptr);
    try {
        // The file's First is a TRoot where TRoot declares a TItem; the refusal leaves the field
        // null.
        ReadComponent(root, "object R: TRoot\n  object First: TRoot\n  end\nend\n", "root.form");
        FAIL() << "accepted";
    } catch (const EFormError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("root.form: line ", 0), 0u) << what;
        EXPECT_NE(what.find("First is a TRoot, not the TItem that TRoot declares"), std::string::npos) << what;
    }
    EXPECT_EQ(root.First, nullptr);
}

TEST_F(Streaming, EveryErrorLeadsWithTheSourceNameWhenOneIsGiven) {
    // In "  object X: TNoSuchThing", TNoSuchThing begins at column 13; with a source name the
    // message starts with it and a colon, while Reason() holds the reason alone, without a
    // position.
    const std::string text = kHead + "  end\n  object X: TNoSuchThing\n  end\nend\n";
    try {
        ReadNewComponent(text, "lists.form");
        FAIL() << "accepted";
    } catch (const EFormError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("lists.form: line 4, column 13: unknown class TNoSuchThing", 0), 0u) << what;
        EXPECT_NE(what.find("RegisterComponentLibrary()"), std::string::npos) << what;
        EXPECT_EQ(e.Line(), 4);
        EXPECT_EQ(e.Reason().rfind("unknown class TNoSuchThing", 0), 0u) << e.Reason();
    }
    // Without a name the message is the position and the reason, as before.
    TRoot root(nullptr);
    try {
        ReadComponent(root, text);
        FAIL() << "accepted";
    } catch (const EFormError& e) {
        EXPECT_TRUE(e.Source().empty());
        EXPECT_EQ(std::string(e.what()).rfind("line 4, column 13: unknown class", 0), 0u) << e.what();
    }
}

TEST_F(Streaming, AViewerKeepsTheHandlersNamesAndBindsNone) {
    const std::string text =
        "object Root: TRoot\n"
        "  object First: TItem\n"
        "    OnPoke = Poked\n"
        "  end\n"
        "  object Second: TItem\n"
        "    OnPoke = NotWrittenYet\n"
        "  end\n"
        "end\n";
    {
        TRoot program(nullptr);
        try {
            ReadComponent(program, text);
            FAIL() << "a program binds its handlers, and NotWrittenYet is none of them";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), 6);
            EXPECT_EQ(e.Reason(), "TRoot has no published method NotWrittenYet");
        }
    }
    TRoot viewer(nullptr);
    ReadComponent(viewer, text, {}, TEventBinding::NamesOnly);
    auto* first = dynamic_cast<TItem*>(viewer.FindComponent("First"));
    auto* second = dynamic_cast<TItem*>(viewer.FindComponent("Second"));
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->OnPoke) << "unassigned";
    EXPECT_EQ(first->OnPoke.MethodName(), "Poked");
    first->OnPoke(first);
    EXPECT_EQ(viewer.lastPoked, nullptr) << "nothing of the root's ran";
    EXPECT_FALSE(second->OnPoke);
    EXPECT_EQ(second->OnPoke.MethodName(), "NotWrittenYet");
    EXPECT_EQ(WriteComponent(viewer), text) << "a save writes the names back";

    // A method of the wrong shape is still a fault of the file.
    TRoot wrong(nullptr);
    std::string shaped = text;
    // "= Poked" is seven characters, replaced by "= WrongShape": a method that exists but does not
    // fit is refused even when only names are bound.
    shaped.replace(shaped.find("= Poked"), 7, "= WrongShape");
    EXPECT_THROW(ReadComponent(wrong, shaped, {}, TEventBinding::NamesOnly), EFormError);
}

TEST_F(Streaming, ReferencesToDestroyedComponentsAreDropped) {
    TRoot root(nullptr);
    auto* a = new TItem(&root);
    auto* b = new TItem(&root);
    a->Buddy = b;
    // Deleting b notifies a, whose Notification clears Buddy.
    delete b;
    EXPECT_EQ(a->Buddy, nullptr);
}

TEST(ClassRegistry, CreatesByNameAndRegistersOnce) {
    // Registering TItem twice on the same palette page lists it once; FindClass ignores case, as
    // "titem" shows, and TPersistent has no create function while TRoot has one.
    RegisterComponents("Korvane", {&TItem::StaticClass()});
    RegisterComponents("Korvane", {&TItem::StaticClass()});
    auto page = PaletteClasses("Korvane");
    EXPECT_EQ(std::count(page.begin(), page.end(), &TItem::StaticClass()), 1);
    const TClassInfo* info = FindClass("titem");
    ASSERT_EQ(info, &TItem::StaticClass());
    std::unique_ptr<TComponent> made(info->create(nullptr));
    EXPECT_EQ(made->ClassName(), "TItem");
    EXPECT_EQ(FindClass("TNothing"), nullptr);
    EXPECT_FALSE(TRoot::StaticClass().create == nullptr);
    EXPECT_TRUE(TPersistent::StaticClass().create == nullptr);
}

// a owns one Counted and the owner a second: deleting a frees its own one too and leaves the
// owner's list, so alive falls from 3 to 1 and the count from 2 to 1; leaving the block frees the
// last.
TEST(Ownership, OwnerDestroysWhatItOwns) {
    static int alive = 0;
    struct Counted : TComponent {
        explicit Counted(TComponent* o) : TComponent(o) { ++alive; }
        ~Counted() override { --alive; }
    };
    {
        TComponent owner(nullptr);
        auto* a = new Counted(&owner);
        new Counted(a);
        new Counted(&owner);
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(owner.ComponentCount(), 2);
        delete a;  // takes its own with it and leaves the owner's list
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(owner.ComponentCount(), 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Ownership, DestroyComponentsLeavesTheOwnersOwnPartsWhichGoOnlyWithItAndAreNeverWritten) {
    static int alive = 0;
    struct Counted : TComponent {
        explicit Counted(TComponent* o) : TComponent(o) { ++alive; }
        ~Counted() override { --alive; }
    };
    {
        TComponent owner(nullptr);
        // part, marked a sub-component, survives DestroyComponents and is left out of the file;
        // the owner has no name, so the header shows only its class.
        auto* part = new Counted(&owner);  // as a control's constructor makes its button
        part->SetSubComponent(true);
        new Counted(&owner);  // what a form file or a program gave it
        new Counted(&owner);
        ASSERT_EQ(alive, 3);
        owner.DestroyComponents();
        EXPECT_EQ(alive, 1);
        ASSERT_EQ(owner.ComponentCount(), 1);
        EXPECT_EQ(owner.Components(0), part);
        EXPECT_EQ(WriteComponent(owner), "object TComponent\nend\n");
    }
    EXPECT_EQ(alive, 0) << "the parts go with their owner";
}

// Among many components names are looked up through an index: it follows every rename, removal
// and case, exactly as the walk through few components does.
TEST(Ownership, NamesAmongManyComponentsAreFoundAsAmongFew) {
    // Of 100 components every tenth, indexes 9, 19 and so on, is left unnamed. Lookups and clashes
    // ignore case, a rename frees the old name for another component, and deletion or
    // InsertComponent into another owner takes the name out of the first owner's lookup and into
    // the second's.
    TComponent owner(nullptr);
    std::vector<TComponent*> made;
    for (int i = 0; i < 100; ++i) {
        made.push_back(new TComponent(&owner));
        if (i % 10 != 9) made.back()->SetName("Part" + std::to_string(i));
    }
    EXPECT_EQ(owner.FindComponent("PART42"), made[42]);
    EXPECT_EQ(owner.FindComponent("Part9"), nullptr) << "left unnamed";
    EXPECT_THROW(made[9]->SetName("part42"), Exception);
    made[42]->SetName("Renamed");
    EXPECT_EQ(owner.FindComponent("Part42"), nullptr);
    EXPECT_EQ(owner.FindComponent("renamed"), made[42]);
    made[9]->SetName("Part42");
    EXPECT_EQ(owner.FindComponent("Part42"), made[9]);
    delete made[43];
    EXPECT_EQ(owner.FindComponent("Part43"), nullptr);
    TComponent other(nullptr);
    other.InsertComponent(made[44]);
    EXPECT_EQ(owner.FindComponent("Part44"), nullptr);
    EXPECT_EQ(other.FindComponent("Part44"), made[44]);
    auto* late = new TComponent(&owner);
    late->SetName("Late");
    EXPECT_EQ(owner.FindComponent("LATE"), late);
    // Part44 now belongs to other, so a new component of other cannot take that name.
    EXPECT_THROW((new TComponent(&other))->SetName("Part44"), Exception);
}

// Freeing many of the components an owner holds at once: those it keeps hear of each, and those
// freed go.
TEST_F(Streaming, FreeingManyComponentsTellsThoseThatStay) {
    // FreeComponents frees all 50 at once; stays' Buddy, which pointed into the freed set, is
    // cleared, while leaving[30] points at leaving[10], both of them freed.
    TRoot root(nullptr);
    auto* stays = new TItem(&root);
    std::vector<TComponent*> leaving;
    for (int i = 0; i < 50; ++i) leaving.push_back(new TItem(&root));
    stays->Buddy = static_cast<TItem*>(leaving[20]);
    static_cast<TItem*>(leaving[30])->Buddy = static_cast<TItem*>(leaving[10]);
    root.FreeComponents(leaving);
    EXPECT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(root.Components(0), stays);
    EXPECT_EQ(stays->Buddy, nullptr);
}

// A name must be an identifier, so "1st" is refused, and must be unique within its owner
// regardless of case.
TEST(Ownership, NamesAreIdentifiersUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Button1");
    auto* b = new TComponent(&owner);
    EXPECT_THROW(b->SetName("button1"), Exception);
    EXPECT_THROW(b->SetName("1st"), Exception);
    b->SetName("Button2");
    EXPECT_EQ(owner.FindComponent("BUTTON2"), b);
}

}  // namespace
