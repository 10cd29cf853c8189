// Editing a variant's identity and description in the aircraft window: the
// checks made on leaving the title and variation boxes, Save and the
// save-or-discard question held back by a failed check, the escapes written
// for the description, and control characters in one-line boxes.
#include "test_AircraftWindowSupport.h"
#include "common/modPaths.h"
#include "platform/TextFile.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "ui/CListViewSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <functional>

namespace tarvo_test_AircraftEditing {

using namespace aircraftwindowtest;

class AircraftEditingTest : public AircraftWindowTest
{
protected:
    QString cfg;

    void SetUp() override
    {
        AircraftWindowTest::SetUp();
        cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Edit Twin"));
        ASSERT_TRUE(SimulatorFixture::writeText(
            cfg, SimulatorFixture::variant(0, QStringLiteral("Twin Red"), QStringLiteral("Twin"),
                                           QStringLiteral("ui_manufacturer=Acme\nui_type=Twin\nui_variation=Red\n"
                                                          "description=Old text")) +
                     SimulatorFixture::variant(1, QStringLiteral("Twin Blue"), QStringLiteral("Twin"),
                                               QStringLiteral("ui_manufacturer=Acme\nui_type=Twin\nui_variation=Blue")) +
                     QStringLiteral("[General]\nCategory=Airplane\n")));
    }

    QByteArray cfgBytes() const { return WinePrefixFixture::readFile(cfg); }

    frmAircraft_Edit *openOnRed()
    {
        frmAircraft_Edit *window = open();
        drain(window);
        list(window).CListViewSupport->colColumnHeadings_Current_Set(
            {QStringLiteral("Name"), QStringLiteral("Variation"), QStringLiteral("Order")});
        presenter(window).Form_Rebuild(false, false);
        drain(window);
        choose(window, {QStringLiteral("Twin Red")});
        // The user works in the window: it is active, the Identity tab in front.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        for (int i = 0; i < window->tabstripAircraft->count(); ++i)
            if (window->tabstripAircraft->tabData(i).toString() == presenter(window).sTAB_IDENTITY)
                window->tabstripAircraft->setCurrentIndex(i);
        QApplication::processEvents();
        return window;
    }

