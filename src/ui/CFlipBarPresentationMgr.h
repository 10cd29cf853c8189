#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QWidget;

// The bar area of a list window: under the header, at most one of the search
// bar (1), the filter bar (2) and the status filter bar (3) is open. A row of
// images at the window's top right opens them: the toggler (a chevron that
// opens and closes the area) and one image per bar; Ctrl+F, Ctrl+G and
// Ctrl+T do the same. The manager also keeps the search bar's captions and
// history of searches and the window's starting state ("Flip Bar"). The
// searching and filtering themselves stay with the window.
//
// The window sets the control fields it has (the others stay unset), then
// calls Setup. After every change of the open bar the manager calls the
// window's Form_Resize_FinalPositions by name; the window's layout calls the
// manager's Form_Resize_FinalPositions and places its list below the frame it
// returns.
class CFlipBarPresentationMgr : public QObject
{
    Q_OBJECT
public:
    enum Bar { NoBar = 0, SearchBar = 1, FilterBar = 2, StatusFilterBar = 3 };

    explicit CFlipBarPresentationMgr(QObject *parent = nullptr);
    ~CFlipBarPresentationMgr() override;

    QPointer<QWidget> frmHost;
    bool boolShowFlipBar = false;
    qint32 enumFlipBar = NoBar;
    qint32 enumFlipBarDefault = SearchBar;
    QPointer<QLabel> lblHeader;
    // The window's main list: it takes the focus while no bar is open.
    QPointer<QWidget> lvwMain;
    QPointer<QFrame> frameSearchBar;
    QPointer<QAbstractButton> cmdResetSearchFilter;
    QPointer<QLabel> lblSearchBarFindWhat;
    QPointer<QAbstractButton> cmdSearch;
    QPointer<QCheckBox> chkSearchBarMatchCase;
    QPointer<QCheckBox> chkSearchBarMatchWholeWord;
    QPointer<QFrame> frameFilterBar;
    QPointer<QAbstractButton> cmdResetFilter;
    QPointer<QComboBox> cboManufacturer;
    QPointer<QComboBox> cboModel;
    QPointer<QComboBox> cboVariation;
    QPointer<QComboBox> cboPanelFilter;
    QPointer<QComboBox> cboSoundFilter;
    QPointer<QComboBox> cboAddonTypeCategory;
    QPointer<QAbstractButton> cmdResetDateFilter;
    QPointer<QComboBox> cboAddonDateFilter;
    QPointer<QFrame> frameStatusFilterBar;
    QPointer<QAbstractButton> cmdResetStatusFilter;
    QPointer<QComboBox> cboStatusFilter;
    // The search text, with the history of searches in its list.
    QPointer<QComboBox> cboSearchBarCriteria;
    // Images; the manager handles their clicks.
    QPointer<QLabel> imageFlipBarToggler;
    QPointer<QLabel> imageStatusFilterBar;
    QPointer<QLabel> imageFilterBar;
    QPointer<QLabel> imageSearchBar;

    // The stored bar of the window's section; outside 0 to 3 reads as 0.
    void FlipBar_StartingState_Get(const QString &section, const QString &value);
    void FlipBar_StartingState_Set(const QString &section, const QString &value);
    // Stores the default bar; prepares frames, pictures and tooltips, and
    // from then on watches the window's keys.
    void Setup(qint32 defaultBar);
    // The bars' fixed texts. A control that is not given raises error 91.
    void SearchBar_Initialize(QAbstractButton *cmdSearchBarReset, QLabel *findWhat, QComboBox *criteria,
                              QAbstractButton *search, QCheckBox *matchCase, QCheckBox *matchWholeWord);
    void FilterBar_Initialize(QAbstractButton *cmdFilterBarReset);
    void StatusFilterBar_Initialize(QAbstractButton *cmdStatusFilterBarReset);
    // Ctrl+F, Ctrl+G and Ctrl+T (Qt key codes; shift as 1 Shift, 2 Ctrl, 4
    // Alt) open or close their bar and come back as key code 0; every other
    // key passes unchanged.
    void Form_KeyDown(int &keyCode, int shift);
    // After a search: the reset button follows the search text, and a new
    // text goes on top of the history (at most 50 texts, none twice in any case).
    void SearchBar_ConfigureAfterASearch();
    // Places the images and the open bar; frameFlipBarToSet receives the open
    // bar's frame, nothing while the area is closed, and stays as passed while
    // the area is open without a valid bar.
    void Form_Resize_FinalPositions(QFrame *&frameFlipBarToSet);

    // The geometry of the last layout in twips, in the host's coordinates
    // (bar contents in their frame's).
    struct Layout
    {
        QRect toggler, searchImage, statusImage, filterImage, frame;
        QRect cmdReset, label, matchWholeWord, matchCase, search, criteria;
        QRect manufacturer, model, variation, panelFilter, soundFilter, typeCategory, resetDate, dateFilter;
        QRect statusFilter;
    };
    const Layout &LastLayout() const { return m_layout; }

    // The image clicks.
    void imageFlipBarToggler_Click();
    void imageSearchBar_Click();
    void imageFilterBar_Click();
    void imageStatusFilterBar_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FlipBar_Hide();
    void FlipBar_Show();
    void FlipBar_CurrentBar_Show();
    void FlipBarToggler_ToolTip_Set();
    void barImage_Click(qint32 bar, QFrame *frame);
    void host_Resize();
    void image_Set(QLabel *image, const QString &picture);
    void watch(QLabel *image);

    qint32 menumFlipBarPrevious = NoBar;
    Layout m_layout;
};

// Copies the search bar's controls (the toggler and search images, the bar
// and the controls on it) between two holders that name them alike: a
// window and its presenter, a presenter and its bar manager.
template <class From, class To> void FlipBar_SearchBar_Copy(const From &from, To &to)
{
    to.imageFlipBarToggler = from.imageFlipBarToggler;
    to.imageSearchBar = from.imageSearchBar;
    to.frameSearchBar = from.frameSearchBar;
    to.lblSearchBarFindWhat = from.lblSearchBarFindWhat;
    to.cboSearchBarCriteria = from.cboSearchBarCriteria;
    to.cmdSearch = from.cmdSearch;
    to.cmdResetSearchFilter = from.cmdResetSearchFilter;
    to.chkSearchBarMatchCase = from.chkSearchBarMatchCase;
    to.chkSearchBarMatchWholeWord = from.chkSearchBarMatchWholeWord;
}
