// String lists, collections and component references: their own rules and their round trips
// through form files.
#include <gtest/gtest.h>

#include "framework/core/collections.h"
#include "framework/core/component_ref.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/core/widestrings.h"

using namespace korvane;

namespace {

// A collection item with a string, a byte array and a component reference, the kinds an item must
// carry through a form file.
class TPicture : public TCollectionItem {
    PUBLISHED_CLASS(TPicture)
public:
    using TCollectionItem::TCollectionItem;
    WideString Name;
    TBytes Data;
    TComponent* Source = nullptr;
};
DEFINE_CLASS(TPicture, TCollectionItem,
    b.Property("Name", &TPicture::Name, &TPicture::Name)
     .Property("Data", &TPicture::Data, &TPicture::Data)
     .Property("Source", &TPicture::Source, &TPicture::Source))

class THolder : public TComponent {
    // Publishes a string list and a collection of TPicture as sub-objects; the list's OnChange
    // counts into changes.
    PUBLISHED_CLASS(THolder)
public:
    explicit THolder(TComponent* owner) : TComponent(owner) {
        Items.OnChange = [this] { ++changes; };
    }
    TWideStringList Items;
    TCollection Pictures{TCollection::ItemsOf<TPicture>()};
    int changes = 0;
};
DEFINE_CLASS(THolder, TComponent,
    b.Object("Items", [](const THolder& h) { return const_cast<TWideStringList*>(&h.Items); })
     .Object("Pictures", [](const THolder& h) { return const_cast<TCollection*>(&h.Pictures); }))

class Lists : public ::testing::Test {
protected:
    // Registers THolder once, before any test of the suite runs.
    static void SetUpTestSuite() { RegisterClasses({&THolder::StaticClass()}); }
};

TEST_F(Lists, TextSplitsAtEveryLineBreakAndEndsEachLine) {
    struct Case {
        const char16_t* text;
        std::vector<WideString> lines;
    };
    // Each of \r\n, \n and \r ends a line, and a break at the very end adds no empty line;
    // "a\n\r\nb" is \n followed by \r\n, so one empty line stands between a and b.
    for (const Case& c : {Case{u"", {}}, Case{u"a", {u"a"}}, Case{u"a\r\nb\r\n", {u"a", u"b"}},
                          Case{u"a\nb\rc", {u"a", u"b", u"c"}}, Case{u"\r\n\r\nx", {u"", u"", u"x"}},
                          Case{u"a\n\r\nb", {u"a", u"", u"b"}}}) {
        TWideStringList list;
        list.SetText(c.text);
        ASSERT_EQ(list.Count(), static_cast<int>(c.lines.size())) << WideToUtf8(c.text);
        for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Strings(i), c.lines[i]);
    }
    TWideStringList list{u"one", u"", u"three"};
    // Text ends every line, the last included, with \r\n.
    EXPECT_EQ(list.Text(), u"one\r\n\r\nthree\r\n");
}

TEST_F(Lists, ObjectsAndIntegersTravelWithTheirStrings) {
    TWideStringList list{u"a", u"b", u"c", u"d"};
    TObject marker;
    list.SetObjects(1, &marker);
    list.SetData(1, 42);
    // Move(1, 3) turns a b c d into a c d b, carrying the marker and 42 with b to index 3;
    // Exchange(0, 3) then gives b c d a, leaving a's empty object at 3.
    list.Move(1, 3);
    EXPECT_EQ(list.Text(), u"a\r\nc\r\nd\r\nb\r\n");
    EXPECT_EQ(list.Objects(3), &marker);
    EXPECT_EQ(list.Data(3), 42);
    EXPECT_EQ(list.IndexOfObject(&marker), 3);
    list.Exchange(0, 3);
    EXPECT_EQ(list.Strings(0), u"b");
    EXPECT_EQ(list.Data(0), 42);
    EXPECT_EQ(list.Objects(3), nullptr);
    EXPECT_EQ(list.IndexOf(u"d"), 2);
    EXPECT_EQ(list.IndexOf(u"zz"), -1);
    // Index 4 is past the last string, Insert(6) past Count 4 and a move to 9 likewise; each
    // throws.
    EXPECT_THROW(list.Strings(4), Exception);
    EXPECT_THROW(list.Insert(6, u"x"), Exception);
    EXPECT_THROW(list.Move(0, 9), Exception);
    EXPECT_EQ(list.Count(), 4) << "a refused move loses nothing";
}

// Changes between BeginUpdate and EndUpdate are counted once, at EndUpdate; SetText outside an
// update counts as one change although it replaces every line.
TEST_F(Lists, UpdatesAreAnnouncedOnceAtTheEnd) {
    THolder h(nullptr);
    h.Items.BeginUpdate();
    h.Items.Add(u"a");
    h.Items.Add(u"b");
    h.Items.Delete(0);
    EXPECT_EQ(h.changes, 0);
    h.Items.EndUpdate();
    EXPECT_EQ(h.changes, 1);
    h.Items.SetText(u"x\r\ny");
    EXPECT_EQ(h.changes, 2);
}

