#pragma once

#include "ui/CFormBase.h"
#include "ui/IZIPRelatedWindow.h"

#include <memory>

class CFormSupport;
class CListViewSupport;
class CProgressBarEx;
class ImageList;
class ListView;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTreeWidget;

// The work-with-archive window: one ZIP or RAR archive, the tree of the
// archive and the archives inside it on the left (full view only), the
// entries of the archive chosen in the tree on the right, the totals in the
// status bar. Entries are opened, viewed, extracted and tested through the
// menus of the tree and the list. Single view lists the archive alone.
class frmZIP_WorkWith : public CFormBase, public IZIPRelatedWindow
{
    Q_OBJECT
public:
    explicit frmZIP_WorkWith(QWidget *parent = nullptr);
    ~frmZIP_WorkWith() override;

    // Set by the opener before Form_PrepareToShow.
    QString msZIPFile_TopLevel;
    // 0 single view (list only), 1 full view (tree and list).
    qint16 mintZIP_View_Mode = 0;

    QFrame *frameSplitter = nullptr;
    QSplitter *SSSplitter_Form = nullptr;
    QTreeWidget *tvwZIPItemsControl = nullptr; // object name "tvwZIPItems"
    ListView *lvwZIPItemsControl = nullptr;    // object name "lvwZIPItems"
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdViewModeButton = nullptr;  // object name "cmdViewMode"
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdOK = nullptr;
    QStatusBar *stsbarFormControl = nullptr;   // object name "stsbarForm"

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Settings_Save() override;
    // True when the list carries no busy marker.
    Q_INVOKABLE bool Form_InterfaceElementsFree() const;
    // Tree shown at the first pane width in full view, list alone in single view.
    void SSSplitter_Form_Panes_Configure();
    // Width of the tree pane in full view (twips).
    qint32 mlngFirstPaneWidth() const { return m_firstPaneWidth; }

    // The commands, as the buttons and keys run them.
    void cmdOK_Click();
    void cmdRefresh_Click();
    void cmdViewMode_Click();
    void cmdHelp_Click();

    // --- IZIPRelatedWindow ------------------------------------------------
    QWidget *Form_Widget() override { return this; }
    ZIPRelatedState &ZIPState() override { return m_state; }
    ListView *lvwZIPItems() override { return lvwZIPItemsControl; }
    CListViewSupport &lvwZIPItems_Support() override { return *m_support; }
    QTreeWidget *tvwZIPItems() override { return tvwZIPItemsControl; }
    QLabel *IconCanvas() override { return mpicGraphic; }
    ImageList *tvwZIPItems_Images() override { return mimglst_tvwZIPItems_ZIPIcons; }
    QStatusBar *stsbarForm() override { return stsbarFormControl; }
    CProgressBarEx *ProgressBar() override { return m_progress.get(); }
    qint16 *ZIPViewMode() override { return &mintZIP_View_Mode; }
    QPushButton *cmdViewMode() override { return cmdViewModeButton; }
    void lvwZIPItems_Analyze() override;
    void lvwZIPItems_LoadFE() override;
    void tvwZIPItems_LoadFE() override;
    void Form_ZIPRelated_View_ActivateFE() override;
    void Form_ZIPRelated_BuildFE() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Runs a command unless the list is busy; failures go to the error reporter.
    void command(const std::function<void()> &fn);
    void listKeyDown(int *keyCode, Qt::KeyboardModifiers modifiers);
    void treeSelectionChanged();
    void treeMenu(const QPoint &at);

    ZIPRelatedState m_state;
    CListViewSupport *m_support = nullptr;
    CFormSupport *m_form = nullptr;
    QLabel *mpicGraphic = nullptr;
    PictureBox *mpicProgressBar = nullptr;
    ImageList *mimglst_tvwZIPItems_ZIPIcons = nullptr;
    ImageList *mimglstRowImages_lvwZIPItems = nullptr;
    ImageList *mimglstColumnHeadings_lvwZIPItems = nullptr;
    std::unique_ptr<CProgressBarEx> m_progress;
    qint32 m_firstPaneWidth = 0;
    bool m_loadingTree = false;
    bool m_settingsSaved = false;
};

// Opens the window for the archive, modally, and unloads it when it closes.
void frmZIP_WorkWith_Show(const QString &archivePath);
