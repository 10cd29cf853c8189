#pragma once

#include "ui/CFormBase.h"

#include <QStringList>

#include <memory>

class CAddonPresentationManager;
class CFormSupport;
class CProcessQueue;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabBar;

// The common frame of the windows that host the add-on presenter under a
// flip bar (Work With, import, history, the removal's selection): the
// header, the add-on list and the buttons, the search bar, the filter bar
// and the status filter bar with their pictures, and the Details page of
// the selected add-on (authors, rating, installation date, where it is, its
// source), made under the names the presenter and the flip bar know, handed
// to the presenter and started the same way in every window. The window's
// form support and request queue are kept here, and the window sees its
// keys before the focused control does.
class CAddonListWindow : public CFormBase
{
    Q_OBJECT
    Q_PROPERTY(bool boolClientAbortedProcess MEMBER boolClientAbortedProcess)
public:
    ~CAddonListWindow() override;

    // The window's presenter (made by Form_PrepareToShow).
    CAddonPresentationManager *Presenter() const { return m_presenter.get(); }
    CFormSupport *FormSupport() const { return mCFormSupport; }
    CProcessQueue *ProcessQueue() const { return mcolProcessQueue; }
    // The header's width, then the presenter's final positions; nothing
    // while the window is hidden or minimised.
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    // The subset a window of recorded add-ons (Work With, history) lists
    // for its whole life, set before it is shown: the status (1 installed,
    // 2 File Cabinet, 3 removed, 20 all), the type (1 all, 2 to 14 one kind)
    // and the add-on keys (none: every add-on).
    Q_INVOKABLE void Form_Subsetting_Set(qint32 enumAddonInstallationCategory, qint32 enumAddonTypeCategory,
                                         const QStringList &sarrayAddonKeysToWorkWith);
    // The window's keys (Qt key code; shift 1 Shift, 2 Ctrl, 4 Alt), seen
    // before the focused control. A handled key comes back as 0.
    virtual void Form_KeyDown(int &keyCode, int shift) = 0;

    // The window's request queue (made with the presenter).
    CProcessQueue *mcolProcessQueue = nullptr;
    // Set when the user aborts the first load; the window keeps what was loaded.
    bool boolClientAbortedProcess = false;

    // The header, the add-on list and the buttons every such window has; the
    // empty-list text, the tab strip and the hidden utility box are null in
    // a window without them.
    QLabel *lblHeader = nullptr, *lblNoAddonsToWorkWith = nullptr;
    ListView *lvwAddons = nullptr;
    QTabBar *tabstripAddon = nullptr;
    QLineEdit *txtHiddenUtility = nullptr;
    QPushButton *cmdOK = nullptr, *cmdHelp = nullptr, *cmdRebuild = nullptr;
    // The lists' and bars' settings in the window's section, through the presenter.
    Q_INVOKABLE void Form_Settings_Load();
    Q_INVOKABLE void Form_Settings_Save() override;
    // Loads the window now when it was not loaded yet (a window is loaded at
    // its first showing otherwise): a caller that reads the window's members
    // before showing it loads it first.
    void Form_LoadNow();

    // The bars' controls; null where the window has no such bar.
    QLabel *imageFlipBarToggler = nullptr, *imageSearchBar = nullptr, *imageFilterBar = nullptr,
           *imageStatusFilterBar = nullptr;
    QFrame *frameSearchBar = nullptr, *frameFilterBar = nullptr, *frameStatusFilterBar = nullptr;
    QLabel *lblSearchBarFindWhat = nullptr;
    QComboBox *cboSearchBarCriteria = nullptr, *cboAddonTypeCategory = nullptr, *cboAddonDateFilter = nullptr,
              *cboAddonInstallationCategory = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdResetSearchFilter = nullptr, *cmdResetFilter = nullptr,
                *cmdResetDateFilter = nullptr, *cmdResetStatusFilter = nullptr;
    QCheckBox *chkSearchBarMatchCase = nullptr, *chkSearchBarMatchWholeWord = nullptr;

