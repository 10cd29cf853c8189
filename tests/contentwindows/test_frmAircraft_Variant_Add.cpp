// The "Add Aircraft Variant" dialog: opened by the variant operations, its
// caption, title and variation checks, the typed texture folder's check, the
// texture-folder menu, the panel and sound quick picks, OK, Cancel and the
// close box, and the pickers it lets go of when it is unloaded.
#include "FakeContentPicker.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "common/modRunners.h"
#include "contentwindows/frmAircraft_Variant_Add.h"
#include "common/modAircraftPaths.h"
#include "common/modPaths.h"
#include "fixtures/SimulatorFixture.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "simconfig/IVariantTextureGroups.h"
#include "support/ScriptedMsgBox.h"
#include "ui/CStatusBarPanel.h"
#include "ui/PathLineEdit.h"
#include "ui/frmContextMenus.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <functional>

namespace tarvo_test_frmAircraft_Variant_Add {

using namespace aircraftwindowtest;

// Holds the texture folders planned by other groups, so that tests can set up a conflict without
// building real groups. The dialog and TextureFolder_Check() ask it through Search().
class FakeMetaGroup : public IVariantTextureMetaGroup
{
public:
    QMap<qint32, QString> textures; // group key -> planned texture folder
    bool HasGroups() const override { return !textures.isEmpty(); }
    // Compares whole folder paths without regard to case and passes over the group whose key is
    // skip, so a group does not conflict with itself. QMap runs in key order, so the lowest
    // matching key is returned. When nothing matches, match keeps the caller's value.
    bool Search(int criterion, const QString &value, qint32 skip, qint32 &match) const override
    {
        if (criterion != SearchTexture)
            return false;
        for (auto it = textures.cbegin(); it != textures.cend(); ++it)
            if (it.key() != skip && it.value().compare(value, Qt::CaseInsensitive) == 0) {
                match = it.key();
                return true;
            }
        return false;
    }
};

// A group that knows nothing but its key, enough to tell the dialog which planned group is its
// own.
class FakeGroup : public IVariantTextureGroup
{
public:
    explicit FakeGroup(qint32 key) : m_key(key) {}
    qint32 lngKey() const override { return m_key; }
    // The caller's list is emptied, so this group adds no section lines of its own.
    void Array_sarrayAircraftVariantSection_Get(QStringList &lines) const override { lines.clear(); }

private:
    qint32 m_key;
};

// Takes over as the help service while it lives and puts the earlier service back when it is
// destroyed, so help requests end up in topics instead of opening anything.
class VariantAddHelp : public IHelpService
{
public:
    // HelpService_Install() hands back the service it replaces. Because topics is declared before
    // m_previous, the list already exists when this object is installed.
    VariantAddHelp() : m_previous(HelpService_Install(this)) {}
    ~VariantAddHelp() override { HelpService_Install(m_previous); }
    // Recorded as 0, so a request for the contents can be told from a request for a numbered
    // topic.
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;

private:
    IHelpService *m_previous;
};

// Builds an aircraft "Quad" with four variants and their folders on disk, plus a second aircraft
// with a panel to pick. Most tests give whileShown() the user's actions and then call
// addFromList(), which makes the variant operation open the dialog; others build the dialog
// themselves and prepare it with showBlue().
class VariantAddTest : public SimulatorTest
{
protected:
    ScriptedMsgBox boxes;
    // The two factories take the place of the panel and sound selection windows. A test sets the
    // planned choice beforehand and finds the picker that was made in last.
    FakePickerFactory panels{QStringLiteral("frmPanel_Select")};
    FakePickerFactory sounds{QStringLiteral("frmSound_Select")};
    QString folder, cfg, donorPanel;
    // The runner that whileShown() replaced, kept so that TearDown() can put it back.
    CFormBase::ModalRunner runnerBefore;

