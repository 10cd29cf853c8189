/*
 * Checks the Collection class and the free functions that add, find, convert and sort its items.
 * Positions count from 1, and keys and item texts are compared without regard to case. Most tests
 * fill a collection through texts(), call one function and read the result back as strings through
 * itemsOf(). Outputs often start with a "stale" entry, so a function that appends where it should
 * replace is noticed.
 */
#include "common/TarvoError.h"
#include "common/modCollections.h"
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

namespace tarvo_test_Collections {

namespace {
Collection texts(const QStringList &items)
{
    Collection collection;
    for (const QString &item : items)
        collection.add(item);
    return collection;
}

QStringList itemsOf(const Collection &collection)
{
    QStringList items;
    for (const QVariant &item : collection.items())
        items.append(item.toString());
    return items;
}
} // namespace

TEST(CollectionClass, KeysIgnoreCaseAndPositionsStartAtOne)
{
    Collection collection;
    collection.add("first", "Key");
    collection.add("second");
    EXPECT_EQ(collection.item(1), "first");
    EXPECT_EQ(collection.item("KEY"), "first");
    // The key differs from "Key" only in case, so the add is refused with an error.
    EXPECT_THROW(collection.add("again", "kEy"), TarvoError);
    EXPECT_THROW(collection.item(3), TarvoError);
    collection.remove("key");
    // Three adds were tried. A count of 1 after one removal shows that the refused add left
    // nothing behind.
    EXPECT_EQ(collection.count(), 1);
    EXPECT_FALSE(collection.containsKey("Key"));
}

TEST(CollectionAdd, TrimsMovesAndRefusesDuplicates)
{
    Collection recent = texts({"abc", "def"});
    QString value = " Abc ";
    // The third argument says what happens to a duplicate. With false the old "abc" goes and the
    // new spelling is put at the end. The result is still false, because the value was not new.
    EXPECT_FALSE(Collection_Item_Add(recent, value, false, false));
    EXPECT_EQ(value, "Abc"); // the caller's text is trimmed in place
    EXPECT_EQ(itemsOf(recent), (QStringList{"def", "Abc"}));

    value = "DEF";
    // With true the duplicate stays in its place and keeps its old spelling.
    EXPECT_FALSE(Collection_Item_Add(recent, value, true, false));
    EXPECT_EQ(itemsOf(recent), (QStringList{"def", "Abc"}));

    value = "";
    EXPECT_FALSE(Collection_Item_Add(recent, value, false, false));
    EXPECT_EQ(recent.count(), 2);

    Collection keyed;
    value = "Alpha";
    // The fourth argument makes the text its own key, which is what the lookup of "alpha" below
    // relies on.
    EXPECT_TRUE(Collection_Item_Add(keyed, value, false, true));
    value = "ALPHA";
    EXPECT_FALSE(Collection_Item_Add(keyed, value, false, true)); // moved, re-keyed by the new text
    QVariant item;
    EXPECT_TRUE(Collection_Item_TryGet(keyed, "alpha", item));
    EXPECT_EQ(item, "ALPHA");

    int position = 0;
    value = "  def";
    EXPECT_TRUE(Collection_Item_Find(recent, value, &position));
    EXPECT_EQ(position, 1);
}

TEST(CollectionLookup, MissingKeyIsSilent)
{
    ScriptedMsgBox boxes;
    Collection collection;
    collection.add("x", "present");
    QVariant item = "untouched";
    EXPECT_FALSE(Collection_Item_TryGet(collection, "absent", item));
    // A failed lookup leaves the output variable alone, so a caller can preset a default.
    EXPECT_EQ(item, "untouched");
    EXPECT_EQ(boxes.count(), 0);
}

TEST(CollectionArrays, EqualArraysAnyCase)
{
    Collection collection;
    Collection_ArrayItem_Add(collection, {"a", "b"}, false);
    Collection_ArrayItem_Add(collection, {"c"}, false);
    Collection_ArrayItem_Add(collection, {"A", "B"}, true); // duplicate refused
    EXPECT_EQ(collection.count(), 2);
    Collection_ArrayItem_Add(collection, {"A", "B"}, false); // duplicate moved to the end
    EXPECT_EQ(collection.count(), 2);
    EXPECT_EQ(collection.item(2).toStringList(), (QStringList{"A", "B"}));
    Collection_ArrayItem_Add(collection, {""}, false); // no content: nothing
    EXPECT_EQ(collection.count(), 2);
    int position = 0;
    // Moving the first array to the end brought {"c"} from position 2 to position 1.
    EXPECT_TRUE(Collection_ArrayItem_Find(collection, {"c"}, &position));
    EXPECT_EQ(position, 1);
    // Arrays match only as a whole: "a" is merely part of {"A", "B"}.
    EXPECT_FALSE(Collection_ArrayItem_Find(collection, {"a"}, &position));
}

TEST(CollectionConvert, LinesAndCommaLists)
{
    // CR or CR LF ends a line. In the fourth case the empty second line is dropped, "  b  " is
    // trimmed to "b", and the line of three blanks stays as "" because it had characters before
    // trimming.
    const struct { QString text; QStringList items; } lines[] = {
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one\ntwo"}},          // LF alone stays inside the line
        {"ab\rcd", {"ab", "cd"}},            // a lone CR loses nothing after it
        {"a\r\n\r\n  b  \r\n   \r\n", {"a", "b", ""}}, // empty lines skipped, blank ones kept empty
        {"", {}},
        {"last line without end", {"last line without end"}},
    };
    for (const auto &c : lines)
        EXPECT_EQ(itemsOf(Collection_FromLines(c.text)), c.items) << c.text.toStdString();

    // Texts beyond 32,767 characters lose nothing.
    const Collection longText = Collection_FromLines(QString("line\r\n").repeated(10000) + "end");
    EXPECT_EQ(longText.count(), 10001);
    EXPECT_EQ(longText.item(10001), "end");

    // Unlike with lines, an empty part between or after commas is kept, so "a," gives two items.
    // Only a wholly empty text gives none.
    const struct { QString text; QStringList items; } commas[] = {
        {"a, b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}}, {"", {}}, {" x ", {"x"}},
    };
    for (const auto &c : commas) {
        Collection collection = texts({"stale"});
        Collection_FromCommaList(c.text, collection);
        EXPECT_EQ(itemsOf(collection), c.items) << c.text.toStdString();
    }

    QString list;
    Collection_ToCommaList(texts({"a", "b", "c"}), list);
    EXPECT_EQ(list, "a,b,c");
    // An empty collection does not touch the target text, so the earlier "a,b,c" is still there.
    Collection_ToCommaList(Collection(), list);
    EXPECT_EQ(list, "a,b,c");
    // Every item gets its CR LF, the last one included.
    EXPECT_EQ(Collection_ToText(texts({"x", "y"})), "x\r\ny\r\n");
    EXPECT_EQ(Collection_ToText(Collection()), "");
}

TEST(CollectionConvert, ArraysRangesCopiesAndSort)
{
    QStringList array{"stale"};
    Array_FromCollection(texts({"", "", " x ", ""}), array);
    // The two empty items before "x" vanish, while the one after it is kept.
    EXPECT_EQ(array, (QStringList{"x", ""})); // leading empty items disappear
    Collection collection = texts({"stale"});
    // {""} counts as no content and empties the collection. In {"", "a"} the empty element is kept
    // because a second element follows.
    Collection_FromArray(QStringList{""}, collection);
    EXPECT_EQ(collection.count(), 0);
    Collection_FromArray(QStringList{"", "a"}, collection);
    EXPECT_EQ(itemsOf(collection), (QStringList{"", "a"}));

    Collection range;
    for (int n : {1, 3, 9})
        range.add(n);
    // The items act as bounds, not as a list of allowed values: 5 is no item but lies between 1
    // and 9, and 9 itself still belongs to the range.
    EXPECT_TRUE(Collection_Range_Contains(5, range));
    EXPECT_TRUE(Collection_Range_Contains(9, range));
    EXPECT_FALSE(Collection_Range_Contains(10, range));
    EXPECT_FALSE(Collection_Range_Contains(0, range));
    EXPECT_THROW(Collection_Range_Contains(1, Collection()), TarvoError);

    Collection mixed;
    mixed.add("a", "k");
    mixed.add(12);
    const Collection copy = Collection_Copy(mixed);
    EXPECT_EQ(itemsOf(copy), (QStringList{"a", "12"}));
    // Only the items are copied, the keys are not.
    EXPECT_FALSE(copy.containsKey("k"));
    Collection withObject;
    QObject object;
    withObject.add(QVariant::fromValue(&object));
    // An item holding an object pointer makes the copy raise an error.
    EXPECT_THROW(Collection_Copy(withObject), TarvoError);

    Collection unsorted = texts({" b", "a", "B", ""});
    unsorted.remove(4);
    unsorted.add("c", "key");
    // Sorting trims " b" to "b" and goes by character code, so capital "B" comes before "a". The
    // keys are lost, as the last check shows.
    Collection_Sort(unsorted);
    EXPECT_EQ(itemsOf(unsorted), (QStringList{"B", "a", "b", "c"}));
    EXPECT_FALSE(unsorted.containsKey("key"));
}

} // namespace tarvo_test_Collections