    static QString variationCell(frmAircraft_Edit *window, const QString &title)
    {
        ListView *lvw = window->lvwAircraft;
        return lvw->item(rowOf(window, title))->cell(lvw->columnFind(QStringLiteral("Variation")) - 1);
    }
};

TEST_F(AircraftEditingTest, LeavingTheTitleOrVariationChecksItAndABadTitleKeepsTheFocus)
{
    frmAircraft_Edit *window = openOnRed();
    QLineEdit *title = window->txtAircraftTitle;
    ASSERT_EQ(title->text(), QStringLiteral("Twin Red"));

    struct Case {
        const char *typed, *message;
        bool keepsFocus;
    } cases[] = {
        {"", "Please enter a valid aircraft title.", true},
        {"   ", "Please enter a valid aircraft title.", true},
        {"twin blue", "That title is used by another aircraft. Please enter a unique title.", true},
        // Its own title in another case is no conflict.
        {"TWIN RED ", "", false},
        {"Twin Red Mk2", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        title->setText(QString::fromUtf8(c.typed));
        window->txtIdentity_ATCID->setFocus();
        leave(title);
        EXPECT_EQ(primary(), QString::fromUtf8(c.message));
        EXPECT_EQ(window->focusWidget() == title, c.keepsFocus);
        // A refused title never reaches the row.
        if (*c.typed && *c.typed != ' ') {
            EXPECT_EQ(rowOf(window, QString::fromUtf8(c.typed).trimmed()) >= 0, !c.keepsFocus);
        }
    }

    // A variation another variant uses is a warning: the row takes it.
    window->txtAircraft_Identity_Variation->setText(QStringLiteral("Blue"));
    window->txtIdentity_ATCID->setFocus();
    leave(window->txtAircraft_Identity_Variation);
    EXPECT_EQ(primary(), QStringLiteral("Warning: another aircraft variant uses this variation name."));
    EXPECT_NE(window->focusWidget(), window->txtAircraft_Identity_Variation);
    EXPECT_EQ(variationCell(window, QStringLiteral("Twin Red Mk2")), QStringLiteral("Blue"));
    // Its own variation warns of nothing; an empty one keeps the focus.
    window->txtAircraft_Identity_Variation->setText(QStringLiteral("Red"));
    leave(window->txtAircraft_Identity_Variation);
    EXPECT_EQ(primary(), QString());
    window->txtAircraft_Identity_Variation->setText(QString());
    window->txtIdentity_ATCID->setFocus();
    leave(window->txtAircraft_Identity_Variation);
    EXPECT_EQ(primary(), QStringLiteral("Please provide a variation name."));
    EXPECT_EQ(window->focusWidget(), window->txtAircraft_Identity_Variation);
}

// The file keeps a long title whole, but every list and check reads only
// its first 254 characters: a typed title is judged as it will be read back.
TEST_F(AircraftEditingTest, ATitleIsJudgedAsTheFileWillGiveItBack)
{
    const QString head = QStringLiteral("Twin Blue ") + QString(244, QLatin1Char('b'));
    ASSERT_EQ(head.size(), 254);
    ASSERT_TRUE(SimulatorFixture::writeText(
        cfg, SimulatorFixture::variant(0, QStringLiteral("Twin Red"), QStringLiteral("Twin"),
                                       QStringLiteral("ui_variation=Red")) +
                 SimulatorFixture::variant(1, head + QStringLiteral(" first tail"), QStringLiteral("Twin"),
                                           QStringLiteral("ui_variation=Blue")) +
                 SimulatorFixture::variant(2, QStringLiteral("Twin Green"), QStringLiteral("Twin"),
                                           QStringLiteral("ui_variation=Green")) +
                 QStringLiteral("[General]\nCategory=Airplane\n")));
    frmAircraft_Edit *window = openOnRed();
    QLineEdit *title = window->txtAircraftTitle;
    ASSERT_GE(rowOf(window, head), 0);
    const QString taken = QStringLiteral("That title is used by another aircraft. Please enter a unique title.");

    struct Case {
        QString typed, message;
    } cases[] = {
        {head + QStringLiteral(" second tail"), taken},
        {QStringLiteral("\"twin green\""), taken},
        {QStringLiteral("\"\""), QStringLiteral("Please enter a valid aircraft title.")},
        // A difference inside the first 254 characters is another title.
        {head.left(253) + QStringLiteral("c second tail"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        title->setText(c.typed);
        window->txtIdentity_ATCID->setFocus();
        leave(title);
        EXPECT_EQ(primary(), c.message);
        EXPECT_EQ(window->focusWidget() == title, !c.message.isEmpty());
    }

    // Adding a variant judges its title the same way.
    CAircraft red;
    red.sConfigurationFile = cfg;
    red.sHeader = QStringLiteral("fltsim.0");
    red.Load(false);
    CAircraftVariants variants(red);
    QString message;
    EXPECT_FALSE(variants.Title_Validate(head + QStringLiteral(" third tail"), message, true, false, nullptr, nullptr));
    EXPECT_EQ(message, QStringLiteral("Specified title is used by another aircraft. Please enter a unique title name."));
    EXPECT_FALSE(variants.Title_Validate(QStringLiteral("  \"Twin Green\"  "), message, true, false, nullptr, nullptr));
    EXPECT_TRUE(variants.Title_Validate(head.left(253) + QStringLiteral("c"), message, true, false, nullptr, nullptr));
}

// A saved title is known to the later checks as the file gives it back: a
// quoted or overlong title saved on one variant is taken for the next.
TEST_F(AircraftEditingTest, ATitleJustSavedIsTakenAsTheFileGivesItBack)
{
    const QString head = QStringLiteral("Twin Gold ") + QString(244, QLatin1Char('g'));
    const QString taken = QStringLiteral("That title is used by another aircraft. Please enter a unique title.");
    struct Case {
        QString saved, typedOnBlue;
    } cases[] = {
        {QStringLiteral("\"Twin Gold\""), QStringLiteral("twin gold")},
        {head + QStringLiteral(" first tail"), head + QStringLiteral(" second tail")},
    };
    const QString original = QString::fromLatin1(cfgBytes());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.saved.left(20).toStdString());
        ASSERT_TRUE(SimulatorFixture::writeText(cfg, original));
        frmAircraft_Edit *window = openOnRed();
        window->txtAircraftTitle->setText(c.saved);
        leave(window->txtAircraftTitle);
        window->cmdSaveAircraftIdentity->click();
        drain(window);
        ASSERT_EQ(primary(), QStringLiteral("Aircraft details were saved."));

        choose(window, {QStringLiteral("Twin Blue")});
        ASSERT_EQ(window->txtAircraftTitle->text(), QStringLiteral("Twin Blue"));
        window->txtAircraftTitle->setText(c.typedOnBlue);
        window->txtIdentity_ATCID->setFocus();
        leave(window->txtAircraftTitle);
        EXPECT_EQ(primary(), taken);
        EXPECT_EQ(window->focusWidget(), window->txtAircraftTitle);
        window->txtAircraftTitle->setText(QStringLiteral("Twin Blue"));
        leave(window->txtAircraftTitle);
    }
}

// The pane empties while the list shows no row or several and fills again for
// the next single row: an edit made then is tracked as any other, so Save and
// Undo come on and leaving the row or closing the window asks about it.
TEST_F(AircraftEditingTest, EditsAfterNoneOrSeveralRowsWereShownAreStillTracked)
{
    frmAircraft_Edit *window = openOnRed();
    QTreeView *view = window->lvwAircraft->reportView();
    const auto click = [&](const QPoint &at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, at);
        drain(window);
    };
    const auto rowCentre = [&](const QString &title) {
        return view->visualRect(view->model()->index(rowOf(window, title), 0)).center();
    };
    const auto search = [&](const QString &text) {
        window->cboSearchBarCriteria->setEditText(text);
        window->cmdSearch->click();
        drain(window);
    };
    struct Case {
        const char *name;
        std::function<void()> select;
        int rowsShown;
    } cases[] = {
        {"Ctrl-click on a second row",
         [&] { click(rowCentre(QStringLiteral("Twin Blue")), Qt::ControlModifier); }, 2},
        {"click in the empty part of the list", [&] { click(QPoint(5, view->viewport()->height() - 5)); }, 0},
        {"a search that shows nothing",
         [&] {
             search(QStringLiteral("no such aircraft"));
             EXPECT_EQ(window->lvwAircraft->count(), 0);
             search(QStringLiteral("Twin"));
         },
         -1},
    };
    // A few twins: the list has room below them.
    search(QStringLiteral("Twin"));
    ASSERT_LT(window->lvwAircraft->count(), 8);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        if (c.rowsShown >= 0) {
            EXPECT_EQ(list(window).lngSelectedItems_Total, c.rowsShown);
        }
        click(rowCentre(QStringLiteral("Twin Red")));
        ASSERT_EQ(selectedTitles(window), QStringList{QStringLiteral("Twin Red")});
        ASSERT_EQ(window->txtAircraftDescription->toPlainText(), QStringLiteral("Old text"));

        window->txtAircraftDescription->setPlainText(QStringLiteral("New text"));
        EXPECT_TRUE(window->cmdSaveAircraftDescription->isEnabled());
        EXPECT_TRUE(window->cmdUndoAircraftDescription->isEnabled());
        window->txtIdentity_ATCAirline->setText(QStringLiteral("Acme Air"));
        EXPECT_TRUE(window->cmdSaveAircraftIdentity->isEnabled());

        // Leaving the row asks; No drops the edits.
        boxes.clear();
        boxes.plan(vbNo);
        click(rowCentre(QStringLiteral("Twin Blue")));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Save changes to 'Twin Red'?"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Save"));
    }

    // After such a selection closing the window asks too, and Yes saves.
    click(QPoint(5, view->viewport()->height() - 5));
    click(rowCentre(QStringLiteral("Twin Red")));
    window->txtAircraftDescription->setPlainText(QStringLiteral("Kept text"));
    boxes.clear();
    boxes.plan(vbYes);
    window->close();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Save changes to 'Twin Red'?"));
    EXPECT_TRUE(cfgBytes().contains("description=Kept text\r\n")) << cfgBytes().constData();
}