    // The files must be written before AircraftFolders_Load() looks for the category folders, and
    // the dialog must be installed before a variant operation asks for it.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        ASSERT_TRUE(fx.installDatabase());
        folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Quad"));
        cfg = folder + QStringLiteral("Aircraft.cfg");
        QString text;
        // The four values cover the ways a texture folder is named: an empty value means plain
        // "texture", "blue" means "texture.blue", and "texture.green" still gets the prefix put in
        // front, giving "Texture.texture.green".
        const char *const textures[4] = {"", "blue", "texture.green", "RED"};
        // The sections run from fltsim.0 to fltsim.3, which makes fltsim.4 the next free one that
        // the tests expect.
        for (int i = 0; i < 4; ++i)
            text += SimulatorFixture::variant(i, QStringLiteral("Quad %1").arg(i), QStringLiteral("Quad"),
                                              QStringLiteral("panel=\nsound=\ntexture=%1\nui_variation=V%2")
                                                  .arg(QString::fromLatin1(textures[i]))
                                                  .arg(i));
        ASSERT_TRUE(SimulatorFixture::writeText(cfg, text + QStringLiteral("[General]\nCategory=Airplane\n")));
        // The folders are spelled in mixed case on purpose, unlike the values in the file, so a
        // test can tell whether a path came from the disk or from the configuration. Each gets one
        // file so that it is not empty.
        for (const char *name : {"texture", "texture.blue", "Texture.texture.green", "TEXTURE.RED"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QString::fromLatin1(name) + QStringLiteral("\\a.bmp"), "x"));
        // The variants leave panel= and sound= empty, so these plain folders are what a new
        // variant's aliases point back to.
        ASSERT_TRUE(SimulatorFixture::writeText(folder + QStringLiteral("panel\\panel.cfg"),
                                                QStringLiteral("[Window Titles]\nWindow00=Main\n\n[Window00]\nfile=panel.bmp\n")));
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("panel\\panel.bmp"), QByteArray(32, 'B')));
        ASSERT_TRUE(SimulatorFixture::writeText(folder + QStringLiteral("sound\\sound.cfg"),
                                                QStringLiteral("[fltsim]\nversion=1\n\n[ENGINE]\nfilename=engine\n")));
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("sound\\engine.wav"), QByteArray(32, 'W')));
        // A panel that belongs to another aircraft, for the test that picks one in place of the
        // proposed panel.
        donorPanel = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Donor")) + QStringLiteral("panel\\panel.cfg");
        ASSERT_TRUE(SimulatorFixture::writeText(
            donorPanel, QStringLiteral("[Window Titles]\nWindow00=Donor\n\n[Window00]\nfile=donor.bmp\n")));
        ASSERT_TRUE(WinePrefixFixture::writeFile(Path_GetFolder(donorPanel) + QStringLiteral("donor.bmp"), QByteArray(32, 'D')));
        // The aircraft category folders, as the program finds them at start:
        // the new panel and sound aliases are written relative to them.
        AircraftFolders_Load();
        frmAircraft_Variant_Add_Install();
    }

    // The runner and the dialog's creator are shared by the whole process, so both are put back or
    // emptied here to keep one test's dialog out of the next.
    void TearDown() override
    {
        CFormBase::ModalRunner_Install(runnerBefore);
        AircraftVariantServices_Get().AddDialog_Create = {};
        QApplication::processEvents();
        // The DeferredDelete events are sent by hand because processEvents() leaves them waiting
        // when no event loop is running; without this, windows released with deleteLater() would
        // live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Reads one section of the aircraft file afresh from disk, so the result shows what is stored
    // at that moment. The caller owns the object.
    std::unique_ptr<CAircraft> entry(const QString &header) const
    {
        auto a = std::make_unique<CAircraft>();
        a->sConfigurationFile = cfg;
        a->sHeader = header;
        a->Load(false);
        return a;
    }

    // Plays the user's part while the dialog is shown modally.
    void whileShown(std::function<void(frmAircraft_Variant_Add &)> user)
    {
        // The runner keeps its own copy of user, but the tests' lambdas capture locals by
        // reference, so the dialog must be run while those locals still exist.
        runnerBefore = CFormBase::ModalRunner_Install([user](CFormBase *window) {
            auto *dialog = qobject_cast<frmAircraft_Variant_Add *>(window);
            // A failed assertion leaves just this lambda: the test is marked as failed, and the
            // user's part is skipped.
            ASSERT_NE(dialog, nullptr);
            // The dialog is shown without a modal loop. Once user returns, the runner returns as
            // well, and the operation goes on as if the user had finished with the dialog.
            dialog->show();
            QApplication::processEvents();
            user(*dialog);
        });
    }

    // Adds a variant from fltsim.0 as the aircraft list does (the details asked).
    bool addFromList(QString &message, bool &aborted, VariantAddValues &values)
    {
        auto zero = entry(QStringLiteral("fltsim.0"));
        bool changed = false;
        // The outputs tell three endings apart. True means the variant was added, false with
        // aborted set means the user cancelled, and false with aborted clear means the add was
        // refused, with the reason in message.
        return CAircraftVariants(*zero).Variant_Add(true, true, false, message, aborted, changed, values, 0, nullptr,
                                                    nullptr, nullptr);
    }

    // Prepares and shows the dialog for a variant of fltsim.0 whose texture
    // folder is "Texture.blue", typed (free editing) or picked.
    FakeMetaGroup meta;
    // Key 1 marks the dialog's own group. Both own and meta are fixture members, so the pointers
    // given to the dialog outlive it.
    FakeGroup own{1};
    void showBlue(frmAircraft_Variant_Add &dialog, bool freeEdit)
    {
        // Preparation comes first because it gives the dialog a new presenter, which Initialize()
        // then fills.
        dialog.Form_PrepareToShow();
        auto zero = entry(QStringLiteral("fltsim.0"));
        // Changed in memory alone; the file still has an empty texture value for fltsim.0.
        zero->sTextureFolderPortion = QStringLiteral("Texture.blue");
        dialog.Initialize(QStringLiteral("fltsim.4"), QStringLiteral("Quad New"), QStringLiteral("New"), *zero,
                          freeEdit, &own, &meta);
        dialog.show();
        QApplication::processEvents();
    }

    // Gives an empty string when the panel is missing, so a test fails on the comparison instead
    // of on a null pointer.
    static QString status(frmAircraft_Variant_Add &dialog)
    {
        CStatusBarPanel *panel = StatusBar_Panel(dialog.stsbarForm, QStringLiteral("Primary"));
        return panel ? panel->text() : QString();
    }

    // The controls the Tab key visits, from the title box on.
    static QStringList tabChain(frmAircraft_Variant_Add &dialog)
    {
        QStringList names;
        QWidget *w = dialog.txtAircraftTitle;
        do {
            // Keeps the controls a user could really reach: they take the focus by Tab, are
            // enabled, are not hidden inside the dialog, and belong to this window rather than to
            // a popup.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&dialog) && w->window() == &dialog)
                names.append(w->objectName());
            // Qt's focus chain is a ring, so the walk ends when it comes back to the title box.
            // The do loop lets the title box itself be counted first.
            w = w->nextInFocusChain();
        } while (w && w != dialog.txtAircraftTitle);
        return names;
    }
};

