// The aircraft window's pictures and its panel and sound choices: the
// picture menus need exactly one row, the pickers open only for one row, a
// choice turns the aircraft's own panel.cfg or sound.cfg into an alias of the
// chosen package, and a package that leads back to the aircraft's own file
// is refused.
#include "FakeContentPicker.h"
#include "test_AircraftWindowSupport.h"
#include "platform/Drives.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "ui/frmContextMenus.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Form.h"
#include "support/WidgetGeometry.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QMenu>

namespace tarvo_test_AircraftChoices {

using namespace aircraftwindowtest;

// The two factories answer for the panel and the sound picker. A test sets planned for a picker
// that is still to be made, or last->choice for one that exists already; with neither, the picker
// counts as cancelled. The member made counts the pickers created.
class AircraftChoicesTest : public AircraftWindowTest
{
protected:
    FakePickerFactory panels{QStringLiteral("frmPanel_Select")};
    FakePickerFactory sounds{QStringLiteral("frmSound_Select")};

    // Returns a program path. The rest is joined on without a separator and may name a folder, a
    // file or both.
    static QString file(const QString &folder, const QString &rest)
    {
        return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + folder) + rest;
    }

    // The entries of the picture menu over image: caption and enabled state.
    static QStringList pictureMenu(frmAircraft_Edit *window, QLabel *image)
    {
        QStringList entries;
        // The runner takes the place of the real popup: it notes the visible entries and returns
        // no action, so that no menu command is carried out. A disabled entry gets " [off]" after
        // its caption.
        frmContextMenus::PopupRunner before = frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
            for (QAction *action : menu->actions())
                if (action->isVisible())
                    entries.append(action->text() + (action->isEnabled() ? QString() : QStringLiteral(" [off]")));
            return nullptr;
        });
        presenter(window).Picture_MouseDown(image, 2);
        // The earlier runner has to be back before this function ends, since the lambda refers to
        // the local list entries. If no menu was opened, the list returned is empty.
        frmContextMenus::PopupRunner_Install(before);
        return entries;
    }
};

TEST_F(AircraftChoicesTest, PictureMenusAndPickersNeedExactlyOneRow)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Chooser"), QStringLiteral("Chooser Plane")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);

    choose(window, {QStringLiteral("Chooser Plane")});
    // Without pictures both places say so, as their menus offer one.
    for (QLabel *place : {window->imageAircraft, window->imagePanel}) {
        // Settles that there is no picture, which the menu check below depends on: its copy entry
        // is expected to be off for that reason, while change, paste and clear stay on.
        ASSERT_TRUE(Control_Picture_Get(place).isNull()) << place->objectName().toStdString();
        EXPECT_FALSE(Widget_DrawsNothing(*place)) << place->objectName().toStdString();
    }
    EXPECT_EQ(pictureMenu(window, window->imagePanel),
              (QStringList{QStringLiteral("C&hange Panel Picture..."),
                           QStringLiteral("Copy Panel Picture to Clipboard") +
                               (Control_Picture_Get(window->imagePanel).isNull() ? QStringLiteral(" [off]") : QString()),
                           QStringLiteral("Paste Panel Picture from Clipboard"), QStringLiteral("Clear Panel Picture")}));

    // Two rows are chosen, so neither picture is shown and all four entries of each menu must be
    // off, not just the copy entry.
    choose(window, {QStringLiteral("Chooser Plane"), QStringLiteral("Learjet 45")});
    EXPECT_TRUE(Control_Picture_Get(window->imageAircraft).isNull());
    EXPECT_TRUE(Control_Picture_Get(window->imagePanel).isNull());
    EXPECT_EQ(pictureMenu(window, window->imageAircraft),
              (QStringList{QStringLiteral("&Change Aircraft Picture... [off]"),
                           QStringLiteral("Copy Aircraft Picture to Clipboard [off]"),
                           QStringLiteral("Paste Aircraft Picture from Clipboard [off]"),
                           QStringLiteral("Clear Aircraft Picture [off]")}));
    // All four entries of the panel menu carry the mark; the captions were already checked with
    // one row.
    EXPECT_EQ(pictureMenu(window, window->imagePanel).filter(QStringLiteral("[off]")).size(), 4);
    for (QLabel *place : {window->imageAircraft, window->imagePanel})
        EXPECT_TRUE(Widget_DrawsNothing(*place)) << place->objectName().toStdString();
    // The picture commands reached by keys do nothing either.
    const QByteArray panelBefore = WinePrefixFixture::readFile(file(QStringLiteral("Chooser"), QStringLiteral("panel\\panel.cfg")));
    // The panel file was read just before and is compared again at the end of the test, so the
    // comparison covers the picture commands and the refused pickers alike.
    p.Panel_Picture_Set(true);
    p.Aircraft_Picture_Set(true);

    // The title given is a valid one; the two chosen rows are what makes the call return false.
    EXPECT_FALSE(p.Panel_Select(QStringLiteral("Chooser Plane"), true));
    EXPECT_FALSE(p.Sound_Select(QStringLiteral("Chooser Plane"), true));
    window->lvwAircraft->setSelectedRows({});
    // The click handler is called by hand after the rows were cleared, so that the presenter takes
    // in the empty selection before the next call.
    list(window).mlvwAircraft_Click();
    drain(window);
    EXPECT_FALSE(p.Panel_Select(QString(), true));
    // Counts cannot be negative, so a sum of 0 means that neither kind of picker was even created.
    EXPECT_EQ(panels.made + sounds.made, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(file(QStringLiteral("Chooser"), QStringLiteral("panel\\panel.cfg"))), panelBefore);
}

