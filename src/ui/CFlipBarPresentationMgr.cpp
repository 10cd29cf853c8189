/*
 * Runs a window's switchable bar area: which of the search, filter and status filter frames is
 * open, the images that switch them, and where everything lies. Clicks and Ctrl shortcuts come in
 * through eventFilter, change enumFlipBar and boolShowFlipBar, show the matching frame and then
 * have the host window lay itself out again. Form_Resize_FinalPositions reads the same two fields
 * to place the images, the open frame and its controls, in twips. The window's control pointers
 * and the stored starting state must be in place before Setup, which draws from them.
 */
#include "ui/CFlipBarPresentationMgr.h"

#include "common/TarvoError.h"
#include "common/modTwips.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "ui/modFlipBarPictures.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSignalBlocker>


namespace {

// A twip is 1/1440 inch, so 315 twips are 21 pixels at 96 dpi.
constexpr int ImageSize = 315;    // twips
constexpr int FrameHeight = 445;  // twips
constexpr int HistoryLimit = 50;  // searches kept in the criteria list

// Raised where the window lacks a control a rule needs: the failure goes to
// the window's calling procedure instead of ending the program.
template <class T>
T *required(const QPointer<T> &control, const char *name)
{
    if (!control)
        Error_Raise(91, QStringLiteral("Object variable not set: %1").arg(QLatin1String(name)));
    return control.data();
}

// The form for plain pointers, such as the parameters of the Initialize methods. Template
// deduction does not turn a QPointer into a T *, so both forms are needed.
template <class T>
T *required(T *control, const char *name)
{
    if (!control)
        Error_Raise(91, QStringLiteral("Object variable not set: %1").arg(QLatin1String(name)));
    return control;
}

// A width to the nearest twip, halves to even; below 1 the control keeps its own.
int whole(double width, QWidget *control)
{
    return Control_Width_Default(control, Twips_Whole(width));
}

// Expects a rectangle in twips. QRect::right() is left + width - 1, so the layout rules add left()
// and width() to find where a control ends.
void place(QWidget *control, const QRect &twips)
{
    Control_Left_Put(control, twips.left());
    Control_Top_Put(control, twips.top());
    Control_Width_Put(control, twips.width());
    Control_Height_Put(control, twips.height());
}

// How far below the header's top its text reaches (pixels), as the label
// draws it: its lines at the top, at the bottom or centred in its height.
int headerText_Bottom(const QLabel *header)
{
    const QRect area = header->contentsRect();
    // The size hint includes the label's margins; they are taken off so that only the text's own
    // height is compared with the contents area.
    const int margins = header->height() - area.height();
    const int needed =
        header->wordWrap() ? header->heightForWidth(header->width()) : header->sizeHint().height();
    // Text taller than the label counts only as far as the label can show it.
    const int lines = qBound(0, needed - margins, area.height());
    const Qt::Alignment vertical = header->alignment() & Qt::AlignVertical_Mask;
    if (vertical & Qt::AlignTop)
        return area.top() + lines;
    if (vertical & Qt::AlignBottom)
        return area.top() + area.height();
    // Centred text: with a contents area starting at 2, 40 high, and 16 pixels of text, the result
    // is 2 + 12 + 16 = 30.
    return area.top() + (area.height() - lines) / 2 + lines;
}

// A control keeps its height; top, left and width come from the rules.
QRect at(const QWidget *control, int left, int top, int width)
{
    return QRect(left, top, width, Control_Height_Get(control));
}

// A caption is never cut: the rule's width, or more when the text needs it.
int atLeastItsText(const QWidget *control, int width)
{
    // The size hint is in pixels while the rules are in twips, so it is converted before the two
    // are compared.
    return qMax(width, Twips_FromPixels(control->sizeHint().width()));
}

// Two filters side by side sharing the room (twips): each keeps its designed
// width, or the width its longest entry needs when that is more, as far as
// the room allows; a room too small for both gives each a share by its need.
std::pair<int, int> sharedWidths(int designed, int room, int needFirst, int needSecond)
{
    int first = qMax(designed, needFirst);
    int second = qMax(designed, needSecond);
    if (first + second <= room)
        return {first, second};
    if (needFirst + needSecond <= room) {
        // What lies above each one's need gives way, the first's first.
        int excess = first + second - room;
        // With a designed width of 3000, a room of 7000 and needs of 2000 and 4500, the widths
        // start at 3000 and 4500, 500 too many. The first has 1000 above its need and gives all
        // 500, which leaves 2500 and 4500.
        const int fromFirst = qMin(excess, first - needFirst);
        first -= fromFirst;
        excess -= fromFirst;
        second -= qMin(excess, second - needSecond);
        return {first, second};
    }
    // A room of 4000 with needs of 3000 and 5000 gives 1500 and 2500. The product is taken in 64
    // bits because two large twip values can exceed an int. The divisor is at least 1, since a
    // negative room can lead here with both needs 0.
    first = int(qint64(qMax(0, room)) * needFirst / qMax(1, needFirst + needSecond));
    return {first, qMax(0, room) - first};
}

void setFocusQuietly(QWidget *control)
{
    if (control && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// Packs the modifiers into bits: Shift 1, Ctrl 2, Alt 4. Ctrl with Shift therefore gives 3, which
// Form_KeyDown does not take for Ctrl alone.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

} // namespace

CFlipBarPresentationMgr::CFlipBarPresentationMgr(QObject *parent) : QObject(parent) {}

CFlipBarPresentationMgr::~CFlipBarPresentationMgr() = default;

// Call this before Setup, which picks the toggler's picture and the frame to show from the state
// read here.
void CFlipBarPresentationMgr::FlipBar_StartingState_Get(const QString &section, const QString &value)
{
    enumFlipBar = Registry_GetInteger(section, value, 0);
    // A stored value outside the bars would open the area with no bar in it.
    if (enumFlipBar < NoBar || enumFlipBar > StatusFilterBar)
        enumFlipBar = NoBar;
    // The two fields must agree from the start: the layout looks at boolShowFlipBar first and only
    // then at enumFlipBar.
    boolShowFlipBar = enumFlipBar != NoBar;
}

// A hidden area is stored as NoBar, because FlipBar_Hide resets enumFlipBar; the bar that was open
// before it is not stored.
void CFlipBarPresentationMgr::FlipBar_StartingState_Set(const QString &section, const QString &value)
{
    Registry_SaveInteger(section, value, qint16(enumFlipBar));
}

// The default bar is kept even without a host window; FlipBar_Show falls back on it when no
// earlier bar is remembered. Everything after that needs frmHost.
void CFlipBarPresentationMgr::Setup(qint32 defaultBar)
{
    enumFlipBarDefault = defaultBar;
    if (!frmHost)
        return;
    for (QFrame *frame : {frameFilterBar.data(), frameStatusFilterBar.data(), frameSearchBar.data()}) {
        if (!frame)
            continue;
        frame->setFrameShape(QFrame::NoFrame);
        // The frame lies over the header's lower edge, so it has to paint its own background or
        // the header would show through.
        frame->setAutoFillBackground(true);
        frame->setBackgroundRole(QPalette::Button);
    }
    qApp->removeEventFilter(this);
    // Installed on the application, so that a key press reaches eventFilter whichever child of the
    // window has the focus. A repeated Setup still leaves a single registration.
    qApp->installEventFilter(this);
    // Without a toggler the shortcuts still work, but no pictures or tooltips are set and the
    // starting bar is not shown here.
    if (!imageFlipBarToggler)
        return;
    watch(imageFlipBarToggler);
    image_Set(imageFlipBarToggler, enumFlipBar != NoBar ? FlipBarPicture_ChevronUp() : FlipBarPicture_ChevronDown());
    image_Set(imageStatusFilterBar, FlipBarPicture_Status());
    image_Set(imageFilterBar, FlipBarPicture_Filter());
    image_Set(imageSearchBar, FlipBarPicture_Search());
    FlipBarToggler_ToolTip_Set();
    if (imageStatusFilterBar)
        imageStatusFilterBar->setToolTip(QStringLiteral("Click to show the status filter bar."));
    if (imageFilterBar)
        imageFilterBar->setToolTip(QStringLiteral("Click to show the filter bar."));
    if (imageSearchBar)
        imageSearchBar->setToolTip(QStringLiteral("Click to show the search bar."));
    for (QLabel *image : {imageStatusFilterBar.data(), imageFilterBar.data(), imageSearchBar.data()})
        if (image)
            watch(image);
    FlipBar_CurrentBar_Show();
}

void CFlipBarPresentationMgr::SearchBar_Initialize(QAbstractButton *cmdSearchBarReset, QLabel *findWhat,
                                                   QComboBox *criteria, QAbstractButton *search,
                                                   QCheckBox *matchCase, QCheckBox *matchWholeWord)
{
    required(cmdSearchBarReset, "cmdSearchBarReset")->setToolTip(QStringLiteral("Reset search bar."));
    required(findWhat, "lblSearchBarFindWhat")->setText(QStringLiteral("Find what:"));
    findWhat->setTextFormat(Qt::PlainText);
    required(criteria, "cboSearchBarCriteria")
        ->setToolTip(QStringLiteral("Type the information you are looking for in this box."));
    // Must come before setEditText, which has no effect on a combo box that is not editable.
    criteria->setEditable(true);
    // Only a finished search adds to the history (SearchBar_ConfigureAfterASearch).
    criteria->setInsertPolicy(QComboBox::NoInsert);
    criteria->setEditText(QString());
    required(search, "cmdSearch")->setToolTip(QStringLiteral("Begin the search."));
    required(matchCase, "chkSearchBarMatchCase")->setText(QStringLiteral("Match case"));
    matchCase->setToolTip(QStringLiteral("Check to perform a case sensitive search where capitalization matters."));
    required(matchWholeWord, "chkSearchBarMatchWholeWord")->setText(QStringLiteral("Match whole words"));
    matchWholeWord->setToolTip(QStringLiteral("Check to search for occurrences of whole words only."));
}

void CFlipBarPresentationMgr::FilterBar_Initialize(QAbstractButton *cmdFilterBarReset)
{
    required(cmdFilterBarReset, "cmdFilterBarReset")->setToolTip(QStringLiteral("Reset filter bar."));
}

void CFlipBarPresentationMgr::StatusFilterBar_Initialize(QAbstractButton *cmdStatusFilterBarReset)
{
    required(cmdStatusFilterBarReset, "cmdStatusFilterBarReset")
        ->setToolTip(QStringLiteral("Reset status filter bar."));
}

// Call it after boolShowFlipBar has changed, since the text says what the next click will do.
void CFlipBarPresentationMgr::FlipBarToggler_ToolTip_Set()
{
    if (imageFlipBarToggler)
        imageFlipBarToggler->setToolTip(QStringLiteral("Click to ") +
                                        (boolShowFlipBar ? QStringLiteral("hide") : QStringLiteral("show")) +
                                        QStringLiteral(" the flip bar."));
}

void CFlipBarPresentationMgr::FlipBar_CurrentBar_Show()
{
    // All three are hidden first, so at most one frame is visible afterwards, whatever was open
    // before.
    for (QFrame *frame : {frameFilterBar.data(), frameSearchBar.data(), frameStatusFilterBar.data()})
        if (frame)
            frame->hide();
    switch (enumFlipBar) {
    case SearchBar:
        if (frameSearchBar)
            frameSearchBar->show();
        // The search bar takes the focus so that the user can type at once; the other two bars
        // leave the focus where it is.
        setFocusQuietly(cboSearchBarCriteria);
        break;
    case FilterBar:
        if (frameFilterBar)
            frameFilterBar->show();
        break;
    case StatusFilterBar:
        if (frameStatusFilterBar)
            frameStatusFilterBar->show();
        break;
    default:
        // With no bar open the focus goes to the main list, as the control that had it may just
        // have been hidden.
        setFocusQuietly(lvwMain);
        break;
    }
}

void CFlipBarPresentationMgr::FlipBar_Hide()
{
    image_Set(imageFlipBarToggler, FlipBarPicture_ChevronDown());
    boolShowFlipBar = false;
    // Must be remembered before enumFlipBar is reset in the next step; FlipBar_Show brings this
    // bar back.
    menumFlipBarPrevious = enumFlipBar;
    enumFlipBar = NoBar;
    FlipBar_CurrentBar_Show();
}

void CFlipBarPresentationMgr::FlipBar_Show()
{
    image_Set(imageFlipBarToggler, FlipBarPicture_ChevronUp());
    boolShowFlipBar = true;
    // From the toggler enumFlipBar is NoBar here and the last bar returns, or Setup's default when
    // none is remembered. barImage_Click has already chosen a bar, which is then kept.
    if (enumFlipBar == NoBar) {
        if (menumFlipBarPrevious == NoBar)
            menumFlipBarPrevious = enumFlipBarDefault;
        enumFlipBar = menumFlipBarPrevious;
    }
    FlipBar_CurrentBar_Show();
}

// The method is looked up by its exact signature, so the window must declare it as a slot or
// Q_INVOKABLE without parameters. The direct connection means the layout is done when this
// returns.
void CFlipBarPresentationMgr::host_Resize()
{
    // A window without the member simply is not laid out again.
    if (frmHost && frmHost->metaObject()->indexOfMethod("Form_Resize_FinalPositions()") >= 0)
        QMetaObject::invokeMethod(frmHost, "Form_Resize_FinalPositions", Qt::DirectConnection);
}

void CFlipBarPresentationMgr::imageFlipBarToggler_Click()
{
    if (boolShowFlipBar)
        FlipBar_Hide();
    else
        FlipBar_Show();
    // Comes after the state change, because the layout reads boolShowFlipBar and enumFlipBar.
    host_Resize();
    FlipBarToggler_ToolTip_Set();
}

// A click on the open bar's own image closes the area. With the search bar open, a click on the
// filter image switches straight to the filter bar; with the area hidden, enumFlipBar is NoBar, so
// any image opens its bar.
void CFlipBarPresentationMgr::barImage_Click(qint32 bar, QFrame *frame)
{
    // A window without this frame has no such bar, so neither the image nor the shortcut changes
    // the state.
    if (!frame)
        return;
    if (enumFlipBar != bar) {
        enumFlipBar = bar;
        FlipBar_Show();
    } else {
        FlipBar_Hide();
    }
    host_Resize();
    FlipBarToggler_ToolTip_Set();
}

void CFlipBarPresentationMgr::imageSearchBar_Click()
{
    barImage_Click(SearchBar, frameSearchBar);
}

void CFlipBarPresentationMgr::imageFilterBar_Click()
{
    barImage_Click(FilterBar, frameFilterBar);
}

void CFlipBarPresentationMgr::imageStatusFilterBar_Click()
{
    barImage_Click(StatusFilterBar, frameStatusFilterBar);
}

void CFlipBarPresentationMgr::Form_KeyDown(int &keyCode, int shift)
{
    // Ctrl must be the only one of the three modifiers held; Ctrl+Shift+F passes through
    // untouched.
    if (shift != 2)
        return;
    switch (keyCode) {
    case Qt::Key_F:
        imageSearchBar_Click();
        break;
    case Qt::Key_G:
        imageFilterBar_Click();
        break;
    case Qt::Key_T:
        imageStatusFilterBar_Click();
        break;
    default:
        return;
    }
    // Zero tells eventFilter that the key is used up and must not reach the focused control.
    keyCode = 0;
}

void CFlipBarPresentationMgr::SearchBar_ConfigureAfterASearch()
{
    QComboBox *criteria = cboSearchBarCriteria;
    if (!criteria)
        return;
    const QString typed = criteria->currentText();
    // The trimmed text decides and goes into the history; the text as typed is kept to be put back
    // into the box.
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        if (cmdResetSearchFilter)
            cmdResetSearchFilter->setEnabled(false);
        return;
    }
    if (cmdResetSearchFilter)
        cmdResetSearchFilter->setEnabled(true);
    // A full history stays as it is: the 51st search is not added and no older entry is pushed
    // out.
    if (criteria->count() >= HistoryLimit)
        return;
    // An entry that differs only in letter case counts as the same, so "Panel" keeps "panel" out;
    // the entry already there does not move up.
    for (int i = 0; i < criteria->count(); ++i)
        if (criteria->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return;
    // The newest search on top; what the user typed stays in the box.
    const QSignalBlocker quiet(criteria);
    criteria->insertItem(0, text);
    // Clearing the index also empties the edit field, so the typed text has to be set after it.
    // The signal blocker keeps listeners from taking these steps for a change by the user.
    criteria->setCurrentIndex(-1);
    criteria->setEditText(typed);
}

// Works in three stages: the images from the right edge leftwards, then the open bar's frame, then
// the controls of that bar. frameFlipBarToSet gets the open frame, or null when the area is
// hidden; if the area is shown but enumFlipBar names no bar, the caller's pointer is left alone.
// Positions are gathered in a local Layout and reach m_layout only on the way out.
void CFlipBarPresentationMgr::Form_Resize_FinalPositions(QFrame *&frameFlipBarToSet)
{
    QWidget *host = required(frmHost, "frmHost");
    QLabel *toggler = required(imageFlipBarToggler, "imageFlipBarToggler");
    const int width = Form_Width_Get(host);
    Layout layout;

    // In a window 12000 wide with a right offset of 0, the toggler starts at 11585, the search
    // image at 11270, the status image at 10955 and the filter image at 10640.
    layout.toggler = QRect(width - 415 - glngFormRightOffset, 75, ImageSize, ImageSize);
    place(toggler, layout.toggler);
    // Starts as the toggler's place, so the next images close up when there is no search image.
    QRect search = layout.toggler;
    if (imageSearchBar) {
        layout.searchImage = QRect(layout.toggler.left() - ImageSize, layout.toggler.top(), ImageSize, ImageSize);
        place(imageSearchBar, layout.searchImage);
        search = layout.searchImage;
    }
    if (imageStatusFilterBar) {
        layout.statusImage = QRect(search.left() - ImageSize, layout.toggler.top(), ImageSize, ImageSize);
        place(imageStatusFilterBar, layout.statusImage);
    }
    if (imageFilterBar) {
        // A hidden status image gives its place to the filter image.
        const bool statusShown = imageStatusFilterBar && !imageStatusFilterBar->isHidden();
        // isHidden() stays false for an image whose window is merely not on screen yet.
        // isVisible() would be false then, and the filter image would be put on top of the status
        // image.
        const int x = statusShown ? layout.statusImage.left() : search.left();
        layout.filterImage = QRect(x - ImageSize, layout.toggler.top(), ImageSize, ImageSize);
        place(imageFilterBar, layout.filterImage);
    }

    if (!boolShowFlipBar) {
        frameFlipBarToSet = nullptr;
        m_layout = layout;
        return;
    }
    switch (enumFlipBar) {
    case SearchBar:
        frameFlipBarToSet = frameSearchBar;
        break;
    case FilterBar:
        frameFlipBarToSet = frameFilterBar;
        break;
    case StatusFilterBar:
        frameFlipBarToSet = frameStatusFilterBar;
        break;
    default:
        m_layout = layout;
        return;
    }
    QFrame *frame = frameFlipBarToSet;
    if (!frame) {
        m_layout = layout;
        return;
    }
    // Asked for only now, so a window without a header can still have its images placed while the
    // area is hidden.
    QLabel *header = required(lblHeader, "lblHeader");
    // The bar overlaps the header's lower edge, but never the text in it.
    const int frameTop = qMax(Control_Top_Get(header) + Control_Height_Get(header) - 60,
                              Twips_FromPixels(header->y() + headerText_Bottom(header)));
    // With a width of 12000 and both offsets 0 the frame starts at 75 and is 11725 wide, which
    // leaves 200 free at the right.
    layout.frame = QRect(glngFormLeftOffset + 75, frameTop, whole(width - 275 - glngFormRightOffset, frame),
                         FrameHeight);
    place(frame, layout.frame);
    // From here on, positions count from the frame's left edge, not the window's.
    const int frameWidth = layout.frame.width();

    if (enumFlipBar == SearchBar) {
        // All six controls are fetched first, so a missing one stops the layout before any control
        // of this bar has moved.
        QAbstractButton *reset = required(cmdResetSearchFilter, "cmdResetSearchFilter");
        QLabel *label = required(lblSearchBarFindWhat, "lblSearchBarFindWhat");
        QCheckBox *wholeWord = required(chkSearchBarMatchWholeWord, "chkSearchBarMatchWholeWord");
        QCheckBox *matchCase = required(chkSearchBarMatchCase, "chkSearchBarMatchCase");
        QAbstractButton *searchButton = required(cmdSearch, "cmdSearch");
        QComboBox *criteria = required(cboSearchBarCriteria, "cboSearchBarCriteria");
        layout.cmdReset = at(reset, 15, 75, Control_Width_Get(reset));
        layout.label = at(label, layout.cmdReset.left() + layout.cmdReset.width() + 115, layout.cmdReset.top() + 45,
                          atLeastItsText(label, 800));
        const int wholeWordWidth = atLeastItsText(wholeWord, 1800);
        layout.matchWholeWord = at(wholeWord, frameWidth - wholeWordWidth, layout.cmdReset.top(), wholeWordWidth + 100);
        const int matchCaseWidth = atLeastItsText(matchCase, 1300);
        layout.matchCase = at(matchCase, layout.matchWholeWord.left() - matchCaseWidth, layout.matchWholeWord.top(),
                              matchCaseWidth);
        const int searchWidth = Control_Width_Get(searchButton);
        layout.search = at(searchButton, layout.matchCase.left() - searchWidth - 160, layout.cmdReset.top(),
                           searchWidth);
        // The search text box gets what the left and right groups leave. With a frame of 11725, a
        // reset button of 315, a search button of 900 and captions that fit their designed widths,
        // it starts at 445 + 800 + 60 = 1305. The search button starts at 7565, so the box is 7565
        // - 1305 - 130 = 6130 wide.
        const int criteriaLeft = layout.label.left() + layout.label.width() + 60;
        layout.criteria = at(criteria, criteriaLeft, layout.cmdReset.top(),
                             whole(layout.search.left() - criteriaLeft - 130, criteria));
        place(reset, layout.cmdReset);
        place(label, layout.label);
        place(wholeWord, layout.matchWholeWord);
        place(matchCase, layout.matchCase);
        place(searchButton, layout.search);
        place(criteria, layout.criteria);
    } else if (enumFlipBar == FilterBar) {
        // Only the reset button is required at first; the filters below are laid out as far as the
        // window has them.
        QAbstractButton *reset = required(cmdResetFilter, "cmdResetFilter");
        layout.cmdReset = at(reset, 15, 75, Control_Width_Get(reset));
        place(reset, layout.cmdReset);
        const int nextLeft = layout.cmdReset.left() + layout.cmdReset.width() + 90;
        const int top = layout.cmdReset.top();
        if (cboManufacturer) {
            // A frame of 11725 and a reset button of 315 give 11230 / 3.0, rounded to 3743.
            // Dividing by 3.0 keeps the fraction for the rounding in whole.
            layout.manufacturer = at(cboManufacturer, nextLeft, top,
                                     whole((frameWidth - layout.cmdReset.width() - 45 - 45 - 90) / 3.0,
                                           cboManufacturer));
            place(cboManufacturer, layout.manufacturer);
        }
        if (cboModel) {
            // Model and variation each take top and width from the filter before them, so the
            // three blocks must stay in this order.
            const QRect &before = layout.manufacturer;
            layout.model = at(cboModel, before.left() + before.width() + 45, before.top(),
                              whole(before.width(), cboModel));
            place(cboModel, layout.model);
        }
        if (cboVariation) {
            const QRect &before = layout.model;
            layout.variation = at(cboVariation, before.left() + before.width() + 45, before.top(),
                                  whole(before.width(), cboVariation));
            place(cboVariation, layout.variation);
        }
        if (cboPanelFilter) {
            // The panel and sound filters use the same place and width, directly after the reset
            // button.
            layout.panelFilter = at(cboPanelFilter, nextLeft, top, whole(frameWidth - 700, cboPanelFilter));
            place(cboPanelFilter, layout.panelFilter);
        }
        if (cboSoundFilter) {
            layout.soundFilter = at(cboSoundFilter, nextLeft, top, whole(frameWidth - 700, cboSoundFilter));
            place(cboSoundFilter, layout.soundFilter);
        }
        // -1 means that no shared width has been worked out.
        int dateWidth = -1;
        if (cboAddonTypeCategory) {
            // Reset buttons wider than the designed 315 twips (a caption instead
            // of a picture) take their extra width from the two filters.
            const auto resetExtra = [](QAbstractButton *button) {
                return button ? qMax(0, Control_Width_Get(button) - 315) : 0;
            };
            // With a frame of 11725 and reset buttons of 315, two filters get 10125 / 2.0 = 5062.5
            // each, and a lone type filter gets 10980.
            double typeWidth =
                cboAddonDateFilter
                    ? (frameWidth - 1600 - resetExtra(cmdResetFilter) - resetExtra(cmdResetDateFilter)) / 2.0
                    : frameWidth - 745;
            if (cboAddonDateFilter && cmdResetDateFilter) {
                // Both filters show their longest entries whole when the bar has
                // the room, its right margin as wide as its left.
                const int room = frameWidth - nextLeft - 150 - Control_Width_Get(cmdResetDateFilter) - 90 - 15;
                // In that frame the room is 11725 - 420 - 150 - 315 - 90 - 15 = 10735. Two
                // designed widths of 5062 fit, so they change only when an entry needs more.
                const auto [type, date] =
                    sharedWidths(Twips_Whole(typeWidth), room, Twips_FromPixels(cboAddonTypeCategory->sizeHint().width()),
                                 Twips_FromPixels(cboAddonDateFilter->sizeHint().width()));
                typeWidth = type;
                dateWidth = date;
            }
            layout.typeCategory = at(cboAddonTypeCategory, nextLeft, top, whole(typeWidth, cboAddonTypeCategory));
            place(cboAddonTypeCategory, layout.typeCategory);
        }
        if (cmdResetDateFilter) {
            // The button stands to the right of the type filter and takes its position from it, so
            // that filter must exist and be laid out first.
            required(cboAddonTypeCategory, "cboAddonTypeCategory");
            layout.resetDate = at(cmdResetDateFilter, layout.typeCategory.left() + layout.typeCategory.width() + 150,
                                  top, Control_Width_Get(cmdResetDateFilter));
            place(cmdResetDateFilter, layout.resetDate);
        }
        if (cboAddonDateFilter) {
            // Placed beside the date reset button, which the date filter needs.
            QAbstractButton *resetDate = required(cmdResetDateFilter, "cmdResetDateFilter");
            Q_UNUSED(resetDate);
            // Both filters and the date reset button exist by now, so dateWidth has been worked
            // out; a share of 0 in a bar without room gives way to the type filter's width.
            layout.dateFilter =
                at(cboAddonDateFilter, layout.resetDate.left() + layout.resetDate.width() + 90, layout.resetDate.top(),
                   dateWidth >= 1 ? dateWidth : layout.typeCategory.width());
            place(cboAddonDateFilter, layout.dateFilter);
        }
    } else {
        // Only StatusFilterBar gets here, since the switch above has already returned for any
        // value that is not a bar.
        QAbstractButton *reset = required(cmdResetStatusFilter, "cmdResetStatusFilter");
        QComboBox *status = required(cboStatusFilter, "cboStatusFilter");
        layout.cmdReset = at(reset, 15, 75, Control_Width_Get(reset));
        layout.statusFilter = at(status, layout.cmdReset.left() + layout.cmdReset.width() + 90,
                                 layout.cmdReset.top(), whole(frameWidth - 745, status));
        place(reset, layout.cmdReset);
        place(status, layout.statusFilter);
    }
    // Reached only when each required control was there; after a failure m_layout still holds the
    // previous layout.
    m_layout = layout;
}

void CFlipBarPresentationMgr::image_Set(QLabel *image, const QString &picture)
{
    if (image)
        image->setPixmap(FlipBarPicture_Get(picture));
}

void CFlipBarPresentationMgr::watch(QLabel *image)
{
    image->removeEventFilter(this);
    image->installEventFilter(this);
}

bool CFlipBarPresentationMgr::eventFilter(QObject *watched, QEvent *event)
{
    // Acts when the left button is released; other buttons go on to the image as usual.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // An image the window lacks is a null pointer and never equals watched, so it needs no
        // test of its own.
        if (watched == imageFlipBarToggler) {
            imageFlipBarToggler_Click();
            return true;
        }
        if (watched == imageSearchBar) {
            imageSearchBar_Click();
            return true;
        }
        if (watched == imageFilterBar) {
            imageFilterBar_Click();
            return true;
        }
        if (watched == imageStatusFilterBar) {
            imageStatusFilterBar_Click();
            return true;
        }
    }
    // The window's shortcuts, whichever of its controls has the focus.
    if (event->type() == QEvent::KeyPress && frmHost && watched->isWidgetType()) {
        // The isWidgetType() test makes this cast valid: a filter on the application also sees
        // events of objects that are not widgets, such as the QWindow that gets the key first.
        auto *target = static_cast<QWidget *>(watched);
        // isAncestorOf() covers children within the same window only, so keys typed in a separate
        // dialog do not switch the bars.
        if (target == frmHost || frmHost->isAncestorOf(target)) {
            auto *key = static_cast<QKeyEvent *>(event);
            int code = key->key();
            Form_KeyDown(code, shiftState(key->modifiers()));
            // Returning true ends the delivery. Otherwise a key the focused control ignores would
            // pass this filter again for its parent, and a second toggle would undo the first.
            if (code == 0)
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