// Runs the path from the aircraft list: the dialog proposes the next section and the aircraft's
// plain texture folder, and closing it without OK reports a cancel and leaves the file's bytes
// alone.
TEST_F(VariantAddTest, TheListsAddVariantAsksForTheNextSectionAndTheCloseBoxCancels)
{
    const QByteArray before = WinePrefixFixture::readFile(cfg);
    QString caption, texture;
    QStringList chain;
    bool textureLocked = false, texturePickEnabled = false;
    // The lambda just collects what it sees. The comparisons follow after the operation has
    // returned, when the dialog may already be gone.
    whileShown([&](frmAircraft_Variant_Add &dialog) {
        caption = dialog.windowTitle();
        texture = dialog.txtTexture->text();
        textureLocked = dialog.txtTexture->isReadOnly();
        texturePickEnabled = dialog.cmdQuickPicks_Texture->isEnabled();
        chain = tabChain(dialog);
        dialog.close();
    });
    QString message;
    bool aborted = false;
    VariantAddValues values;
    EXPECT_FALSE(addFromList(message, aborted, values));
    EXPECT_TRUE(aborted);
    EXPECT_EQ(caption, QStringLiteral("Add Aircraft Variant 'fltsim.4'"));
    // Compared without regard to case, since the folder on disk is "texture" while the test writes
    // "Texture".
    EXPECT_EQ(texture.compare(folder + QStringLiteral("Texture\\"), Qt::CaseInsensitive), 0) << qPrintable(texture);
    EXPECT_TRUE(textureLocked);
    EXPECT_TRUE(texturePickEnabled);
    // The locked texture box is not a stop for the Tab key; its quick pick button is.
    EXPECT_EQ(chain, (QStringList{QStringLiteral("txtAircraftTitle"), QStringLiteral("txtAircraft_Identity_Variation"),
                                  QStringLiteral("cmdQuickPicks_Panel"), QStringLiteral("cmdQuickPicks_Sound"),
                                  QStringLiteral("cmdQuickPicks_Texture"), QStringLiteral("cmdHelp"),
                                  QStringLiteral("cmdCancel"), QStringLiteral("cmdOK")}));
    EXPECT_EQ(WinePrefixFixture::readFile(cfg), before);
}

