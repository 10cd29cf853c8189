/*
 * Checks that a KeyedCollection finds entries by key whatever the case, refuses a taken key or a
 * null item, and closes the gap when an entry is removed.
 */
#include "addonmodel/KeyedCollection.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tarvo_test_KeyedCollection {

TEST(KeyedCollection, KeysIgnoreCaseAndOrderSurvivesRemoval)
{
    KeyedCollection<int> c;
    EXPECT_TRUE(c.Add(QStringLiteral("Alpha"), std::make_shared<int>(1)));
    EXPECT_TRUE(c.Add(QStringLiteral("beta"), std::make_shared<int>(2)));
    EXPECT_TRUE(c.Add(QStringLiteral("Gamma"), std::make_shared<int>(3)));
    EXPECT_FALSE(c.Add(QStringLiteral("ALPHA"), std::make_shared<int>(9))); // taken in another case
    EXPECT_FALSE(c.Add(QStringLiteral("delta"), nullptr));
    EXPECT_EQ(*c.Item(QStringLiteral("BETA")), 2);

    EXPECT_TRUE(c.Remove(QStringLiteral("BETA")));
    EXPECT_FALSE(c.Remove(QStringLiteral("beta")));
    EXPECT_EQ(c.Item(QStringLiteral("beta")), nullptr);
    QStringList keys;
    for (const auto &e : c)
        keys << e.key;
    // Iteration returns keys in insertion order and in the spelling they were added with, not
    // folded to one case.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma")}));

    // A removed key can be used again; it goes to the end.
    EXPECT_TRUE(c.Add(QStringLiteral("Beta"), std::make_shared<int>(4)));
    EXPECT_EQ(c.KeyAt(2), QStringLiteral("Beta"));
    // Positions count from 0: Gamma moved from 2 to 1 when beta left.
    EXPECT_EQ(c.KeyOf(c.At(1).get()), QStringLiteral("Gamma"));
}

} // namespace tarvo_test_KeyedCollection