TEST_F(AircraftChoicesTest, AChoiceAliasesTheAircraftsPackageAndTellsTheOtherWindows)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Chooser"), QStringLiteral("Chooser Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Donor"), QStringLiteral("Donor Plane")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    // Another open window that shares no code with the presenter; its tag shows whether it was
    // told of a change.
    CFormBase other(QStringLiteral("frmOther"));
    choose(window, {QStringLiteral("Chooser Plane")});

    // Cancelled: nothing changes and the picker stays for the next use.
    EXPECT_FALSE(p.Panel_Select(QStringLiteral("Chooser Plane"), true));
    // No answer was planned, so the picker was made and then cancelled, which gives false.
    ASSERT_TRUE(panels.last);
    EXPECT_EQ(panels.last->caption, QStringLiteral("Select Panel for 'Chooser Plane'"));
    EXPECT_FALSE(p.mboolNeedToLoadSelectPanelsForm);

    // The cancelled picker is used again, so the answer is set on it directly and not through
    // planned.
    panels.last->choice = {QStringLiteral("Donor"), file(QStringLiteral("Donor"), QStringLiteral("panel\\panel.cfg")),
                           QString(), QString()};
    EXPECT_TRUE(p.Panel_Select(QStringLiteral("Chooser Plane"), true));
    EXPECT_EQ(primary(), QStringLiteral("Panel was changed."));
    // A panel change leaves 30 in the other window's tag and a sound change, further down, leaves
    // 40.
    EXPECT_EQ(Form_Tag_Get(&other), QStringLiteral("30"));
    // Unlike a cancel, a choice makes the next use build a new picker. The later panel choice
    // relies on this when it sets planned.
    EXPECT_TRUE(p.mboolNeedToLoadSelectPanelsForm);
    const QString panelText =
        QString::fromLatin1(WinePrefixFixture::readFile(file(QStringLiteral("Chooser"), QStringLiteral("panel\\panel.cfg"))));
    // The alias names the folder, Donor\panel, and not the panel.cfg in it. Case is ignored, as in
    // Windows paths.
    EXPECT_TRUE(panelText.contains(QStringLiteral("alias=Donor\\panel"), Qt::CaseInsensitive)) << qPrintable(panelText);
    drain(window);
    // The details pane shows the changed panel.
    EXPECT_FALSE(p.mclsPanel_Current->sAlias.isEmpty());

    // Emptied first, so that the 40 checked below can come only from the sound choice.
    Form_Tag_Set(&other, QString());
    sounds.planned = {QStringLiteral("Donor"), file(QStringLiteral("Donor"), QStringLiteral("sound\\sound.cfg")), QString(),
                      QString()};
    EXPECT_TRUE(p.Sound_Select(QStringLiteral("Chooser Plane"), true));
    EXPECT_EQ(sounds.last->caption, QStringLiteral("Select Sound for 'Chooser Plane'"));
    EXPECT_EQ(primary(), QStringLiteral("Sound was changed."));
    EXPECT_EQ(Form_Tag_Get(&other), QStringLiteral("40"));
    EXPECT_TRUE(QString::fromLatin1(WinePrefixFixture::readFile(file(QStringLiteral("Chooser"), QStringLiteral("sound\\sound.cfg"))))
                    .contains(QStringLiteral("alias=Donor\\sound"), Qt::CaseInsensitive));

    // Without applying, a choice changes no file.
    const QByteArray donorBefore = WinePrefixFixture::readFile(file(QStringLiteral("Donor"), QStringLiteral("panel\\panel.cfg")));
    // The panel picker will be made anew after the earlier choice, so planned is the place for
    // this answer.
    panels.planned = {QStringLiteral("C172"), file(QStringLiteral("C172"), QStringLiteral("panel\\panel.cfg")), QString(),
                      QString()};
    choose(window, {QStringLiteral("Donor Plane")});
    // The result is true because a choice was made, even though the second argument keeps it from
    // being written to the aircraft's file.
    EXPECT_TRUE(p.Panel_Select(QStringLiteral("Donor Plane"), false));
    EXPECT_EQ(WinePrefixFixture::readFile(file(QStringLiteral("Donor"), QStringLiteral("panel\\panel.cfg"))), donorBefore);
}

