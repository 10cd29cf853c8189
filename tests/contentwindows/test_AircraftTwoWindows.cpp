// Two aircraft windows on one aircraft.cfg: what one window does to the file
// after the other listed it never lands on another variant.
#include "AircraftCommandsTestSupport.h"

#include "common/modPaths.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace tarvo_test_AircraftTwoWindows {

using namespace aircraftwindowtest;

class AircraftTwoWindowsTest : public AircraftWindowTest
{
protected:
    QString cfg;

    void SetUp() override
    {
        AircraftWindowTest::SetUp();
        cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Trio"));
        ASSERT_TRUE(SimulatorFixture::writeText(
            cfg, SimulatorFixture::variant(0, QStringLiteral("Trio One"), QStringLiteral("Trio"),
                                           QStringLiteral("ui_variation=One")) +
                     SimulatorFixture::variant(1, QStringLiteral("Trio Two"), QStringLiteral("Trio"),
                                               QStringLiteral("ui_variation=Two")) +
                     SimulatorFixture::variant(2, QStringLiteral("Trio Three"), QStringLiteral("Trio"),
                                               QStringLiteral("ui_variation=Three")) +
                     QStringLiteral("[General]\nCategory=Airplane\n")));
    }

    QString cfgText() const { return QString::fromLatin1(WinePrefixFixture::readFile(cfg)); }

    frmAircraft_Edit *openOn(const QString &title)
    {
        frmAircraft_Edit *window = open();
        drain(window);
        choose(window, {title});
        return window;
    }

    // The queued one-line result of the last command.
    QString removeVariant(frmAircraft_Edit *window)
    {
        boxes.plan({vbYes});
        list(window).Item_Aircraft_RemoveVariant();
        drain(window);
        return primary();
    }
};

// The other window removed the variant and renumbered the rest: the removal
// asked about is refused, the variant now in its section stays, and the
// window then lists what the file holds.
TEST_F(AircraftTwoWindowsTest, ARemovalAfterTheOtherWindowRenumberedRemovesNoOtherVariant)
{
    frmAircraft_Edit *first = openOn(QStringLiteral("Trio One"));
    frmAircraft_Edit *second = openOn(QStringLiteral("Trio One"));
    EXPECT_EQ(removeVariant(second), QStringLiteral("'Trio One' was removed."));
    ASSERT_TRUE(cfgText().contains(QStringLiteral("[fltsim.0]\r\ntitle=Trio Two")));

    const QString before = cfgText();
    EXPECT_EQ(removeVariant(first),
              QStringLiteral("'Trio One' is no longer [fltsim.0] of '") + cfg +
                  QStringLiteral("': the file was changed after it was listed. Nothing was removed."));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to permanently remove 'Trio One'?"));
    EXPECT_EQ(cfgText(), before);
    EXPECT_EQ(rowOf(first, QStringLiteral("Trio One")), -1);
    EXPECT_GE(rowOf(first, QStringLiteral("Trio Two")), 0);
    EXPECT_GE(rowOf(first, QStringLiteral("Trio Three")), 0);

    // The variant the window lists now is removed as asked.
    choose(first, {QStringLiteral("Trio Three")});
    EXPECT_EQ(removeVariant(first), QStringLiteral("'Trio Three' was removed."));
    EXPECT_TRUE(cfgText().contains(QStringLiteral("title=Trio Two")));
    EXPECT_FALSE(cfgText().contains(QStringLiteral("Trio Three")));
}

// Two variants share a title: once the other window removed the one shown,
// its twin now in that section is no longer the variant asked about.
TEST_F(AircraftTwoWindowsTest, ARemovalAfterTheOtherWindowRemovedATwinOfTheSameTitleRemovesNoOtherVariant)
{
    ASSERT_TRUE(SimulatorFixture::writeText(
        cfg, SimulatorFixture::variant(0, QStringLiteral("Trio Twin"), QStringLiteral("Trio"),
                                       QStringLiteral("ui_variation=Red\ntexture=Red")) +
                 SimulatorFixture::variant(1, QStringLiteral("Trio Twin"), QStringLiteral("Trio"),
                                           QStringLiteral("ui_variation=Blue\ntexture=Blue")) +
                 SimulatorFixture::variant(2, QStringLiteral("Trio Solo"), QStringLiteral("Trio"),
                                           QStringLiteral("ui_variation=Solo")) +
                 QStringLiteral("[General]\nCategory=Airplane\n")));
    frmAircraft_Edit *first = openOn(QStringLiteral("Trio Twin"));
    frmAircraft_Edit *second = openOn(QStringLiteral("Trio Twin"));
    ASSERT_EQ(first->txtAircraft_Identity_Variation->text(), QStringLiteral("Red"));
    ASSERT_EQ(second->txtAircraft_Identity_Variation->text(), QStringLiteral("Red"));
    EXPECT_EQ(removeVariant(second), QStringLiteral("'Trio Twin' was removed."));
    ASSERT_TRUE(cfgText().contains(QStringLiteral("[fltsim.0]\r\ntitle=Trio Twin\r\nsim=Trio\r\nui_variation=Blue")));

    const QString before = cfgText();
    EXPECT_EQ(removeVariant(first),
              QStringLiteral("'Trio Twin' is no longer [fltsim.0] of '") + cfg +
                  QStringLiteral("': the file was changed after it was listed. Nothing was removed."));
    EXPECT_EQ(cfgText(), before);

    // Listed again, the twin left is removed as asked.
    choose(first, {QStringLiteral("Trio Twin")});
    ASSERT_EQ(first->txtAircraft_Identity_Variation->text(), QStringLiteral("Blue"));
    EXPECT_EQ(removeVariant(first), QStringLiteral("'Trio Twin' was removed."));
    EXPECT_FALSE(cfgText().contains(QStringLiteral("Trio Twin")));

    // The variant left is the aircraft itself. The other window still lists
    // it in the section it had; listed again, it is the only variant.
    const QString last = cfgText();
    choose(second, {QStringLiteral("Trio Solo")});
    EXPECT_EQ(removeVariant(second),
              QStringLiteral("'Trio Solo' is no longer [fltsim.1] of '") + cfg +
                  QStringLiteral("': the file was changed after it was listed. Nothing was removed."));
    presenter(second).Form_Rebuild(false, false);
    drain(second);
    choose(second, {QStringLiteral("Trio Solo")});
    EXPECT_EQ(removeVariant(second),
              QStringLiteral("'Trio Solo' is the only variant of its aircraft and cannot be removed."));
    EXPECT_EQ(cfgText(), last);
}