    // The Details page's controls; null in a window without the page.
    QLabel *lblAuthors = nullptr, *lblRating = nullptr, *lblDateInstalledHdr = nullptr,
           *lblDateInstalled = nullptr, *lblInstallationStatusHdr = nullptr, *imageLocation = nullptr;
    QLineEdit *txtAuthors = nullptr;
    QComboBox *cboAddonRating = nullptr;
    QGroupBox *frameSource = nullptr;
    QLabel *lblSource_NameHdr = nullptr, *lblSource_Name = nullptr, *lblSource_SizeHdr = nullptr,
           *lblSource_Size = nullptr, *lblSource_Total_FilesHdr = nullptr, *lblSource_Total_Files = nullptr,
           *lblSource_TypeHdr = nullptr, *lblSource_Type = nullptr;

protected:
    CAddonListWindow(const QString &formName, QWidget *parent);

    // The windows' minimum size (twips).
    static constexpr qint32 ListWindow_MinWidth = 11415, ListWindow_MinHeight = 6885;
    // After the controls: the form support with the minimum size and the
    // settings section, and the key preview that hands the window's keys to
    // Form_KeyDown.
    void ListWindow_Prepare(const QString &section);
    // The window's own form support in place of the one ListWindow_Prepare makes.
    void FormSupport_Set(CFormSupport *support) { mCFormSupport = support; }

    // The window's Load, run once before it is first shown (its opener has
    // set its members by then): the form support's placement and
    // preparation, then the add-on list takes the focus.
    virtual void Form_Load();
    // The form support's part of the Load.
    void FormSupport_Prepare();
    // The request queue on the status bar, and the presenter of the host
    // kind with what every window hands it first: no changes to the data
    // until the first load is done, the program's shared progress bar, the
    // status bar, the window, its form support and the queue.
    CAddonPresentationManager &Presenter_Make(qint32 hostKind, QStatusBar *statusBar);
    // Hands the subset to the presenter, whose lists offer the removal
    // commands.
    void Subset_HandOver(CAddonPresentationManager &presenter) const;
    void setVisible(bool visible) override;
    // Every resize and the first showing lay the window out again.
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The header ends before the bar images at the top right of the window.
    void Header_Width_Set(QLabel *header);
    // The presenter's starting configuration: the empty-list text sized to
    // its present text, only the selected page of the tab strip shown, and
    // the window laid out again.
    void StartingConfiguration_Apply();

    // The controls a window with the add-on list and its tab strip makes
    // first, in this order: the header with its caption, the empty-list
    // text (hidden), the bars with the date and status filters, the add-on
    // list and the tab strip.
    void ListTop_Create(const QString &headerCaption);
    // The controls such a window makes last: the hidden utility box and the
    // buttons Help, Rebuild and OK at their designed size.
    void ListBottom_Create();

    // Makes the search bar and the type filter, hidden; withDateAndStatus
    // adds the date filter and the status filter bar.
    void Bars_Create(bool withDateAndStatus);
    // Hands the bars' controls to the presenter under their names.
    void Bars_HandOver(CAddonPresentationManager &presenter) const;
    // Starts the flip bar over the bars, the search bar first.
    void Bars_Start(CAddonPresentationManager &presenter) const;
    // Fills the type, date and status filters and selects the presenter's
    // type and status and the date entry at dateIndex, which the presenter
    // then applies. withRemoved offers "Show Only Removed Addons".
    void Filters_Fill(CAddonPresentationManager &presenter, int dateIndex, bool withRemoved) const;

    // Makes the Details page's controls on the page; the status caption is
    // the window's own.
    void DetailsPage_Create(QFrame *page, const QString &statusCaption);
    // Heights from the window's font and the widths the captions need.
    void DetailsPage_SizeToFont();
    void DetailsPage_HandOver(CAddonPresentationManager &presenter) const;

    // Owned by the window; it goes before the controls it watches.
    std::unique_ptr<CAddonPresentationManager> m_presenter;
    CFormSupport *mCFormSupport = nullptr;

private:
    bool m_loaded = false;
    qint32 m_status = 20;
    qint32 m_type = 1;
    QStringList m_keys;
};
