#pragma once

#include "UiTestSupport.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include "ui/CFormBase.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>

class frmControl;

// A window standing in for one of a later module, counting its openings.
class StandInWindow : public CFormBase
{
    Q_OBJECT
public:
    explicit StandInWindow(const QString &name) : CFormBase(name) { ++opened; }
    static inline int opened = 0;
};

// The main window over a fixture prefix, with settings as after a first
// start and scripted message boxes.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    WinePrefixFixture fx;
    QTemporaryDir registry;
    ScriptedMsgBox boxes;
    QPointer<frmControl> main;
};
