/*
 * Shows a read-only text report of paths, file sizes and versions for the program, the simulator
 * and Windows. The constructor creates the controls, Form_PrepareToShow sizes the button, writes
 * the header and puts the text from Report_Build into the box. Positions are worked out apart from
 * that, in Form_Resize_FinalPositions, which runs again at each activation. The left offset typed
 * after F2 is a global which that layout reads, so a new value shows here at the next layout pass.
 */
#include "mainwindow/frmProgramInfo.h"

#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "startup/modSimLocation.h"
#include "startup/modWindowsVersion.h"
#include "ui/CFormSupport.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Form.h"
#include "ui/modRoutines_Control.h"
#include "ui/modWizardSteps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QString Indent = QStringLiteral("     ");
const QString Tab = QStringLiteral("\t");
const QString NotFound = QStringLiteral(" - NOT FOUND");

// Gives size and date as " - size - date", or an empty string when they cannot be read.
// Report_Build takes the empty result as a sign that the file was not found.
QString fileFacts(const QString &programPath)
{
    QDateTime when;
    qint64 size = 0;
    if (!File_GetDateTimeAndSize(programPath, when, size))
        return QString();
    return QStringLiteral(" - ") + Size_Format_Bytes(size) + QStringLiteral(" - ") +
           QLocale::system().toString(when, QLocale::ShortFormat);
}

} // namespace

frmProgramInfo::frmProgramInfo() : CFormBase(QStringLiteral("frmProgramInfo"))
{
    setWindowTitle(QStringLiteral("Program Information"));
    setMDIChild(true);
    lblFSInfoHeader = new QLabel(this);
    lblFSInfoHeader->setObjectName(QStringLiteral("lblFSInfoHeader"));
    lblFSInfoHeader->setTextFormat(Qt::PlainText);
    txtFSInfo = new QPlainTextEdit(this);
    txtFSInfo->setObjectName(QStringLiteral("txtFSInfo"));
    txtFSInfo->setReadOnly(true);
    // Long paths stay on one line and scroll sideways; wrapped lines would break the columns made
    // by the tabs.
    txtFSInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtFSInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    txtFSInfo->setFont(font);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // OK is the window's only way out: Escape presses it too.
    setCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Form_Unload(); });

    mCFormSupport = new CFormSupport(this);
    // The minimum size, registry section and host are in place before CommonPreparations runs; a
    // field set below that call would not be seen by it.
    mCFormSupport->lngForm_Height_Min = 5200;
    mCFormSupport->lngForm_Width_Min = 8475;
    mCFormSupport->sRegistrySection = QStringLiteral("Program Info");
    mCFormSupport->setFrmHost(this);
    mCFormSupport->CommonPreparations();
}

void frmProgramInfo::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Sub Form_PrepareToShow"));
    guard.step([&] { Control_Icon_FromResource(this, this, QStringLiteral("HELP_32X32X256"), 32, 128, 64, 64); });
    // The button needs its size before the layout runs, because Form_Resize_FinalPositions derives
    // the text box's width and height from it.
    guard.step([&] {
        Control_Height_Put(cmdOK, 390);
        Control_Width_Put(cmdOK, 1215);
    });
    guard.step([&] { ControlStatusBar_PanelText_Set(QString()); });
    guard.step([&] {
        // Tab stops every 100 dialog units (a quarter of the average character width each).
        const QFontMetrics metrics(txtFSInfo->font());
        // Qt takes the distance in pixels: an average character width of 6 gives 6 * 100 / 4 =
        // 150. The font is already set in the constructor, so the metrics belong to the text
        // shown.
        txtFSInfo->setTabStopDistance(metrics.averageCharWidth() * 100.0 / 4.0);
    });
    guard.step([&] {
        lblFSInfoHeader->setText(QStringLiteral("Details about ") + ProgramTitle_Get(0) + QStringLiteral(", ") +
                                 SimulatorName_Get(2) + QStringLiteral(" and Windows are listed below. "));
        Form_HeaderLabel_Style(lblFSInfoHeader);
    });
    guard.step([&] { txtFSInfo->setPlainText(Report_Build()); });
}

