/*
 * Fills the shared drop-down lists and translates between the entry selected in them and the code
 * kept by the program. Fixed tables tie captions or positions to codes where the two differ;
 * elsewhere the position is the code. Filling and selecting go through two helpers that accept a
 * missing combo box and block its signals. A list has to be filled before an entry can be
 * selected, and filling leaves it without a selection.
 */
#include "ui/modComboBoxFilters.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Used by two tables: the category table holds whole captions, the date table only the endings
// that follow DatePrefix.
struct Entry
{
    const char *caption;
    qint32 code;
};

// Order of the filled list; code 12 comes last and is not listed.
const Entry CategoryEntries[] = {
    {"Show All Categories", 1},
    {"Show Only Adventures", 2},
    {"Show Only Aircraft", 3},
    {"Show Only Aircraft Skins/Repaints", 13},
    {"Show Only A.I. Flight Plans", 11},
    {"Show Only Flights", 4},
    {"Show Only Missions", 10},
    {"Show Only Movies", 14},
    {"Show Only Panels", 5},
    {"Show Only Scenery", 6},
    {"Show Only Sounds", 7},
    {"Show Only Textures", 8},
    {"Show Only Videos", 9},
    {"Show Only Airport and Facilities", 12},
};
// One less than the table's length, which keeps the last entry out of the list. A new listed
// category goes before that entry and raises this number.
constexpr int CategoryListed = 13;

const QString DatePrefix = QStringLiteral("Show Addons Installed");
const Entry DateEntries[] = {
    {"", 0},
    {" Today", 1},
    {" This Week", 7},
    {" This Month", 30},
    {" Over The Past 3 Months", 90},
    {" Over The Past 6 Months", 180},
    {" Over The Past Year", 360},
};

// Filling and reading both build their captions here, so they match. Code 30 gives "Show Addons
// Installed This Month"; code 0 has a caption without the prefix.
QString dateCaption(const Entry &entry)
{
    return entry.code == 0 ? QStringLiteral("Show All Dates") : DatePrefix + QString::fromLatin1(entry.caption);
}

// Status codes by list position; the order has to match the captions in
// ComboBox_AddonStatusFilter_Fill.
const qint32 StatusCodes[] = {20, 1, 2, 3};

// Image filter codes by list position.
const qint32 ImageFilterCodes[] = {1, 4, 2, 3};

void fill(QComboBox *combo, const QStringList &captions)
{
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    // Qt makes the first entry current when an empty combo box is filled, hence the reset that
    // follows.
    combo->addItems(captions);
    // Filled, nothing chosen yet.
    combo->setCurrentIndex(-1);
}

// A position outside the list keeps the present selection, so callers may pass one that a shorter
// list lacks.
void select(QComboBox *combo, int position)
{
    if (!combo || position < 0 || position >= combo->count())
        return;
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(position);
}

} // namespace

void ComboBox_CategoryFilter_Fill(QComboBox *combo)
{
    QStringList captions;
    for (int i = 0; i < CategoryListed; ++i)
        captions.append(QString::fromLatin1(CategoryEntries[i].caption));
    fill(combo, captions);
}

// Goes by caption because the list is not in code order: position 3, "Show Only Aircraft
// Skins/Repaints", is code 13.
void ComboBox_CategoryFilter_CategoryGet(const QComboBox *combo, qint32 &code)
{
    if (!combo || combo->currentIndex() < 0)
        return;
    const QString caption = combo->currentText();
    for (const Entry &entry : CategoryEntries)
        if (caption == QLatin1String(entry.caption)) {
            code = entry.code;
            return;
        }
}

void ComboBox_CategoryFilter_Select(QComboBox *combo, qint32 code)
{
    if (!combo || code < 1 || code > 14)
        return;
    // Code 12 is in the table but its caption isn't in the list, so the search gives -1 and
    // position 0 is selected.
    for (const Entry &entry : CategoryEntries)
        if (entry.code == code) {
            // A caption the list lacks selects the first entry.
            select(combo, std::max(0, combo->findText(QString::fromLatin1(entry.caption), Qt::MatchExactly)));
            return;
        }
}

void ComboBox_DateFilter_Fill(QComboBox *combo)
{
    QStringList captions;
    for (const Entry &entry : DateEntries)
        captions.append(dateCaption(entry));
    fill(combo, captions);
}

// A result of 0 doesn't tell "Show All Dates" from no selection; both mean no limit by date.
qint32 ComboBox_DateFilter_PeriodGet(const QComboBox *combo)
{
    if (!combo || combo->currentIndex() < 0)
        return 0;
    const QString caption = combo->currentText();
    for (const Entry &entry : DateEntries)
        if (caption == dateCaption(entry))
            return entry.code;
    return 0;
}