TEST_F(AircraftEditingTest, SaveAndTheQuestionsYesWriteNothingWhileTheTitleIsRefused)
{
    frmAircraft_Edit *window = openOnRed();
    const QByteArray before = cfgBytes();
    window->txtAircraftTitle->setText(QString());
    ASSERT_TRUE(window->cmdSaveAircraftIdentity->isEnabled());
    window->cmdSaveAircraftIdentity->click();
    EXPECT_EQ(cfgBytes(), before);
    EXPECT_EQ(primary(), QStringLiteral("Please enter a valid aircraft title."));
    EXPECT_EQ(window->focusWidget(), window->txtAircraftTitle);

    // Yes at the question: the check fails, so the selection and the edits stay.
    boxes.plan(vbYes);
    choose(window, {QStringLiteral("Twin Blue")});
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(selectedTitles(window), QStringList{QStringLiteral("Twin Red")});
    EXPECT_EQ(window->txtAircraftTitle->text(), QString());
    EXPECT_EQ(cfgBytes(), before);

    // A used title is refused the same way.
    window->txtAircraftTitle->setText(QStringLiteral("Twin Blue"));
    window->cmdSaveAircraftIdentity->click();
    EXPECT_EQ(cfgBytes(), before);
    EXPECT_EQ(primary(), QStringLiteral("That title is used by another aircraft. Please enter a unique title."));
}