// Walks through a whole session in one dialog: three refused OKs, a texture folder from the menu,
// a panel pick first cancelled and then made, and a final OK whose answers must reach the caller.
TEST_F(VariantAddTest, OkRunsTheChecksFirstAndTheTextureMenuAndPanelPickFillTheBoxes)
{
    // One status text is kept after each step, six in all, and they are compared in that order
    // once the dialog has closed.
    QStringList menu, statuses;
    QPointer<FakeContentPicker> picker;
    bool stayedOpen = false;
    whileShown([&](frmAircraft_Variant_Add &dialog) {
        // Title and variation checks, in the dialog's own words.
        dialog.txtAircraftTitle->setText(QString());
        // The handler is called directly; a refused OK must return here with the dialog still
        // open.
        dialog.cmdOK_Click();
        statuses.append(status(dialog));
        // The exit type still says cancel, so a refused OK has not been taken for an accepted one.
        stayedOpen = dialog.mboolExitTypeCancel && dialog.isVisible();
        // Differs from the existing title "Quad 2" in case alone, so the uniqueness check must
        // ignore case.
        dialog.txtAircraftTitle->setText(QStringLiteral("quad 2"));
        dialog.cmdOK_Click();
        statuses.append(status(dialog));
        dialog.txtAircraftTitle->setText(QStringLiteral("Quad Night"));
        dialog.txtAircraft_Identity_Variation->setText(QString());
        dialog.cmdOK_Click();
        statuses.append(status(dialog));
        dialog.txtAircraft_Identity_Variation->setText(QStringLiteral("V1"));

        // The texture menu: the aircraft's texture folders, plain Texture first.
        frmContextMenus::PopupRunner before = frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
            // The runner receives the menu instead of having it shown. Hidden actions are passed
            // over, so the positions match what a user would see.
            QList<QAction *> shown;
            for (QAction *action : popup->actions())
                if (action->isVisible()) {
                    shown.append(action);
                    menu.append(action->text());
                }
            // Picks the second visible entry, the first one after plain Texture. With fewer than
            // two entries value() gives a null pointer, the same as choosing nothing.
            return shown.value(1);
        });
        dialog.cmdQuickPicks_Texture->click();
        frmContextMenus::PopupRunner_Install(before);
        statuses.append(status(dialog));

        // The panel pick, cancelled once, then chosen.
        panels.planned = {};
        dialog.cmdQuickPicks_Panel->click();
        statuses.append(status(dialog));
        // Changes the choice of the picker made by the first click. The dialog uses that same
        // picker again for F9, so the second pick returns the donor panel.
        panels.last->choice = {QStringLiteral("Donor Panel"), donorPanel, QString(), QString()};
        int key = Qt::Key_F9;
        dialog.Form_KeyDown(key);
        // Form_KeyDown() takes the key by reference and sets it to 0 once it has used it.
        EXPECT_EQ(key, 0);
        statuses.append(status(dialog));
        picker = panels.last;
        dialog.cmdOK->click();
    });
    QString message;
    // Starts as true, so the false expected later must have been written by the operation.
    bool aborted = true;
    VariantAddValues values;
    // The answers reach the variant operation (which then writes the section).
    addFromList(message, aborted, values);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(stayedOpen);
    // Stops the test here if a step is missing, since the lines below index the list.
    ASSERT_EQ(statuses.size(), 6);
    EXPECT_EQ(statuses[0], QStringLiteral("Please provide an aircraft title."));
    EXPECT_EQ(statuses[1], QStringLiteral("Specified title is used by another aircraft. Please enter a unique title name."));
    EXPECT_EQ(statuses[2], QStringLiteral("Please provide a variation name."));
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[0].compare(folder + QStringLiteral("Texture\\"), Qt::CaseInsensitive), 0) << qPrintable(menu[0]);
    // Each folder as the disk spells it.
    EXPECT_TRUE(menu.contains(folder + QStringLiteral("texture.blue\\"))) << qPrintable(menu.join(u'|'));
    // The configuration says "RED", while the folder on disk is "TEXTURE.RED"; the menu must show
    // the latter.
    EXPECT_TRUE(menu.contains(folder + QStringLiteral("TEXTURE.RED\\"))) << qPrintable(menu.join(u'|'));
    EXPECT_EQ(statuses[3], QLatin1Char('\'') + menu[1] + QStringLiteral("' was selected."));
    EXPECT_EQ(statuses[4], QStringLiteral("Selection canceled."));
    EXPECT_EQ(statuses[5], QStringLiteral("'Donor Panel' was selected."));
    EXPECT_EQ(values.sNewTitle, QStringLiteral("Quad Night"));
    EXPECT_EQ(values.sCurrentAircraftNewTextureFolder, menu[1]);
    EXPECT_EQ(values.sNewVariationName, QStringLiteral("V1"));
    // The dialog let its picker go when it was unloaded.
    QApplication::processEvents();
    // Deletes what the dialog released, so that the guarded pointer can show whether the picker is
    // really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // QPointer turns null once its object is destroyed, so the flag is read just while the picker
    // still exists. The next check requires that it no longer does.
    EXPECT_TRUE(!picker || picker->mboolPerformTrueUnload);
    EXPECT_FALSE(picker);
}

