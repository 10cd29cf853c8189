#pragma once

#include "ui/CFormBase.h"

#include <memory>

class CAddonPresentationManager;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// The common frame of the windows that host the add-on presenter under a
// flip bar (Work With, import, history): the search bar, the filter bar and
// the status filter bar with their pictures, and the Details page of the
// selected add-on (authors, rating, installation date, where it is, its
// source), made under the names the presenter and the flip bar know, handed
// to the presenter and started the same way in every window.
class CAddonListWindow : public CFormBase
{
    Q_OBJECT
public:
    ~CAddonListWindow() override;

    // The window's presenter (made by Form_PrepareToShow).
    CAddonPresentationManager *Presenter() const { return m_presenter.get(); }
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

    // The window's Load, run once before it is first shown (its opener has
    // set its members by then): placement, font and preparation.
    virtual void Form_Load() {}
    void setVisible(bool visible) override;
    // Every resize and the first showing lay the window out again.
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The header ends before the bar images at the top right of the window.
    void Header_Width_Set(QLabel *header);
    // The presenter's starting configuration: the empty-list text sized to
    // its present text, only the selected page of the tab strip shown, and
    // the window laid out again.
    void StartingConfiguration_Apply(QLabel *noAddonsText);
    // The header's width, then the presenter's final positions; nothing
    // while the window is hidden or minimised.
    void FinalPositions_Apply(QLabel *header);

    // The controls a window with the add-on list and its tab strip makes
    // first, in this order: the header with its caption, the empty-list
    // text (hidden), the bars with the date and status filters, the add-on
    // list and the tab strip.
    void ListTop_Create(const QString &headerCaption, QLabel *&header, QLabel *&noAddonsText, ListView *&list,
                        QTabBar *&tabs);
    // The controls such a window makes last: the hidden utility box and the
    // buttons Help, Rebuild and OK at their designed size.
    void ListBottom_Create(QLineEdit *&hiddenUtility, QPushButton *&help, QPushButton *&rebuild, QPushButton *&ok);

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

private:
    bool m_loaded = false;
};