// The aircraft's folder went away after it was listed: the removal says why
// it could not read the file.
TEST_F(AircraftTwoWindowsTest, ARemovalAfterTheFolderVanishedSaysWhyTheFileCouldNotBeRead)
{
    frmAircraft_Edit *window = openOn(QStringLiteral("Trio Two"));
    const QString folder = QDir::cleanPath(WinePrefixFixture::hostPath(Path_GetFolder(cfg)));
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(" Gone")));
    EXPECT_EQ(removeVariant(window), QStringLiteral("Error reading ") + cfg + QStringLiteral(": file not found"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral(" Gone/") + Path_GetFileName(cfg)));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Another program emptied the file or wrote something else over it after it
// was listed: the file reads, so the refusal says that it changed, not that
// it could not be read; a file the user may not read says so. Nothing is
// written either way.
TEST_F(AircraftTwoWindowsTest, ARemovalFromAFileChangedOrLockedAfterItWasListedSaysWhich)
{
    frmAircraft_Edit *window = openOn(QStringLiteral("Trio Two"));
    const QString changed =
        QStringLiteral("'Trio Two' is no longer [fltsim.1] of '") + cfg +
        QStringLiteral("': the file was changed after it was listed. Nothing was removed.");
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"emptied", QByteArray()},
        {"not a configuration file", QByteArray("\x00\x01\xfe\xff no sections here\r\n", 22)},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, file.bytes));
        EXPECT_EQ(removeVariant(window), changed);
        EXPECT_EQ(WinePrefixFixture::readFile(cfg), file.bytes);
    }

    // Locked from the user (CI runs as root, who reads every file).
    ASSERT_TRUE(SimulatorFixture::writeText(
        cfg,
        SimulatorFixture::variant(0, QStringLiteral("Trio One"), QStringLiteral("Trio"), QString()) +
            SimulatorFixture::variant(1, QStringLiteral("Trio Two"), QStringLiteral("Trio"), QString())));
    const QByteArray before = WinePrefixFixture::readFile(cfg);
    const auto searchable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (QString folder = QFileInfo(WinePrefixFixture::hostPath(cfg)).path();
         folder.startsWith(fx.rootHostPath()); folder = QFileInfo(folder).path())
        ASSERT_TRUE(QFile::setPermissions(folder, searchable));
    ASSERT_TRUE(
        QFile::setPermissions(WinePrefixFixture::hostPath(cfg), QFile::ReadOwner | QFile::WriteOwner));
    ChildProcessLimits nobody;
    nobody.asNobody = true;
    EXPECT_EQ(ChildProcess_Run(nobody,
                               [&] {
                                   return removeVariant(window) == QStringLiteral("Error reading ") + cfg +
                                                                       QStringLiteral(": Permission denied")
                                              ? 0
                                              : 1;
                               }),
              0);
    EXPECT_EQ(WinePrefixFixture::readFile(cfg), before);
}

// The window's own edits are no outside change: a variant whose title was
// just saved is removed under its new title.
TEST_F(AircraftTwoWindowsTest, AVariantRetitledInTheSameWindowIsRemovedUnderItsNewTitle)
{
    frmAircraft_Edit *window = openOn(QStringLiteral("Trio Two"));
    window->txtAircraftTitle->setText(QStringLiteral("Trio Second"));
    leave(window->txtAircraftTitle);
    window->cmdSaveAircraftIdentity->click();
    drain(window);
    ASSERT_EQ(primary(), QStringLiteral("Aircraft details were saved."));
    choose(window, {QStringLiteral("Trio Second")});
    EXPECT_EQ(removeVariant(window), QStringLiteral("'Trio Second' was removed."));
    EXPECT_FALSE(cfgText().contains(QStringLiteral("Trio Second")));
    EXPECT_TRUE(cfgText().contains(QStringLiteral("[fltsim.1]\r\ntitle=Trio Three")));
}

} // namespace tarvo_test_AircraftTwoWindows
