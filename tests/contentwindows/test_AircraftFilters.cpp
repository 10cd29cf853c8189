// The aircraft presenter's filter test and filter combos over arrays set by
// hand: manufacturer, model and variation, the status filter, the search in
// titles and folder dates.
#include "contentwindows/CAircraftPresentationManager.h"
#include "fixtures/SimulatorFixture.h"
#include "support/ScriptedMsgBox.h"

#include <QComboBox>
#include <QDate>

namespace tarvo_test_AircraftFilters {

// Six made-up variants live in the presenter's parallel arrays, index i being the same variant in
// each of them, and the tests call the filter and the combo populating directly. The presenter
// keeps plain pointers to the four combos below. They are declared after it and so would be
// destroyed first, which is why TearDown drops the presenter while they still exist.
class AircraftFilterTest : public SimulatorTest
{
protected:
    ScriptedMsgBox boxes;
    std::unique_ptr<CAircraftPresentationManager> p;
    QComboBox status, manufacturer, model, variation;

    void SetUp() override
    {
        SimulatorTest::SetUp();
        ASSERT_TRUE(fx.installDatabase());
        p = std::make_unique<CAircraftPresentationManager>();
        const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172"));
        p->msarrayAircraftNames = {QStringLiteral("Alpha One"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                                   QStringLiteral("Delta"), QStringLiteral("Echo"), QStringLiteral("Foxtrot")};
        // All six point at the same aircraft.cfg, so a search that matches the folder date must
        // match for every variant at once.
        p->msarrayAircraftConfigurationFiles = QStringList(6, cfg);
        p->msarrayAircraftHeaders = {QStringLiteral("fltsim.0"), QStringLiteral("fltsim.1"), QStringLiteral("fltsim.2"),
                                     QStringLiteral("fltsim.3"), QStringLiteral("fltsim.4"), QStringLiteral("fltsim.5")};
        // Spellings at 0, 1 and 5 differ only in letter case and variant 3 has no manufacturer, so
        // the expected strings show whether names are compared without regard to case.
        p->msarrayAircraftManufacturers = {QStringLiteral("Acme"), QStringLiteral("ACME"), QStringLiteral("Zenith"),
                                           QString(), QStringLiteral("Zenith"), QStringLiteral("acme")};
        // The spaces around the last model matter: the model combo trims them away, while the
        // filter compares the text as stored and does not take it for "Kite".
        p->msarrayAircraftModels = {QStringLiteral("Kite"), QStringLiteral("kite"), QStringLiteral("Kite"), QString(),
                                    QStringLiteral("Glider"), QStringLiteral(" Kite ")};
        p->msarrayAircraftVariations = {QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Red"), QString(),
                                        QString(), QStringLiteral("red")};
        // Status entry 1 passes state 2 and entry 2 passes state 1. State 3 at index 3 belongs to
        // neither, so that variant appears only under entry 0.
        p->mlngarrayAircraftState = {1, 2, 1, 3, 1, 1};
        p->msarrayAircraftManufacturers_Unique = {QStringLiteral("Acme"), QString(), QStringLiteral("Zenith")};
        p->cboStatusFilter = &status;
        p->cboStatusFilter_Populate(&status);
        status.setCurrentIndex(0);
        p->cboManufacturer = &manufacturer;
        p->cboModel = &model;
        p->cboVariation = &variation;
    }

    void TearDown() override
    {
        p->cboStatusFilter = nullptr;
        p.reset();
    }

    // Which of the six variants pass.
    QString passing(const QString &m, const QString &mo, const QString &v, const QString &search = QString(),
                    bool matchCase = false, bool wholeWord = false, qint16 folderDate = 0)
    {
        // Character i stands for variant i, so "110001" means that 0, 1 and 5 pass.
        QString result;
        for (qint32 i = 0; i < 6; ++i) {
            // Flag and date start afresh for each variant, as a date kept from the one before
            // would otherwise count as already read.
            bool fetched = false;
            QDateTime date;
            result += p->Aircraft_Filter_UseItem(i, m, mo, v, search, matchCase, wholeWord, folderDate, fetched, date)
                          ? QLatin1Char('1')
                          : QLatin1Char('0');
        }
        return result;
    }

    static QStringList items(const QComboBox &combo)
    {
        QStringList list;
        for (int i = 0; i < combo.count(); ++i)
            list.append(combo.itemText(i));
        return list;
    }
};

TEST_F(AircraftFilterTest, IdentityStatusAndTextFiltersCombine)
{
    struct Case {
        const char *manufacturer, *model, *variation;
        int status;
        const char *search;
        bool matchCase, wholeWord;
        const char *expected;
    };
    // For ACME / KITE / red the manufacturer leaves 0, 1 and 5; 1 falls out as Blue and 5 because
    // its model carries spaces, which gives "100000". In the last row the manufacturer leaves the
    // same three, status 2 drops the hidden 1, and both Alpha One and Foxtrot contain an o, which
    // gives "100001".
    const Case cases[] = {
        // "Any" (or nothing) restricts nothing, whatever model and variation hold.
        {"Any", "Zzz", "Zzz", 0, "", false, false, "111111"},
        {"", "", "", 0, "", false, false, "111111"},
        // A manufacturer with the model at "Any": every variation of it.
        {"acme", "Any", "Zzz", 0, "", false, false, "110001"},
        {"ACME", "KITE", "red", 0, "", false, false, "100000"},
        // Only "Any" as written means any.
        {"any", "", "", 0, "", false, false, "000000"},
        // Status: hidden only, visible only; an odd state shows only under all.
        {"Any", "", "", 1, "", false, false, "010000"},
        {"Any", "", "", 2, "", false, false, "101011"},
        // The search in the titles.
        {"Any", "", "", 0, "bra", false, false, "010000"},
        {"Any", "", "", 0, "BRA", true, false, "000000"},
        {"Any", "", "", 0, "Alpha", false, true, "100000"},
        {"Any", "", "", 0, "Alp", false, true, "000000"},
        {"acme", "", "", 2, "o", false, false, "100001"},
    };
    for (const Case &c : cases) {
        // The filter takes the status from this combo through the presenter's pointer, not from an
        // argument.
        status.setCurrentIndex(c.status);
        EXPECT_EQ(passing(QString::fromLatin1(c.manufacturer), QString::fromLatin1(c.model),
                          QString::fromLatin1(c.variation), QString::fromLatin1(c.search), c.matchCase, c.wholeWord),
                  QString::fromLatin1(c.expected))
            << c.manufacturer << "/" << c.model << "/" << c.variation << " status " << c.status << " search "
            << c.search;
    }
}

TEST_F(AircraftFilterTest, TheFolderDateIsSearchedOnlyWhileItsColumnShows)
{
    // No title contains digits, so the year can only be found in the folder's date.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(passing(QStringLiteral("Any"), QString(), QString(), year), QStringLiteral("000000"));
    EXPECT_EQ(passing(QStringLiteral("Any"), QString(), QString(), year, false, false, 2), QStringLiteral("111111"));

    // The date is read once per variant: the caller keeps it.
    bool fetched = false;
    QDateTime date;
    EXPECT_TRUE(p->Aircraft_Filter_UseItem(0, QString(), QString(), QString(), year, false, false, 2, fetched, date));
    EXPECT_TRUE(fetched);
    EXPECT_TRUE(date.isValid());
    // A title match needs no date.
    fetched = false;
    // Both outputs are cleared again, otherwise a flag left from the call above would hide whether
    // this one read the date.
    date = QDateTime();
    EXPECT_TRUE(p->Aircraft_Filter_UseItem(0, QString(), QString(), QString(), QStringLiteral("One"), false, false, 2,
                                           fetched, date));
    EXPECT_FALSE(fetched);
}

TEST_F(AircraftFilterTest, TheCombosOfferWhatTheChosenEntryHolds)
{
    // Filling the manufacturers also leaves the two dependent combos with their single Any entry.
    p->cboManufacturer_Populate();
    EXPECT_EQ(items(manufacturer), (QStringList{QStringLiteral("Any"), QStringLiteral("Acme"), QStringLiteral("Zenith")}));
    EXPECT_EQ(items(model), QStringList{QStringLiteral("Any")});
    EXPECT_EQ(items(variation), QStringList{QStringLiteral("Any")});

    // Acme's models only, each once, trimmed, as first met.
    manufacturer.setCurrentIndex(1);
    p->cboModel_Populate();
    EXPECT_EQ(items(model), (QStringList{QStringLiteral("Any"), QStringLiteral("Kite")}));
    model.setCurrentIndex(1);
    p->cboVariation_Populate();
    EXPECT_EQ(items(variation), (QStringList{QStringLiteral("Any"), QStringLiteral("Red"), QStringLiteral("Blue")}));

    manufacturer.setCurrentIndex(2);
    p->cboModel_Populate();
    EXPECT_EQ(items(model), (QStringList{QStringLiteral("Any"), QStringLiteral("Kite"), QStringLiteral("Glider")}));
    // Refilling the models takes away the variations of the former model, so Red and Blue are gone
    // without a call to cboVariation_Populate.
    EXPECT_EQ(items(variation), QStringList{QStringLiteral("Any")});
}

TEST_F(AircraftFilterTest, RowDataStopsAtTheEndOfTheArrays)
{
    // The preset name shows that a refused call leaves it alone.
    QString name = QStringLiteral("unchanged"), file, header, manufacturerText, createdBy, role, category, modelText,
            variationText;
    qint32 state = 0;
    // SetUp does not fill these three arrays. They get six entries like the others, so that index
    // 6 is the first one past the end of them all.
    p->msarrayCreatedBy = QStringList(6);
    p->msarrayAircraftRoles = QStringList(6);
    p->msarrayAircraftCategories = QStringList(6);
    EXPECT_FALSE(p->Aircraft_Details_Get(6, name, file, header, manufacturerText, createdBy, role, category, modelText,
                                         variationText, state));
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    EXPECT_TRUE(p->Aircraft_Details_Get(1, name, file, header, manufacturerText, createdBy, role, category, modelText,
                                        variationText, state));
    EXPECT_EQ(name, QStringLiteral("Bravo"));
    EXPECT_EQ(header, QStringLiteral("fltsim.1"));
    EXPECT_EQ(state, 2);
    EXPECT_FALSE(p->Aircraft_Details_Get(-1, name, file, header, manufacturerText, createdBy, role, category,
                                         modelText, variationText, state));
}

} // namespace tarvo_test_AircraftFilters