// Calls the static check directly, without a dialog, on a table of typed paths. Each row gives the
// verdict, the message and, where it matters, the tidied path.
TEST_F(VariantAddTest, ATypedTextureFolderMustBeOneNamedFolderBelowTheTexturePrefix)
{
    // The prefix ends with the dot, so what follows it is the suffix: for "Texture.blue\" that is
    // "blue".
    const QString prefix = folder + QStringLiteral("Texture.");
    FakeMetaGroup meta;
    // Group 1 is the one asking and group 2 another, so the same kind of path is accepted for
    // "own" and refused for "taken".
    meta.textures = {{1, prefix + QStringLiteral("own\\")}, {2, prefix + QStringLiteral("taken\\")}};
    const QString suffixMessage = QStringLiteral("Folder must contain a valid texture suffix (e.g. 'Texture.1').");
    // An empty cleaned means that the row does not compare the tidied path. An empty message is
    // compared, and means that nothing may be said.
    struct Case {
        QString typed;
        frmAircraft_Variant_Add::TextureCheck result;
        QString cleaned, message;
    } cases[] = {
        {prefix + QStringLiteral("blue\\"), frmAircraft_Variant_Add::TextureAccepted, prefix + QStringLiteral("blue\\"), {}},
        {prefix.toUpper() + QStringLiteral("Blue"), frmAircraft_Variant_Add::TextureAccepted, {}, {}},
        {folder + QStringLiteral("Paint.1\\"), frmAircraft_Variant_Add::TextureRefused, {},
         QStringLiteral("Folder must start with '") + prefix + QStringLiteral("'.")},
        {prefix + QStringLiteral("\\"), frmAircraft_Variant_Add::TextureRefused, {}, suffixMessage},
        {prefix, frmAircraft_Variant_Add::TextureRefused, {}, suffixMessage},
        {prefix + QStringLiteral("x\\..\\B\\"), frmAircraft_Variant_Add::TextureRefused, {}, suffixMessage},
        {prefix + QStringLiteral("x\\..\\..\\B\\"), frmAircraft_Variant_Add::TextureRefused, {}, suffixMessage},
        {prefix + QStringLiteral("x/..\\"), frmAircraft_Variant_Add::TextureRefused, {}, suffixMessage},
        {prefix + QStringLiteral("..\\"), frmAircraft_Variant_Add::TextureRefused, {}, suffixMessage},
        {prefix + QStringLiteral("a*b\\"), frmAircraft_Variant_Add::TextureCleaned, prefix + QStringLiteral("ab\\"),
         QStringLiteral("Invalid characters were removed.")},
        {prefix + QStringLiteral("taken\\"), frmAircraft_Variant_Add::TextureRefused, {},
         QStringLiteral("Texture Group 2 already uses that texture folder.")},
        // Without its final "\" the folder is the same one.
        {prefix + QStringLiteral("taken"), frmAircraft_Variant_Add::TextureRefused, {},
         QStringLiteral("Texture Group 2 already uses that texture folder.")},
        // The dialog's own group is no conflict.
        {prefix + QStringLiteral("own\\"), frmAircraft_Variant_Add::TextureAccepted, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        QString cleaned, message;
        // The 1 is the asking group's key, which the search passes over. For example,
        // "Texture.a*b\" loses its "*" and comes back as "Texture.ab\" with TextureCleaned,
        // whereas "Texture.x\..\B\" is refused outright instead of being resolved to another
        // folder.
        EXPECT_EQ(frmAircraft_Variant_Add::TextureFolder_Check(c.typed, prefix, &meta, 1, cleaned, message), c.result);
        EXPECT_EQ(message, c.message);
        if (!c.cleaned.isEmpty()) {
            EXPECT_EQ(cleaned, c.cleaned);
        }
    }
}

// Covers both kinds of texture box, the locked one and the one the user types into, because they
// show a long path differently while text() must stay whole in both.
TEST_F(VariantAddTest, APickedPathTooLongForItsBoxShowsItsLastFoldersAndIsHandedOnWhole)
{
    for (const bool freeEdit : {false, true}) {
        SCOPED_TRACE(freeEdit ? "typed" : "picked");
        frmAircraft_Variant_Add dialog;
        showBlue(dialog, freeEdit);
        auto *box = qobject_cast<PathLineEdit *>(dialog.txtTexture);
        ASSERT_TRUE(box);
        const QString whole = box->text();
        ASSERT_TRUE(whole.endsWith(QStringLiteral("\\Texture.blue\\"))) << qPrintable(whole);
        // Wide enough for the last folder and 40 pixels more, but too narrow for the full path, so
        // the locked box has to shorten what it shows.
        box->resize(box->fontMetrics().horizontalAdvance(QStringLiteral("Texture.blue\\")) + 40, box->height());
        const QString shown = box->ShownText();
        if (freeEdit) {
            // The box the user types into shows its text as it is.
            dialog.activateWindow();
            // A widget gets the real focus just in an active window, and activation arrives later
            // as an event, so the test waits for it.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            box->setFocus();
            EXPECT_EQ(box->ShownText(), whole);
        } else {
            // The drive, "…" and the last folder, whole.
            const qsizetype dots = shown.indexOf(QChar(0x2026));
            // Splits the shown text at the "…". For "C:\…\Texture.blue\" dots is 3: the first
            // three characters must begin the whole path, and what follows the "…" must end it.
            ASSERT_GE(dots, 0) << qPrintable(shown);
            EXPECT_TRUE(whole.startsWith(shown.left(dots))) << qPrintable(shown);
            EXPECT_TRUE(shown.endsWith(QStringLiteral("\\Texture.blue\\"))) << qPrintable(shown);
            EXPECT_TRUE(whole.endsWith(shown.mid(dots + 1)));
            // Grabbing the box makes it paint the shortened text.
            EXPECT_FALSE(box->grab().isNull());
        }
        // Shortening affects the display alone; code that reads the box still gets the full path.
        EXPECT_EQ(box->text(), whole);
        dialog.mboolPerformTrueUnload = true;
    }
}

// Covers the dialog with free editing: the suffix ready to be typed over, a refused folder that
// holds the focus, help, the sound key, and a second preparation that replaces the presenter.
TEST_F(VariantAddTest, FreeEditingSelectsTheSuffixAndKeepsTheFocusOnARefusedFolder)
{
    frmAircraft_Variant_Add dialog;
    showBlue(dialog, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Aircraft Variant 'fltsim.4'"));
    // Just the part between "Texture." and the closing "\" is selected, so typing replaces the
    // suffix and keeps the required prefix.
    EXPECT_EQ(dialog.txtTexture->selectedText(), QStringLiteral("blue"));
    EXPECT_FALSE(dialog.txtTexture->isReadOnly());
    EXPECT_FALSE(dialog.cmdQuickPicks_Texture->isEnabled());
    // Compared with the locked dialog, the texture box has become a Tab stop and its disabled
    // quick pick button has dropped out.
    EXPECT_EQ(tabChain(dialog), (QStringList{QStringLiteral("txtAircraftTitle"),
                                             QStringLiteral("txtAircraft_Identity_Variation"),
                                             QStringLiteral("cmdQuickPicks_Panel"), QStringLiteral("cmdQuickPicks_Sound"),
                                             QStringLiteral("txtTexture"), QStringLiteral("cmdHelp"),
                                             QStringLiteral("cmdCancel"), QStringLiteral("cmdOK")}));

    // Leaving the box with a folder outside the prefix takes the focus back.
    dialog.txtTexture->setText(folder + QStringLiteral("Paint.1\\"));
    dialog.cmdOK->setFocus();
    // The FocusOut event is sent by hand so that the box's check runs even if the window is not
    // the active one.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.txtTexture, &out);
    // Lets queued events run before asking where the focus went.
    QApplication::processEvents();
    EXPECT_EQ(dialog.focusWidget(), dialog.txtTexture);
    EXPECT_EQ(status(dialog), QStringLiteral("Folder must start with '") + folder + QStringLiteral("Texture.'."));
    // OK does not close on it.
    dialog.cmdOK_Click();
    // Still marked as cancelled: the refused folder blocks OK in the same way as a missing title.
    EXPECT_TRUE(dialog.mboolExitTypeCancel);

    // Help by its button and by F1: the dialog's own topic.
    VariantAddHelp help;
    dialog.cmdHelp->click();
    int f1 = Qt::Key_F1;
    dialog.Form_KeyDown(f1);
    // Two entries, one from the button and one from F1, both with the dialog's own topic.
    EXPECT_EQ(help.topics, (QList<int>{1280, 1280}));

    // F10 still opens the sound picker with free editing.
    sounds.planned = {QStringLiteral("Engine"), QStringLiteral("C:\\E\\sound\\sound.cfg"), QString(), QString()};
    int key = Qt::Key_F10;
    dialog.Form_KeyDown(key);
    EXPECT_EQ(dialog.txtSound->text(), QStringLiteral("C:\\E\\sound\\sound.cfg"));
    // One picker was made for the one key press.
    EXPECT_EQ(sounds.made, 1);

    // A new presenter for every preparation; the old one lets its picker go.
    QPointer<FakeContentPicker> picker = sounds.last;
    // Both guarded pointers are taken before the second preparation, so they turn null if the old
    // presenter and its picker are destroyed.
    QPointer<CAircraftPresentationManager> first = dialog.Presenter();
    dialog.Form_PrepareToShow();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_FALSE(picker);
    dialog.mboolPerformTrueUnload = true;
    dialog.close();
}


// Accepts the proposed panel and sound, types just a title and a variation, and then reads back
// what reached the disk: the new section and the two alias files.
TEST_F(VariantAddTest, OkWithTheProposedPanelAndSoundWritesTheSectionAndItsAliases)
{
    whileShown([&](frmAircraft_Variant_Add &dialog) {
        dialog.txtAircraftTitle->setText(QStringLiteral("Quad Night"));
        dialog.txtAircraft_Identity_Variation->setText(QStringLiteral("Night"));
        dialog.cmdOK->click();
    });
    QString message;
    bool aborted = true;
    VariantAddValues values;
    EXPECT_TRUE(addFromList(message, aborted, values)) << qPrintable(message);
    EXPECT_FALSE(aborted);
    // The whole add went through without a message box asking anything.
    EXPECT_EQ(boxes.count(), 0);
    // Carriage returns are removed so that the expected text can be written with plain "\n".
    const QString file = QString::fromUtf8(WinePrefixFixture::readFile(cfg)).remove(QLatin1Char('\r'));
    // The model section has empty panel= and sound=, yet the new one gets 1 for both, matching the
    // new folders Panel.1 and Sound.1.
    EXPECT_TRUE(file.contains(QStringLiteral("[fltsim.4]\ntitle=Quad Night\nsim=Quad\npanel=1\nsound=1\n")))
        << qPrintable(file);
    EXPECT_TRUE(file.contains(QStringLiteral("ui_variation=Night\n")));
    // The new panel and sound folders alias the aircraft's own.
    for (const char *name : {"Panel.1\\Panel.cfg", "Sound.1\\Sound.cfg"}) {
        const QString made = QString::fromUtf8(WinePrefixFixture::readFile(folder + QString::fromLatin1(name)));
        // The alias is relative to the Airplanes folder, for example "alias=Quad\Panel". Upper or
        // lower case, a closing "\" and a carriage return before the line end are all accepted.
        EXPECT_TRUE(made.contains(QRegularExpression(QStringLiteral("alias=Quad\\\\(Panel|Sound)\\\\?\r?\n"),
                                                     QRegularExpression::CaseInsensitiveOption)))
            << name << ": " << qPrintable(made);
    }
}

// A title the Windows-1252 file cannot hold would be kept with "?" in its
// place: the add stops before any file is made, and says why.
TEST_F(VariantAddTest, ATypedTitleTheFileCannotHoldAddsNothing)
{
    whileShown([&](frmAircraft_Variant_Add &dialog) {
        // Windows-1252 has "ó" but neither "Ł" nor "ź", which is why the expected message lists
        // those two letters and no others.
        dialog.txtAircraftTitle->setText(QStringLiteral("Quad Łódź"));
        dialog.txtAircraft_Identity_Variation->setText(QStringLiteral("Night"));
        dialog.cmdOK->click();
    });
    const QByteArray before = WinePrefixFixture::readFile(cfg);
    QString message;
    bool aborted = true;
    VariantAddValues values;
    EXPECT_FALSE(addFromList(message, aborted, values));
    // A refusal, not a cancel: the user did press OK, so the caller must have a message to show.
    EXPECT_FALSE(aborted);
    EXPECT_EQ(message, QStringLiteral("The value of 'title' holds characters that '") + cfg +
                           QStringLiteral("' cannot store (it is a Windows-1252 text file): Łź. Nothing was written."));
    EXPECT_EQ(WinePrefixFixture::readFile(cfg), before);
    // Neither alias folder may exist, which shows that the title is checked before the first file
    // is made.
    for (const char *name : {"Panel.1", "Sound.1"})
        EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(folder + QString::fromLatin1(name)))) << name;
}