TEST_F(AircraftChoicesTest, APackageLeadingBackToTheAircraftsOwnFileIsRefused)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Chooser"), QStringLiteral("Chooser Plane")));
    // A package aliasing the aircraft's panel, and one aliasing that one.
    ASSERT_TRUE(SimulatorFixture::writeText(file(QStringLiteral("Mirror"), QStringLiteral("panel\\panel.cfg")),
                                            QStringLiteral("[fltsim]\nalias=..\\Chooser\\panel\n")));
    ASSERT_TRUE(SimulatorFixture::writeText(file(QStringLiteral("Mirror2"), QStringLiteral("panel\\panel.cfg")),
                                            QStringLiteral("[fltsim]\nalias=Mirror\\panel\n")));
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    choose(window, {QStringLiteral("Chooser Plane")});
    const QString own = file(QStringLiteral("Chooser"), QStringLiteral("panel\\panel.cfg"));
    const QByteArray before = WinePrefixFixture::readFile(own);

    // Three distances to the aircraft's own file: the file itself, one alias away and two aliases
    // away. An alias to any of them would lead in a circle and leave no real panel at its end.
    for (const QString &chosen : {own, file(QStringLiteral("Mirror"), QStringLiteral("panel\\panel.cfg")),
                                  file(QStringLiteral("Mirror2"), QStringLiteral("panel\\panel.cfg"))}) {
        SCOPED_TRACE(qPrintable(chosen));
        panels.planned = {QStringLiteral("Mirror"), chosen, QString(), QString()};
        // Forces a new picker in every round, so that each takes the path planned for it. The
        // planned name stays Mirror throughout; only the path changes.
        p.mboolNeedToLoadSelectPanelsForm = true;
        // True even for a refused choice: the result tells that the picker was answered, not that
        // the file was changed. Only the status text and the unchanged bytes show the refusal.
        EXPECT_TRUE(p.Panel_Select(QStringLiteral("Chooser Plane"), true));
        EXPECT_EQ(primary(), QStringLiteral("Panel may not have been changed."));
        EXPECT_EQ(WinePrefixFixture::readFile(own), before);
    }

    // The sound twin: a package aliasing the aircraft's own sound.
    ASSERT_TRUE(SimulatorFixture::writeText(file(QStringLiteral("Echo"), QStringLiteral("sound\\sound.cfg")),
                                            QStringLiteral("[fltsim]\nalias=Chooser\\sound\n")));
    const QString ownSound = file(QStringLiteral("Chooser"), QStringLiteral("sound\\sound.cfg"));
    const QByteArray soundBefore = WinePrefixFixture::readFile(ownSound);
    // Echo is one alias away from the aircraft's own sound, like Mirror on the panel side. No
    // sound picker was made before, so planned is enough without touching a flag.
    sounds.planned = {QStringLiteral("Echo"), file(QStringLiteral("Echo"), QStringLiteral("sound\\sound.cfg")),
                      QString(), QString()};
    EXPECT_TRUE(p.Sound_Select(QStringLiteral("Chooser Plane"), true));
    EXPECT_EQ(primary(), QStringLiteral("Sound may not have been changed."));
    EXPECT_EQ(WinePrefixFixture::readFile(ownSound), soundBefore);
}

