#pragma once

#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include "ui/CFormBase.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

class QAction;
class QMenu;

// A window that counts the members shared code calls by name.
class TestForm : public CFormBase
{
    Q_OBJECT
public:
    explicit TestForm(const QString &name = QStringLiteral("frmTest"), QWidget *parent = nullptr);

    int resizeFinalPositions = 0;
    int prepareToShow = 0;
    int syncSubFormSizes = 0;
    int settingsSave = 0;
    QStringList calls; // member names in call order

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Save() override;
    Q_INVOKABLE void Form_SyncSubFormSizes();
};

// Settings in a temporary registry, a 1280 x 960 pixel work area, a
// recording status bar and scripted message boxes; popups and modal windows
// are answered by the runners a test installs (both removed afterwards).
class UiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers the next popups: each call gets the popup and returns the
    // entry to choose (nullptr: Escape). Records every popup's captions.
    void answerPopups(std::function<QAction *(QMenu *)> chooser);
    // Chooses the entry with this caption (empty: Escape).
    void choosePopupCaption(const QString &caption);
    // Captions of the popups shown so far (separators as "-"), and whether
    // each entry was enabled ("!" before a disabled one, "*" before a checked one).
    QList<QStringList> popups;

    static constexpr int AreaWidth = 19200;  // twips
    static constexpr int AreaHeight = 14400;

    QTemporaryDir dir;
    RecordingStatusService status;
    ScriptedMsgBox boxes;
};

// Lets deleteLater and queued work run.
void processEvents();