TEST_F(AircraftEditingTest, SaveWritesEscapedDescriptionsAndOneLineBoxesStayOneLine)
{
    frmAircraft_Edit *window = openOnRed();
    // A pasted line break or tab becomes a blank as it comes in.
    window->txtAircraftTitle->setText(QStringLiteral("Pasted\nTitle"));
    EXPECT_EQ(window->txtAircraftTitle->text(), QStringLiteral("Pasted Title"));
    window->txtIdentity_ATCAirline->setText(QStringLiteral("Air\r\n[fltsim.9]\ttitle=x"));
    EXPECT_FALSE(window->txtIdentity_ATCAirline->text().contains(QLatin1Char('\n')));
    leave(window->txtAircraftTitle);
    window->txtAircraftDescription->setPlainText(QStringLiteral("Fast; light/agile\nLine 2"));
    EXPECT_TRUE(window->cmdSaveAircraftDescription->isEnabled());
    window->cmdSaveAircraftDescription->click();
    drain(window);
    EXPECT_EQ(primary(), QStringLiteral("Aircraft details were saved."));

    const QString text = QString::fromLatin1(cfgBytes());
    EXPECT_TRUE(text.contains(QStringLiteral("title=Pasted Title\r\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("description=Fast\\s light\\/agile\\nLine 2\r\n"))) << qPrintable(text);
    // No line of the pasted text became a line or a section of its own.
    EXPECT_FALSE(text.contains(QStringLiteral("\nTitle")));
    EXPECT_FALSE(text.contains(QStringLiteral("\n[fltsim.9]")));
    EXPECT_EQ(text.count(QStringLiteral("\n[fltsim.")), 1);
    EXPECT_EQ(rowOf(window, QStringLiteral("Pasted Title")) >= 0, true);
    EXPECT_FALSE(window->cmdSaveAircraftDescription->isEnabled());
}

// A value a Windows-1252 file cannot hold would come back as "?": the save is
// refused whole, names the file and the characters, and keeps the edits. A
// UTF-16 file takes the same values, and characters that Windows-1252 has.
TEST_F(AircraftEditingTest, ValuesTheFileCannotHoldAreRefusedAndAUnicodeFileTakesThem)
{
    const QByteArray before = cfgBytes();
    frmAircraft_Edit *window = openOnRed();
    window->txtAircraftTitle->setText(QStringLiteral("Łódź Twin"));
    window->txtIdentity_Manufacturer->setText(QStringLiteral("Ace 日本 \U0001F600"));
    leave(window->txtAircraftTitle);
    window->cmdSaveAircraftIdentity->click();
    drain(window);
    EXPECT_EQ(cfgBytes(), before);
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(Path_GetFolder(cfg) + QStringLiteral("Temp.tvb"))));
    EXPECT_EQ(status.primaryTexts.last(),
              QStringLiteral("Could not update the aircraft configuration file.\r\n\r\nThe value of 'title' holds "
                             "characters that '") +
                  cfg + QStringLiteral("' cannot store (it is a Windows-1252 text file): Łź. Nothing was written."));
    EXPECT_EQ(window->txtAircraftTitle->text(), QStringLiteral("Łódź Twin"));
    EXPECT_TRUE(window->cmdSaveAircraftIdentity->isEnabled());

    // Characters of Windows-1252 are written as such.
    window->txtAircraftTitle->setText(QStringLiteral("Café Twin €"));
    window->txtIdentity_Manufacturer->setText(QStringLiteral("Acme"));
    window->cmdSaveAircraftIdentity->click();
    drain(window);
    EXPECT_EQ(primary(), QStringLiteral("Aircraft details were saved."));
    EXPECT_TRUE(cfgBytes().contains("title=Caf\xE9 Twin \x80\r\n")) << cfgBytes().constData();

    // The same file in UTF-16 holds every character.
    QString text = QString::fromLatin1(before);
    QByteArray wide("\xFF\xFE", 2);
    for (const QChar c : text)
        wide.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, wide));
    presenter(window).Form_Rebuild(false, false);
    drain(window);
    choose(window, {QStringLiteral("Twin Red")});
    window->txtAircraftTitle->setText(QStringLiteral("Łódź Twin"));
    window->txtIdentity_Manufacturer->setText(QStringLiteral("Ace 日本 \U0001F600"));
    leave(window->txtAircraftTitle);
    window->cmdSaveAircraftIdentity->click();
    drain(window);
    EXPECT_EQ(primary(), QStringLiteral("Aircraft details were saved."));
    const QByteArray after = cfgBytes();
    ASSERT_TRUE(after.startsWith("\xFF\xFE"));
    const QString read = QString::fromUtf16(reinterpret_cast<const char16_t *>(after.constData() + 2), (after.size() - 2) / 2);
    EXPECT_TRUE(read.contains(QStringLiteral("title=Łódź Twin\r\n")));
    EXPECT_TRUE(read.contains(QStringLiteral("ui_manufacturer=Ace 日本 \U0001F600\r\n")));
    EXPECT_TRUE(read.contains(QStringLiteral("title=Twin Blue\r\n")));
}