void ComboBox_AddonStatusFilter_Fill(QComboBox *combo, bool withRemoved)
{
    QStringList captions{QStringLiteral("Show All Addons"), QStringLiteral("Show Only Installed Addons"),
                         QStringLiteral("Show Only File Cabinet Addons")};
    if (withRemoved)
        captions.append(QStringLiteral("Show Only Removed Addons"));
    fill(combo, captions);
}

// Without a selection the status keeps the caller's value, so it should be set beforehand.
void ComboBox_AddonStatusFilter_StatusGet(const QComboBox *combo, qint32 &status)
{
    const int position = combo ? combo->currentIndex() : -1;
    if (position >= 0 && position < 4)
        status = StatusCodes[position];
}

void ComboBox_AddonStatusFilter_Select(QComboBox *combo, qint32 status)
{
    // Status 20 selects position 0. Status 3 stands at position 3, which a list filled without the
    // removed entry lacks, so the selection stays.
    for (int position = 0; position < 4; ++position)
        if (StatusCodes[position] == status)
            select(combo, position);
}

void ComboBox_Rating_Fill(QComboBox *combo)
{
    // This entry takes position 0, which makes each later position equal to its rating.
    QStringList captions{QStringLiteral("(unrated)")};
    for (int rating = 1; rating <= 10; ++rating)
        captions.append(QString::number(rating));
    fill(combo, captions);
}

qint32 ComboBox_Rating_Get(const QComboBox *combo)
{
    return combo ? combo->currentIndex() : -1;
}

void ComboBox_Rating_Select(QComboBox *combo, qint32 rating)
{
    // Both -1, as read from a list without a selection, and 11 become 0.
    select(combo, rating >= 0 && rating <= 10 ? rating : 0);
}

void ComboBox_PanelFilter_Fill(QComboBox *combo)
{
    fill(combo, {QStringLiteral("Show All Panels"), QStringLiteral("Show Only Original Panels"),
                 QStringLiteral("Show Only Alias Panels")});
}

void ComboBox_SoundFilter_Fill(QComboBox *combo)
{
    fill(combo, {QStringLiteral("Show All Sounds"), QStringLiteral("Show Only Original Sounds"),
                 QStringLiteral("Show Only Alias Sounds")});
}

void ComboBox_PicturePresentation_Fill(QComboBox *combo)
{
    fill(combo, {QStringLiteral("Auto"), QStringLiteral("Side by Side"), QStringLiteral("One Above the Other")});
}

void ComboBox_RepairMethod_Fill(QComboBox *combo)
{
    fill(combo, {QStringLiteral("Notify me"), QStringLiteral("Automatically fix it"),
                 QStringLiteral("Ignore the issue")});
}

// Differs from ComboBox_ListIndex_Get0To2 without a selection: here the caller's code is kept,
// there the result is 0.
void ComboBox_AliasFilter_Get(const QComboBox *combo, qint32 &code)
{
    const int position = combo ? combo->currentIndex() : -1;
    if (position >= 0 && position <= 2)
        code = position;
}

qint32 ComboBox_ListIndex_Get0To2(const QComboBox *combo)
{
    const int position = combo ? combo->currentIndex() : -1;
    return position == 1 || position == 2 ? position : 0;
}

void ComboBox_ListIndex_Set0To2(QComboBox *combo, qint32 code)
{
    if (code >= 0 && code <= 2)
        select(combo, code);
}

// Only mode 0 reads, so a result of 0 in the other modes says nothing about the selection. Mode 2
// has to run before mode 1, which finds no entries otherwise.
qint32 ComboBox_ImageFilter_Sync(QComboBox *combo, qint32 mode, qint32 code)
{
    if (!combo)
        return 0;
    switch (mode) {
    case 0: {
        const int position = combo->currentIndex();
        return position >= 0 && position < 4 ? ImageFilterCodes[position] : 0;
    }
    case 1:
        if (code == 0) {
            select(combo, 0);
            break;
        }
        // Positions and codes differ: code 4 selects position 1 and code 2 position 2. An unknown
        // code matches nothing and keeps the selection.
        for (int position = 0; position < 4; ++position)
            if (ImageFilterCodes[position] == code)
                select(combo, position);
        break;
    case 2: {
        QStringList captions;
        // Filling from the code table keeps the captions in the order by which modes 0 and 1
        // translate positions.
        for (qint32 listed : ImageFilterCodes)
            captions.append(ImageFilter_Caption_Get(listed));
        fill(combo, captions);
        break;
    }
    default:
        break;
    }
    return 0;
}

QString ImageFilter_Caption_Get(qint32 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Show Only GIFs and JPGs");
    case 2:
        return QStringLiteral("Show Mapped BMPs");
    case 3:
        return QStringLiteral("Show All Images");
    case 4:
        return QStringLiteral("Show Unmapped BMPs");
    default:
        return QString();
    }
}