// A typed title whose Windows-1252 bytes all form UTF-8 would turn the plain
// ASCII file into one read as UTF-8, the title changed: nothing is added.
TEST_F(VariantAddTest, ATypedTitleThatWouldMakeTheFileReadAsUtf8AddsNothing)
{
    whileShown([&](frmAircraft_Variant_Add &dialog) {
        // In Windows-1252 "É" is byte C9 and the en dash is byte 96. Together C9 96 is also a
        // well-formed two-byte UTF-8 sequence for U+0256, so a reader that tries UTF-8 first would
        // show one different letter in place of these two characters.
        dialog.txtAircraftTitle->setText(QStringLiteral("Quad CAF\u00C9\u2013Night"));
        dialog.txtAircraft_Identity_Variation->setText(QStringLiteral("Night"));
        dialog.cmdOK->click();
    });
    const QByteArray before = WinePrefixFixture::readFile(cfg);
    QString message;
    bool aborted = true;
    VariantAddValues values;
    EXPECT_FALSE(addFromList(message, aborted, values));
    EXPECT_FALSE(aborted);
    EXPECT_EQ(message, QStringLiteral("The value of 'title' would make '") + cfg +
                           QStringLiteral("' read as UTF-8 text, so that its characters \u00C9\u2013 would come back "
                                          "as others (it is a Windows-1252 text file). Nothing was written."));
    // The file must keep its bytes exactly, since even a partial write could change how it is read
    // the next time.
    EXPECT_EQ(WinePrefixFixture::readFile(cfg), before);
    for (const char *name : {"Panel.1", "Sound.1"})
        EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(folder + QString::fromLatin1(name)))) << name;
}

} // namespace tarvo_test_frmAircraft_Variant_Add