TEST_F(AircraftChoicesTest, AnAliasedPanelOpensThePickerOnTheBasePanel)
{
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Piper Cub Addon")});
    // False because no answer was planned; the picker is still created and keeps what it was
    // opened with.
    EXPECT_FALSE(presenter(window).Panel_Select(QStringLiteral("Piper Cub Addon"), true));
    ASSERT_TRUE(panels.last);
    // The picker starts at C172's panel.cfg, where the alias leads, and not at the aircraft's own
    // file, which holds only the alias.
    EXPECT_EQ(panels.last->positioner.compare(file(QStringLiteral("C172"), QStringLiteral("panel\\panel.cfg")),
                                              Qt::CaseInsensitive),
              0)
        << qPrintable(panels.last->positioner);
    EXPECT_EQ(panels.last->parentItem, presenter(window).mclsPanel_Current->sName);
}

// The aircraft's panel or sound folder is a link leading out of the
// simulator: a choice writes nothing there (no alias, no backup) and says
// the package was not changed.
TEST_F(AircraftChoicesTest, AChoiceWritesNothingThroughAFolderThatLinksOutOfTheSimulator)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Chooser"), QStringLiteral("Chooser Plane")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Donor"), QStringLiteral("Donor Plane")));
    const QString outside = fx.rootHostPath() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    for (const QString &folder : {QStringLiteral("panel"), QStringLiteral("sound")}) {
        const QString inside = WinePrefixFixture::hostPath(file(QStringLiteral("Chooser"), folder));
        // The folder is moved and a link put in its old place, so the aircraft still finds its
        // files and looks complete. Only their real location is now outside the simulator's tree.
        ASSERT_TRUE(QDir().rename(inside, outside + QLatin1Char('/') + folder));
        ASSERT_TRUE(QFile::link(outside + QLatin1Char('/') + folder, inside));
    }
    // The folders were exchanged for links through host paths, so the drives are reloaded before
    // the window reads them.
    Drives_Reload();
    // Takes a picture of both outside folders as lines of the form panel/panel.cfg=content. A new
    // file, such as a backup, adds a line and an edited one alters its line, so comparing two
    // lists finds either. Names are sorted to keep the order steady.
    const auto outsideFiles = [&outside] {
        QStringList files;
        for (const QString &folder : {QStringLiteral("panel"), QStringLiteral("sound")})
            for (const QString &name : QDir(outside + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name)) {
                QFile f(outside + QLatin1Char('/') + folder + QLatin1Char('/') + name);
                files.append(folder + QLatin1Char('/') + name + QLatin1Char('=') +
                             QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()));
            }
        return files;
    };
    // Taken before the window opens, so that a write made while loading would be noticed as well.
    const QStringList before = outsideFiles();
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    choose(window, {QStringLiteral("Chooser Plane")});

    panels.planned = {QStringLiteral("Donor"), file(QStringLiteral("Donor"), QStringLiteral("panel\\panel.cfg")),
                      QString(), QString()};
    EXPECT_TRUE(p.Panel_Select(QStringLiteral("Chooser Plane"), true));
    // Two texts are checked: the last one collected by status gives the cause, and the one
    // returned by primary() gives the outcome. The call itself still returns true, since a package
    // was chosen.
    EXPECT_EQ(status.primaryTexts.last(), QStringLiteral("Could not update the panel configuration file."));
    EXPECT_EQ(primary(), QStringLiteral("Panel may not have been changed."));
    sounds.planned = {QStringLiteral("Donor"), file(QStringLiteral("Donor"), QStringLiteral("sound\\sound.cfg")),
                      QString(), QString()};
    EXPECT_TRUE(p.Sound_Select(QStringLiteral("Chooser Plane"), true));
    EXPECT_EQ(primary(), QStringLiteral("Sound may not have been changed."));
    // Compared once after both choices, so it covers the panel and the sound folder together.
    EXPECT_EQ(outsideFiles(), before);
}

} // namespace tarvo_test_AircraftChoices
