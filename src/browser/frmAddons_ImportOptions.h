#pragma once

#include "ui/CFormBase.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Import Options": the modal dialog in which the user chooses what the
// import of existing content looks for (the kinds, standalone panels and
// sounds only, every file of a folder, leaving out what is recorded already)
// and how the groups it finds are named. It shows the options of section
// "Import Addons" as the import manager loads them and writes them back on
// OK; Defaults only changes the boxes. OK and Cancel hide the window; the
// opener reads mboolExitTypeCancel (True after Cancel or the close box) and
// unloads it.
class frmAddons_ImportOptions : public CFormBase
{
    Q_OBJECT
public:
    explicit frmAddons_ImportOptions(QWidget *parent = nullptr);
    ~frmAddons_ImportOptions() override;

    // Loads the options into the boxes, sets the tips and centres the
    // window; the window starts cancelled.
    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDefaults_Click();
    void cmdHelp_Click();
    // Selecting a naming option shows its example (option 1 with the moment's date and time).
    void optGroupNaming_Click(int index);
    // OK, the naming frame and the two general boxes need at least one kind
    // ticked; each standalone box follows its kind.
    void Controls_Enable();
    // F1 help, F11 centres the window again; a handled key comes back as 0.
    void Form_KeyDown(int &keyCode);

    QGroupBox *frameImportFiles = nullptr, *frameGroupNaming = nullptr;
    QCheckBox *chkImportAircraft = nullptr, *chkImportPanels = nullptr, *chkImportPanels_StandaloneOnly = nullptr,
              *chkImportSounds = nullptr, *chkImportSounds_StandaloneOnly = nullptr, *chkImportScenery = nullptr,
              *chkImportMissions = nullptr, *chkIncludeAllFoldersAndFiles = nullptr,
              *chkDoNotImportPreviouslyImportedAddons = nullptr;
    // Index 0 the add-on's own name where possible, 1 always the date and time.
    QList<QRadioButton *> optGroupNaming;
    QLabel *lblGroupNamingExample = nullptr;
    QPushButton *cmdDefaults = nullptr, *cmdHelp = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void setVisible(bool visible) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Controls_Create();
    void Settings_Load();
    void Settings_Save();
    // The window's Load: preparation, once before it is first shown, unless its opener prepared it.
    void Form_Load();
    // The nine boxes in the order the options are written.
    QList<QCheckBox *> optionBoxes() const;
    QList<QCheckBox *> kindBoxes() const;

    bool m_prepared = false;
};

// Registers the window by name, so that the import manager and the import window open it.
void frmAddons_ImportOptions_Register();
