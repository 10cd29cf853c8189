#pragma once

#include "ui/CFormBase.h"

class CFormSupport;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Program Information": a read-only report of where the program, its
// database, the simulator and the system keep their files. A child window of
// the main window; F2 lets the user set the two layout offsets until the
// program ends.
class frmProgramInfo : public CFormBase
{
    Q_OBJECT
public:
    frmProgramInfo();

    QLabel *lblFSInfoHeader = nullptr;
    QPlainTextEdit *txtFSInfo = nullptr;
    QPushButton *cmdOK = nullptr;
    CFormSupport *mCFormSupport = nullptr;

    void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Settings_Load() {}
    void Form_Settings_Save() override {}
    void Form_Resize_FinalPositions() override;
    void Form_Controls_ToolTipText_Set() override;

    // The report as the text box shows it.
    static QString Report_Build();

    // The range the layout offsets typed after F2 are kept in, twips.
    static constexpr int OffsetMaximum = 1500;

protected:
    void Form_Activate() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void offsets_Ask();
};
