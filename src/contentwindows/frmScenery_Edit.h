#pragma once

#include "ui/CListManagerWindow.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <memory>

class CSceneryPresentationManager;
class ImageList;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The Edit Scenery window: the areas of the simulator's scenery library
// (scenery.cfg) with the picture of the add-on that owns the selected
// area, the area commands, the Configuration, World and Report pages and
// the window's buttons. The window only places its controls; its
// presenter (CSceneryPresentationManager) fills them and carries out every
// command. Several Edit Scenery windows may be open at once.
class frmScenery_Edit : public CListManagerWindow
{
    Q_OBJECT
public:
    explicit frmScenery_Edit(QWidget *parent = nullptr);
    ~frmScenery_Edit() override;

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Settings_Save() override;

    CSceneryPresentationManager *Presenter() const { return m_presenter.get(); }

    // The controls, named as their object names (the header's and the
    // search bar's are CListManagerWindow's).
    ListView *lvwScenery = nullptr;
    QLabel *imageScenery = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDown = nullptr;
    QPushButton *cmdMoveTo = nullptr;
    QPushButton *cmdEditArea = nullptr;
    QPushButton *cmdAddArea = nullptr;
    QPushButton *cmdDeleteArea = nullptr;
    QTabBar *tabstripScenery = nullptr;
    QFrame *frameConfiguration = nullptr;
    QLabel *lblSceneryTitle = nullptr;
    QLineEdit *txtSceneryLibraryTitle = nullptr;
    QLabel *lblSceneryLocation = nullptr;
    QLineEdit *txtSceneryLocation = nullptr;
    QPushButton *cmdSceneryLocation = nullptr;
    std::array<QRadioButton *, 2> optLocalRemote{};
    QLabel *lblSceneryLayer = nullptr;
    QLineEdit *txtSceneryLayer = nullptr;
    QLabel *lblSceneryArea = nullptr;
    QLineEdit *txtSceneryArea = nullptr;
    QCheckBox *chkSceneryActive = nullptr;
    QCheckBox *chkSceneryRequired = nullptr;
    QLabel *lblSceneryParameters = nullptr;
    QLabel *lblSceneryParameters2 = nullptr;
    QLabel *lblSceneryParameters3 = nullptr;
    QPlainTextEdit *txtSceneryParameters = nullptr;
    QFrame *frameGlobal = nullptr;
    QLabel *lblConfigurationFile = nullptr;
    QLineEdit *txtSceneryFile = nullptr;
    QPushButton *cmdSceneryFileProperties = nullptr;
    QLabel *lblWorldTitle = nullptr;
    QLineEdit *txtWorldTitle = nullptr;
    QLabel *lblWorldDescription = nullptr;
    QLineEdit *txtWorldDescription = nullptr;
    QCheckBox *chkCleanOnExit = nullptr;
    QFrame *frameReport = nullptr;
    QPlainTextEdit *txtMessages = nullptr;
    QPushButton *cmdScenery_ViewReport = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdRebuild = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdOK = nullptr;
    QLabel *lblHiddenUtility = nullptr;

    void cmdOK_Click();
    // F1 help, F5 rebuild, F8 the selected area's picture, Ctrl+W the Work
    // With window on the selected areas' add-ons.
    void Form_KeyDown(int &keyCode, int shift) override;

    // Levels 10 and 70 reload the library (asking first about unsaved edits).
    void Form_ChangeLevel_Act() override;

protected:
    void Form_Activate() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Controls_Create();
    void Form_ImageLists_Create();
    void Presenter_Create();
    // Carries out one of the window's keys; false for any other key.
    bool Key_Run(int keyCode, int shift);
    void optLocalRemote_Click();

    std::unique_ptr<CSceneryPresentationManager> m_presenter;
    QFrame *m_tabPanel = nullptr; // the box the tabs' pages sit in
    ImageList *imglst8By8 = nullptr;
    ImageList *mimglst32x32x256_Green = nullptr;
};

// Registers the window with the windows opened by name.
void frmScenery_Edit_Register();
