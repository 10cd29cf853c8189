/*
 * Gives window tests a form that logs its hook calls and a fixture that isolates settings, fixes
 * the screen's work area and answers popup menus by script. SetUp and TearDown bracket the shared
 * global state, so a test may change it freely. Popup runners installed by a test record each
 * menu's captions and then pick an action.
 */
#include "UiTestSupport.h"

#include "common/modWorkArea.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmContextMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

TestForm::TestForm(const QString &name, QWidget *parent) : CFormBase(name, parent) {}

void TestForm::Form_PrepareToShow()
{
    // The counter tells how often this hook ran, the shared list in which order the hooks ran.
    ++prepareToShow;
    calls << QStringLiteral("Form_PrepareToShow");
}

void TestForm::Form_Resize_FinalPositions()
{
    ++resizeFinalPositions;
    calls << QStringLiteral("Form_Resize_FinalPositions");
}

void TestForm::Form_Settings_Save()
{
    ++settingsSave;
    calls << QStringLiteral("Form_Settings_Save");
}

void TestForm::Form_SyncSubFormSizes()
{
    ++syncSubFormSizes;
    calls << QStringLiteral("Form_SyncSubFormSizes");
}

void UiTest::SetUp()
{
    // A fatal failure here leaves SetUp before any settings folder is set, and the test body is
    // skipped.
    ASSERT_TRUE(dir.isValid());
    Registry_Folder_Set(dir.filePath(QStringLiteral("config")));
    Registry_WineSystemHive_Set(dir.filePath(QStringLiteral("none.reg")));
    Settings_Fields_Reset();
    Screen_WorkArea_Set(true, AreaWidth, AreaHeight);
    glngFormLeftOffset = 30;
    glngFormRightOffset = 175;
}

void UiTest::TearDown()
{
    // The installed runner captures this fixture, so it must be gone before the fixture is.
    frmContextMenus::PopupRunner_Install(nullptr);
    CFormBase::ModalRunner_Install(nullptr);
    Screen_WorkArea_Reset();
    Settings_Fields_Reset();
    Registry_Folder_Set(QString());
    Registry_WineSystemHive_Set(QString());
    ProgramUnloading = false;
    // Runs last, so deletions still pending from this test do not leak into the next.
    processEvents();
}

void UiTest::answerPopups(std::function<QAction *(QMenu *)> chooser)
{
    frmContextMenus::PopupRunner_Install([this, chooser](QMenu *menu) {
        QStringList captions;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator()) {
                captions << QStringLiteral("-");
                continue;
            }
            // "!" marks a disabled entry and "*" a checked one: a disabled, checked Copy is
            // recorded as "!*Copy".
            QString mark = a->isEnabled() ? QString() : QStringLiteral("!");
            if (a->isChecked())
                mark += QLatin1Char('*');
            captions << mark + a->text();
        }
        // Recorded before choosing, so the captions are kept even when nothing is picked.
        popups.append(captions);
        return chooser(menu);
    });
}

void UiTest::choosePopupCaption(const QString &caption)
{
    answerPopups([caption](QMenu *menu) -> QAction * {
        // The first action whose text matches exactly wins, including any "&" in it; an empty
        // caption picks nothing.
        for (QAction *a : menu->actions())
            if (!caption.isEmpty() && a->text() == caption)
                return a;
        return nullptr;
    });
}

void processEvents()
{
    // processEvents alone does not carry out deleteLater outside an event loop, so these are sent
    // explicitly, and again afterwards for objects released by the events just handled.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
