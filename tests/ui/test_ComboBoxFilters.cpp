// The shared filter and choice lists: their captions, the codes they stand
// for, and that filling and selecting never pass for the user's choice.
#include "ListTestSupport.h"

#include "ui/modComboBoxFilters.h"

#include <QComboBox>
#include <QSignalSpy>

namespace tarvo_test_ComboBoxFilters {

namespace {

// Reads the captions in list order, so a comparison checks both the wording and the positions.
QStringList captions(const QComboBox &combo)
{
    QStringList result;
    for (int i = 0; i < combo.count(); ++i)
        result.append(combo.itemText(i));
    return result;
}

} // namespace

TEST(ComboBoxFilters, CategoryListCaptionsAndCodes)
{
    QComboBox combo;
    // An entry left from before must be gone after the fill; the comparison of all captions would
    // show it.
    combo.addItem(QStringLiteral("stale entry"));
    ComboBox_CategoryFilter_Fill(&combo);
    EXPECT_EQ(captions(combo),
              L({"Show All Categories", "Show Only Adventures", "Show Only Aircraft",
                 "Show Only Aircraft Skins/Repaints", "Show Only A.I. Flight Plans", "Show Only Flights",
                 "Show Only Missions", "Show Only Movies", "Show Only Panels", "Show Only Scenery",
                 "Show Only Sounds", "Show Only Textures", "Show Only Videos"}));
    // Filling leaves nothing selected. The caller has to select an entry itself.
    EXPECT_EQ(combo.currentIndex(), -1);

    // The code is an in-out argument: with nothing selected it keeps the caller's value, here 99.
    qint32 code = 99;
    ComboBox_CategoryFilter_CategoryGet(&combo, code);
    EXPECT_EQ(code, 99); // nothing selected
    // The codes by position. They do not follow the list's order: position 3, the skins and
    // repaints, stands for 13 and position 4 for 11. The loop checks both directions, code to
    // position and position to code.
    const qint32 listedCodes[] = {1, 2, 3, 13, 11, 4, 10, 14, 5, 6, 7, 8, 9};
    for (int position = 0; position < 13; ++position) {
        ComboBox_CategoryFilter_Select(&combo, listedCodes[position]);
        EXPECT_EQ(combo.currentIndex(), position);
        ComboBox_CategoryFilter_CategoryGet(&combo, code);
        EXPECT_EQ(code, listedCodes[position]);
    }
    ComboBox_CategoryFilter_Select(&combo, 12); // not listed: the first entry
    EXPECT_EQ(combo.currentIndex(), 0);
    // Code 10 is at position 6, so the refused 15 can be told from a fall back to the first entry,
    // which is what 12 gets.
    ComboBox_CategoryFilter_Select(&combo, 10);
    ComboBox_CategoryFilter_Select(&combo, 15); // out of range: unchanged
    EXPECT_EQ(combo.currentText(), QStringLiteral("Show Only Missions"));
}

TEST(ComboBoxFilters, DateStatusAndRatingLists)
{
    QComboBox dates;
    ComboBox_DateFilter_Fill(&dates);
    ASSERT_EQ(dates.count(), 7);
    EXPECT_EQ(dates.itemText(1), QStringLiteral("Show Addons Installed Today"));
    EXPECT_EQ(dates.itemText(6), QStringLiteral("Show Addons Installed Over The Past Year"));
    // Right after the fill the period reads 0, the same as for the first entry.
    EXPECT_EQ(ComboBox_DateFilter_PeriodGet(&dates), 0);
    // Days back for each position; 0 sets no limit, and the last entry, the past year, counts 360
    // days.
    const qint32 days[] = {0, 1, 7, 30, 90, 180, 360};
    for (int position = 0; position < 7; ++position) {
        dates.setCurrentIndex(position);
        EXPECT_EQ(ComboBox_DateFilter_PeriodGet(&dates), days[position]);
    }

    QComboBox status;
    // The flag decides whether the "Removed" entry is listed; without it code 3 has no entry to
    // select.
    ComboBox_AddonStatusFilter_Fill(&status, false);
    EXPECT_EQ(captions(status),
              L({"Show All Addons", "Show Only Installed Addons", "Show Only File Cabinet Addons"}));
    // 20 is the code of the entry that shows all addons, at position 0.
    ComboBox_AddonStatusFilter_Select(&status, 20);
    EXPECT_EQ(status.currentIndex(), 0);
    ComboBox_AddonStatusFilter_Select(&status, 3); // no "Removed" entry: nothing
    ComboBox_AddonStatusFilter_Select(&status, 5);
    EXPECT_EQ(status.currentIndex(), 0);
    qint32 code = 0;
    ComboBox_AddonStatusFilter_StatusGet(&status, code);
    EXPECT_EQ(code, 20);
    ComboBox_AddonStatusFilter_Fill(&status, true);
    EXPECT_EQ(status.itemText(3), QStringLiteral("Show Only Removed Addons"));
    ComboBox_AddonStatusFilter_Select(&status, 3);
    ComboBox_AddonStatusFilter_StatusGet(&status, code);
    EXPECT_EQ(code, 3);

    QComboBox rating;
    ComboBox_Rating_Fill(&rating);
    ASSERT_EQ(rating.count(), 11);
    // Position and rating agree: entry 0 is unrated, entry 10 is the rating 10.
    EXPECT_EQ(rating.itemText(0), QStringLiteral("(unrated)"));
    EXPECT_EQ(rating.itemText(10), QStringLiteral("10"));
    EXPECT_EQ(ComboBox_Rating_Get(&rating), -1);
    ComboBox_Rating_Select(&rating, 7);
    EXPECT_EQ(ComboBox_Rating_Get(&rating), 7);
    for (qint32 outside : {11, -1, 100}) {
        // Going back to 7 in each round makes the fall to "(unrated)" visible for every value;
        // otherwise the second and third would find it already selected.
        ComboBox_Rating_Select(&rating, 7);
        ComboBox_Rating_Select(&rating, outside);
        EXPECT_EQ(rating.currentText(), QStringLiteral("(unrated)")) << outside;
    }
    ComboBox_Rating_Fill(nullptr); // a window without the list
    EXPECT_EQ(ComboBox_Rating_Get(nullptr), -1);
}

TEST(ComboBoxFilters, ThreeEntryListsAndThePictureFilter)
{
    struct Case {
        void (*fill)(QComboBox *);
        QStringList captions;
    };
    const Case cases[] = {
        {ComboBox_PanelFilter_Fill, L({"Show All Panels", "Show Only Original Panels", "Show Only Alias Panels"})},
        {ComboBox_SoundFilter_Fill, L({"Show All Sounds", "Show Only Original Sounds", "Show Only Alias Sounds"})},
        {ComboBox_PicturePresentation_Fill, L({"Auto", "Side by Side", "One Above the Other"})},
        {ComboBox_RepairMethod_Fill, L({"Notify me", "Automatically fix it", "Ignore the issue"})},
    };
    for (const Case &c : cases) {
        QComboBox combo;
        c.fill(&combo);
        EXPECT_EQ(captions(combo), c.captions);
        // With nothing selected the two readers differ: the alias filter leaves the caller's 9
        // alone, while the list index reads 0.
        qint32 code = 9;
        ComboBox_AliasFilter_Get(&combo, code);
        EXPECT_EQ(code, 9);
        EXPECT_EQ(ComboBox_ListIndex_Get0To2(&combo), 0);
        ComboBox_ListIndex_Set0To2(&combo, 2);
        EXPECT_EQ(ComboBox_ListIndex_Get0To2(&combo), 2);
        // 3 is outside 0 to 2 and leaves the selection at 2, as the code read next shows.
        ComboBox_ListIndex_Set0To2(&combo, 3);
        ComboBox_AliasFilter_Get(&combo, code);
        EXPECT_EQ(code, 2);
    }

    QComboBox pictures;
    // The second argument chooses the step: 2 fills the list, 1 selects the entry of the code
    // given third, and 0 reads the selected entry's code, which is 0 when there is none.
    EXPECT_EQ(ComboBox_ImageFilter_Sync(&pictures, 2, 0), 0);
    EXPECT_EQ(captions(pictures),
              L({"Show Only GIFs and JPGs", "Show Unmapped BMPs", "Show Mapped BMPs", "Show All Images"}));
    EXPECT_EQ(ComboBox_ImageFilter_Sync(&pictures, 0, 0), 0); // nothing selected
    // Codes by position again: the entry at position 1 stands for 4.
    const qint32 codes[] = {1, 4, 2, 3};
    for (int position = 0; position < 4; ++position) {
        ComboBox_ImageFilter_Sync(&pictures, 1, codes[position]);
        EXPECT_EQ(pictures.currentIndex(), position);
        EXPECT_EQ(ComboBox_ImageFilter_Sync(&pictures, 0, 0), codes[position]);
    }
    // The loop ended on the last position, so code 0 visibly moves the selection to the first
    // entry.
    ComboBox_ImageFilter_Sync(&pictures, 1, 0);
    EXPECT_EQ(pictures.currentIndex(), 0);
    ComboBox_ImageFilter_Sync(&pictures, 1, 7);
    EXPECT_EQ(pictures.currentIndex(), 0);
    EXPECT_EQ(ComboBox_ImageFilter_Sync(nullptr, 0, 0), 0);
    EXPECT_EQ(ImageFilter_Caption_Get(5), QString());
}

TEST(ComboBoxFilters, FillingAndSelectingAreNotTheUsersChoice)
{
    QComboBox combo;
    // Qt emits currentIndexChanged for changes made by code as well, so a count of 0 means that
    // the helpers hold the signal back. The spies are attached before the first fill so that
    // nothing is missed.
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    QSignalSpy chosen(&combo, &QComboBox::activated);
    ComboBox_Rating_Fill(&combo);
    ComboBox_Rating_Select(&combo, 4);
    ComboBox_CategoryFilter_Fill(&combo);
    ComboBox_CategoryFilter_Select(&combo, 3);
    ComboBox_ImageFilter_Sync(&combo, 2, 0);
    ComboBox_ImageFilter_Sync(&combo, 1, 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(chosen.count(), 0);
    // Code 2 is at position 2, which proves that the silent calls did take effect.
    EXPECT_EQ(combo.currentIndex(), 2);
}

} // namespace tarvo_test_ComboBoxFilters
