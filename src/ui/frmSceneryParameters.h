#pragma once

#include "ui/CFormBase.h"

#include <QStringList>

#include <memory>

class CFormSupport;
class QPlainTextEdit;
class QPushButton;

// The extra lines of a scenery library area ("parameters") to view (any
// mode but 1) or edit (mode 1). The window hides itself on OK or Cancel; its
// owner reads mcolParameters and unloads it. Lines the library keeps for
// itself (section headers, title, local, layer, remote, active, required)
// are refused: they would corrupt the area at the next load.
class frmSceneryParameters : public CFormBase
{
    Q_OBJECT
public:
    frmSceneryParameters();

    QPlainTextEdit *txtParameters = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    CFormSupport *mCFormSupport = nullptr;

    std::shared_ptr<QStringList> mcolParameters;

    void Init(int enumDialogMode, const std::shared_ptr<QStringList> &colParameters);
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;

    void cmdOK_Click();
    void cmdCancel_Click();

    // The lines of the text: split at CR LF, LF or CR, trimmed, empty ones
    // dropped. False with the reason when a line is one the library keeps.
    static bool Parameters_FromText(const QString &text, QStringList &lines, QString &refusal);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int m_mode = 0;
};

// Makes CSceneryCfgMgr::SceneryParameters_ShowDialog open this window.
void SceneryParameters_Window_Install();