// Builds three sections, each a title line followed by indented lines of label, tab and value. It
// is static and touches no control, so it works without an open window. Program and simulator
// entries that fail their check stay in the list with the not-found mark; the screenshots and
// Windows folders are listed unchecked.
QString frmProgramInfo::Report_Build()
{
    QStringList lines;
    lines << ProgramTitle_Get(0);
    const QString programFolder = Path_ProgramFolder_Get();
    lines << Indent + QStringLiteral("Folder:  ") + Tab + programFolder + (Folder_Exists(programFolder) ? QString() : NotFound);
    // The running program's own file.
    const QString executable = ProgramPath_FromHostPath(QCoreApplication::applicationFilePath());
    const QString facts = fileFacts(executable);
    // Unreadable facts count as not found, even if the file exists. The path may be empty in the
    // other branch, so the name is taken from Qt's path instead: a file Tool.exe is listed as
    // "Tool - NOT FOUND".
    if (!executable.isEmpty() && File_Exists(executable) && !facts.isEmpty())
        lines << Indent + QStringLiteral("Executable:  ") + Tab + executable + facts;
    else
        lines << Indent + QStringLiteral("Executable:  ") + Tab + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + NotFound;
    lines << Indent + QStringLiteral("Version:  ") + Tab + ProgramVersion_Get();
    lines << Indent + QStringLiteral("Database:  ") + Tab + DatabasePath + (File_Exists(DatabasePath) ? QString() : NotFound);

    lines << SimulatorName_Get(2);
    const bool simulatorFound = Folder_Exists(SimulatorFolder);
    lines << Indent + QStringLiteral("Folder:  ") + Tab + SimulatorFolder + (simulatorFound ? QString() : NotFound);
    if (simulatorFound) {
        QString simPathFile;
        if (!SimPathFile_Read(simPathFile).isEmpty())
            lines << Tab + QStringLiteral("NOTE: using the folder specified in '") + programFolder + simPathFile +
                         QStringLiteral("'");
    }
    // Folder and name are joined without a separator, so SimulatorFolder has to end in one.
    const QString simulatorExe = SimulatorFolder + SimulatorExeName;
    const QString simulatorFacts = simulatorFound ? fileFacts(simulatorExe) : QString();
    lines << Indent + QStringLiteral("Executable:  ") + Tab + String_Capitalize(SimulatorExeName) +
                 (simulatorFound && File_Exists(simulatorExe) && !simulatorFacts.isEmpty() ? simulatorFacts : NotFound);
    const QString documents = SpecialFolder_Path_Get(5);
    lines << Indent + QStringLiteral("Screenshots:") + Tab + documents + QStringLiteral("My Pictures\\Flight Simulator X Files");

    CDetectWinVersion version;
    lines << QStringLiteral("Windows");
    lines << Indent + QStringLiteral("Version:") + Tab + version.WindowsName();
    lines << Indent + QStringLiteral("Personal documents:") + Tab + documents;
    lines << Indent + QStringLiteral("Personal app data:") + Tab + SpecialFolder_Path_Get(26);
    lines << Indent + QStringLiteral("Common app data:") + Tab + SpecialFolder_Path_Get(35);
    return lines.join(QStringLiteral("\r\n"));
}

void frmProgramInfo::Form_Controls_ToolTipText_Set()
{
    cmdOK->setToolTip(ToolTipText_Close_Get());
}

// The layout is redone at every activation, while the status text is cleared only when the support
// object asks for it.
void frmProgramInfo::Form_Activate()
{
    if (mCFormSupport->Activation_ClearsMessage())
        ControlStatusBar_PanelText_Set(QString());
    Form_Resize_FinalPositions();
}

// The order matters: the button is placed first, then the header, and the text box takes its edges
// from both. A hidden or minimized window is left as it is.
void frmProgramInfo::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    Control_Top_Put(cmdOK, Form_ButtonRowTop_Get(cmdOK, this));
    Control_Left_Put(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this));
    Control_Height_Put(lblFSInfoHeader, 315);
    Control_Top_Put(lblFSInfoHeader, 75);
    Control_Left_Put(lblFSInfoHeader, glngFormLeftOffset + 75);
    // The text box reaches the OK button's right edge.
    const qint32 width = Form_RightAlignedLeft_Get(cmdOK, this) + Control_Width_Get(cmdOK) - Control_Left_Get(lblFSInfoHeader);
    // The button's height stands in for the text box's top, as both are 390 (75 + 315 for the
    // header). With the button at 4500 the box is 4050 high and ends at 4440, 60 above the button.
    // Changing one of these sizes alone shifts that gap.
    const qint32 height = Control_Top_Get(cmdOK) - Control_Height_Get(cmdOK) - 60;
    // A very small window can give zero or negative sizes; the text box then keeps its former
    // size.
    if (width >= 1)
        Control_Width_Put(txtFSInfo, width);
    if (height >= 1)
        Control_Height_Put(txtFSInfo, height);
    Control_Top_Put(txtFSInfo, Control_Top_Get(lblFSInfoHeader) + Control_Height_Get(lblFSInfoHeader));
    Control_Left_Put(txtFSInfo, Control_Left_Get(lblFSInfoHeader));
    Control_Left_Put(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this));
}

void frmProgramInfo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        offsets_Ask();
        return;
    }
    CFormBase::keyPressEvent(event);
}

// Each prompt writes through a reference to the global itself. Cancelling the first prompt does
// not skip the second.
void frmProgramInfo::offsets_Ask()
{
    // Offsets beyond the range would push every window's controls out of sight.
    const auto ask = [](const QString &name, int &offset) {
        bool cancelled = false;
        const QString answer = InputBox(QStringLiteral("Set ") + name + QStringLiteral(" (%1):").arg(offset),
                                        QStringLiteral("Set Offset"), QString::number(offset), &cancelled);
        bool number = false;
        const int value = answer.trimmed().toInt(&number);
        // A cancelled prompt or text that is not a whole number leaves the offset alone. Other
        // values are pulled into the range: 2000 becomes 1500 and -20 becomes 0.
        if (!cancelled && number)
            offset = std::clamp(value, 0, OffsetMaximum);
    };
    ask(QStringLiteral("glngFormLeftOffset"), glngFormLeftOffset);
    ask(QStringLiteral("glngFormRightOffset"), glngFormRightOffset);
}