// Windows-1252 bytes that all form UTF-8 would make the file read as UTF-8
// the next time, and "É–" come back as one other character. Whether they do
// depends on the whole file: a byte elsewhere that is no UTF-8 keeps it
// Windows-1252, and the value is saved; the old title going can take the
// last such byte away.
TEST_F(AircraftEditingTest, AValueThatWouldMakeTheFileReadAsUtf8IsRefused)
{
    const QString wanted = QStringLiteral("CAF\u00C9\u2013Jet");
    const struct {
        const char *name;
        QByteArray redTitle, blueDescription;
        bool saved;
    } cases[] = {
        {"plain ASCII file", "Twin Red", "Blue text", false},
        {"a Windows-1252 byte in another variant", "Twin Red", "Caf\xE9 blue", true},
        {"the only Windows-1252 byte in the old title", "Twin R\xE9" "d", "Blue text", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = "[fltsim.0]\r\ntitle=" + c.redTitle +
            "\r\nsim=Twin\r\nui_variation=Red\r\n\r\n[fltsim.1]\r\ntitle=Twin Blue\r\nsim=Twin\r\ndescription=" +
            c.blueDescription + "\r\n\r\n[General]\r\nCategory=Airplane\r\n";
        ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, bytes));
        frmAircraft_Edit *window = open();
        drain(window);
        choose(window, {TextFile_DecodeWindows1252(c.redTitle)});
        ASSERT_EQ(window->txtAircraftTitle->text(), TextFile_DecodeWindows1252(c.redTitle));
        window->txtAircraftTitle->setText(wanted);
        leave(window->txtAircraftTitle);
        window->cmdSaveAircraftIdentity->click();
        drain(window);
        CAircraft reread;
        reread.sConfigurationFile = cfg;
        reread.sHeader = QStringLiteral("fltsim.0");
        reread.Load(true);
        if (c.saved) {
            EXPECT_EQ(primary(), QStringLiteral("Aircraft details were saved."));
            EXPECT_TRUE(cfgBytes().contains("title=CAF\xC9\x96Jet\r\n")) << cfgBytes().constData();
            EXPECT_EQ(reread.sTitle, wanted);
        } else {
            EXPECT_EQ(cfgBytes(), bytes);
            EXPECT_EQ(status.primaryTexts.last(),
                      QStringLiteral("Could not update the aircraft configuration file.\r\n\r\nThe value of 'title' "
                                     "would make '") +
                          cfg + QStringLiteral("' read as UTF-8 text, so that its characters \u00C9\u2013 would come "
                                               "back as others (it is a Windows-1252 text file). Nothing was written."));
            EXPECT_EQ(window->txtAircraftTitle->text(), wanted);
            EXPECT_EQ(reread.sTitle, TextFile_DecodeWindows1252(c.redTitle));
        }
        window->close();
    }
}

} // namespace tarvo_test_AircraftEditing
