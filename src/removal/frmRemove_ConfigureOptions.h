#pragma once

#include "ui/CFormBase.h"

#include <QPointer>
#include <QString>

#include <memory>

class CAddonPresentationManager;
class CAddonRemover;
class CFormSupport;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;

// The removal wizard's options step "Set Removal Options": how the selected
// add-ons go (deleted, moved to the File Cabinet, recreated in a folder or
// zip files, or only their records removed) and, for recreating, the folder
// and whether zip files are made. It shows the values of the wizard's
// remover and hands the chosen ones back through its public members; the
// wizard copies them into the remover when the window was accepted. Cancel
// and the close box put back the values of the last OK (or those first
// shown). The window hides instead of unloading until the wizard sets
// mboolPerformTrueUnload.
class frmRemove_ConfigureOptions : public CFormBase
{
    Q_OBJECT
public:
    explicit frmRemove_ConfigureOptions(QWidget *parent = nullptr);
    ~frmRemove_ConfigureOptions() override;

    // --- Set by the wizard before loading --------------------------------------------------
    QPointer<::CAddonPresentationManager> CAddonPresentationManager;
    std::shared_ptr<CAddonRemover> mclsAddonRemover;

    // --- The choice, read by the wizard after OK ----------------------------------------------
    qint32 menumRemovalMethod = 1;
    // The whole folder, whatever the label shows.
    QString msRecreateFolder;
    bool mboolZipRecreatedFiles = false;

    // The load: placement and settings section, then Form_PrepareToShow.
    void Form_Load();
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Controls_ToolTipText_Set() override;

    // --- Controls ----------------------------------------------------------------------------
    QLabel *lblHeader = nullptr;
    QGroupBox *frameRemovalOptions = nullptr;
    QLabel *lblRemovalOptionsHdr = nullptr;
    // optRemovalMethod 0 to 3 (named "optRemovalMethod_<index>").
    QRadioButton *optRemovalMethod[4] = {};
    QLabel *lblFolderHeader = nullptr;
    QLabel *lblFolder = nullptr;
    QPushButton *cmdChangeFolder = nullptr;
    QCheckBox *chkZipRecreatedFiles = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
    QStatusBar *stsbarForm = nullptr;

    void optRemovalMethod_Click(int index);
    void chkZipRecreatedFiles_Click();
    // The label got a new folder: the member takes it whole, the label shows it shortened.
    void lblFolder_Change(const QString &folder);
    void cmdChangeFolder_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // 1 changed against the accepted values, 2 unchanged.
    qint32 RemovalOptions_Compare() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The first showing lays the window out too.
    void showEvent(QShowEvent *event) override;

private:
    void Controls_Create();
    void RemovalOptions_Initialize();
    void RemovalOptions_Captions_Set();
    void RemovalOptions_Controls_Set(const QList<QStringList> &keys);
    void RemovalOptions_Snapshot();
    void RemovalOptions_Restore();
    void Option_Select(int index);
    void Form_PrepareForNextShow() {}

    CFormSupport *mCFormSupport = nullptr;
    qint16 mintSelectedAddonsCount = 0;
    qint32 menumRemovalMethod_Accepted = 1;
    QString msRecreateFolder_Accepted;
    bool mboolZipRecreatedFiles_Accepted = false;
};