TEST_F(Lists, StringsAndCollectionsRoundTripThroughFormFiles) {
    THolder h(nullptr);
    h.SetName("Holder");
    // Two quote marks, non-Latin text, a character outside the basic plane, a tab and empty
    // strings, one of them last, must all come back unchanged.
    for (const char16_t* s : {u"plain", u"", u"it''s", u"Ελληνικά 日本語 \U0001F600", u"tab\there", u""}) h.Items.Add(s);
    auto* first = h.Pictures.Get<TPicture>(h.Pictures.Add()->Index());
    first->Name = u"Ouvrir";
    first->Data = {0x89, 'P', 'N', 'G', 0};
    first->Source = &h;
    // An item with nothing set must still be read back as the second item.
    h.Pictures.Add();  // all defaults: an empty item
    std::string text = WriteComponent(h);

    THolder back(nullptr);
    ReadComponent(back, text);
    EXPECT_TRUE(back.Items.Equals(h.Items)) << text;
    ASSERT_EQ(back.Pictures.Count(), 2) << text;
    EXPECT_EQ(back.Pictures.Get<TPicture>(0)->Name, u"Ouvrir");
    EXPECT_EQ(back.Pictures.Get<TPicture>(0)->Data, first->Data);
    // Source pointed at h, and after reading it must point at back, the component that was read.
    EXPECT_EQ(back.Pictures.Get<TPicture>(0)->Source, &back) << "references inside items are resolved";
    EXPECT_EQ(back.Pictures.Get<TPicture>(1)->Name, u"");
    // Writing what was read must reproduce the first text exactly.
    EXPECT_EQ(WriteComponent(back), text);

    // Empty lists and collections are not written at all.
    THolder empty(nullptr);
    empty.SetName("Holder");
    EXPECT_EQ(WriteComponent(empty), "object Holder: THolder\nend\n");
}

TEST_F(Lists, MalformedListsAndCollectionsAreRefusedWithTheirPosition) {
    struct Case {
        const char* text;
        int line, column;
        const char* says;
    };
    // Lines and columns count from 1: in "  Items.Strings = ('a' 12)" the 12 begins at column 24,
    // after two spaces, the 13-character name, " = (", the quoted a and a space.
    const Case cases[] = {
        {"object H: THolder\n  Items.Strings = ('a'\nend\n", 3, 1, "a string or ')'"},
        {"object H: THolder\n  Items.Strings = ('a' 12)\nend\n", 2, 24, "a string or ')'"},
        {"object H: THolder\n  Items = ('a')\nend\n", 2, 3, "Items.Strings"},
        {"object H: THolder\n  Items.Count = 3\nend\n", 2, 3, "Strings"},
        {"object H: THolder\n  Pictures = <item Nom = 'x' end>\nend\n", 2, 20, "unknown property Nom"},
        {"object H: THolder\n  Pictures = <thing>\nend\n", 2, 15, "'item'"},
        {"object H: THolder\n  Pictures = <item Name = 'x'", 2, 15, "missing 'end'"},
        {"object H: THolder\n  Pictures = <item end>\n  Pictures = <>\nend\n", 3, 14, "given twice"},
        {"object H: THolder\n  Pictures = <item Source = Nobody end>\nend\n", 2, 29, "unresolved reference"},
    };
    for (const Case& c : cases) {
        THolder h(nullptr);
        try {
            ReadComponent(h, c.text);
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text << "\n" << e.what();
            EXPECT_EQ(e.Column(), c.column) << c.text << "\n" << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Add, Add and Insert(0) each fire OnChange; the order is then x a b, SetIndex(0) on b gives b x
// a, and deleting x leaves b a, so a's index becomes 1. copy receives both items with a's Name at
// index 1, and c.Items(2) is past a count of 2 and throws.
TEST_F(Lists, CollectionItemsKnowTheirPlace) {
    TCollection c(TCollection::ItemsOf<TPicture>());
    int changes = 0;
    c.OnChange = [&] { ++changes; };
    auto* a = c.Add();
    auto* b = c.Add();
    auto* x = c.Insert(0);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(x->Index(), 0);
    EXPECT_EQ(b->Index(), 2);
    b->SetIndex(0);
    EXPECT_EQ(c.Items(0), b);
    EXPECT_EQ(c.Items(2), a);
    delete x;  // an item freed on its own leaves the collection
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(a->Index(), 1);
    TCollection copy(TCollection::ItemsOf<TPicture>());
    static_cast<TPicture*>(a)->Name = u"copied";
    copy.Assign(c);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Get<TPicture>(1)->Name, u"copied");
    EXPECT_THROW(c.Items(2), Exception);
}

// Under AddressSanitizer any use of a freed component here is reported.
TEST(ComponentRef, ClearsItselfWhenTheOtherIsDestroyedFirst) {
    auto* target = new TComponent(nullptr);
    int cleared = 0;
    // The callback runs when the target is destroyed while still referenced.
    TComponentRef<TComponent> ref([&] { ++cleared; });
    ref = target;
    EXPECT_EQ(ref.Get(), target);
    delete target;
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(cleared, 1);

    // The holder going first leaves nothing behind in the other.
    auto* other = new TComponent(nullptr);
    {
        // This reference goes out of scope before other is deleted, so no callback is left to run
        // and cleared stays 1.
        TComponentRef<TComponent> shortLived([&] { ++cleared; });
        shortLived = other;
    }
    delete other;
    EXPECT_EQ(cleared, 1);

    // Re-pointing stops following the old one.
    TComponent first(nullptr);
    auto* second = new TComponent(nullptr);
    TComponentRef<TComponent> moving([&] { ++cleared; });
    moving = second;
    // Re-pointed at first, moving neither clears nor calls back when second is deleted.
    moving = &first;
    delete second;
    EXPECT_EQ(moving.Get(), &first);
    EXPECT_EQ(cleared, 1);
}

// DestroyComponents frees a, and both references to it clear.
TEST(ComponentRef, OwnedTargetsFreedWithTheirOwnerClearToo) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    TComponentRef<TComponent> r1, r2;
    r1 = a;
    r2 = a;
    owner.DestroyComponents();
    EXPECT_EQ(r1.Get(), nullptr);
    EXPECT_EQ(r2.Get(), nullptr);
}

}  // namespace
