/*
 * Shows one picture in a modal window: at full size in a scroll area that can be dragged with a
 * hand pointer, and beside it a small preview, the width and height, and the Help, Save and OK
 * buttons. The caller assigns stdpicImage first, then calls Form_PrepareToShow and Form_ShowModal,
 * because preparing copies the picture into both labels and the layout takes its proportions from
 * it. Mouse events of the two labels come in through eventFilter, which turns them into drag steps
 * or a popup menu. Layout and drag arithmetic are in twips, while Qt's widgets and scroll bars
 * work in pixels. PictureViewer_Window_Install registers the window for pictures in memory and for
 * picture files.
 */
#include "pictures/frmImage_ScrollView.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "common/modTwips.h"
#include "pictures/FreeImageIO.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormSupport.h"
#include "ui/ImageList.h"
#include "ui/modFileWindows.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modWizardSteps.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

const QString Section = QStringLiteral("View Image");
// In twips; both the opening size and the minimum size given to the support object.
constexpr qint32 DefaultWidth = 9600;
constexpr qint32 DefaultHeight = 6435;
// Must match the 0, 255, 0 passed when the hand images are loaded: handPointer_Set makes pixels of
// this colour transparent.
const QColor HandMask(0, 255, 0);

// Under the default rounding mode halves go to the even neighbour: 242.5 gives 242 and 243.5 gives
// 244. The value must fit a qint32, as the cast does not check it.
qint32 Nearest(double value)
{
    return qint32(std::nearbyint(value));
}

QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    // Keeps Qt from detecting markup in the text and rendering it as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// All four measures are in twips.
void place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    Control_Left_Put(control, left);
    Control_Top_Put(control, top);
    Control_Width_Put(control, width);
    Control_Height_Put(control, height);
}

} // namespace

frmImage_ScrollView::frmImage_ScrollView(QWidget *parent)
    : CFormBase(QStringLiteral("frmImage_ScrollView"), parent)
{
    setWindowTitle(QStringLiteral("View Image"));
    SSScrollImage = new QScrollArea(this);
    SSScrollImage->setObjectName(QStringLiteral("SSScrollImage"));
    SSScrollImage->setFrameShape(QFrame::NoFrame);
    // The picture label keeps its own size instead of being stretched to the view; that is what
    // gives the scroll bars a range when the picture is larger.
    SSScrollImage->setWidgetResizable(false);
    SSScrollImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picImage = new QLabel;
    picImage->setObjectName(QStringLiteral("picImage"));
    picImage->setFrameShape(QFrame::NoFrame);
    picImage->setContentsMargins(0, 0, 0, 0);
    // The scroll area takes ownership of picImage, which was created without a parent for this
    // reason.
    SSScrollImage->setWidget(picImage);
    imagePreview = new QLabel(this);
    imagePreview->setObjectName(QStringLiteral("imagePreview"));
    lblImageWidthHdr = label(QStringLiteral("lblImageWidthHdr"), QStringLiteral("Width:"), this);
    lblImageHeightHdr = label(QStringLiteral("lblImageHeightHdr"), QStringLiteral("Height:"), this);
    lblImageWidth = label(QStringLiteral("lblImageWidth"), QString(), this);
    lblImageHeight = label(QStringLiteral("lblImageHeight"), QString(), this);
    cmdHelp = commandButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), this);
    cmdImage_Save = commandButton(QStringLiteral("cmdImage_Save"), QStringLiteral("&Save"), this);
    cmdOK = commandButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    connect(cmdHelp, &QPushButton::clicked, this, &frmImage_ScrollView::cmdHelp_Click);
    connect(cmdImage_Save, &QPushButton::clicked, this, &frmImage_ScrollView::cmdImage_Save_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmImage_ScrollView::cmdOK_Click);
    // OK is the window's only way out: Escape presses it.
    setCancelButton(cmdOK);
    // Neither label has a mouse handler of its own, so presses, moves and releases reach the form
    // through eventFilter.
    picImage->installEventFilter(this);
    imagePreview->installEventFilter(this);

    // The support object keeps the placement ("Window State"), the minimum
    // size, the size menu (F12, right click on the background) and F11.
    m_support = new CFormSupport(this);
    m_support->lngForm_Width_Min = DefaultWidth;
    m_support->lngForm_Height_Min = DefaultHeight;
    m_support->sRegistrySection = Section;
    m_support->setFrmHost(this);
}

frmImage_ScrollView::~frmImage_ScrollView() = default;

// Fills the window from stdpicImage, which must be set by now; a null picture gives a 0 by 0
// label. The steps run inside Guard_Step.
void frmImage_ScrollView::Form_PrepareToShow()
{
    Guard_Step(this, [&] {
        msFolder_SaveAs = Registry_LastFolder_Get(Section, RegValue_LastFolder());
        m_support->Common_Settings_Load();
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);

        picImage->setScaledContents(false);
        // A repeated call starts with an empty list, so the open hand is item 1 again and the old
        // list does not linger as a child of the form.
        delete mimglstCommonImages;
        mimglstCommonImages = new ImageList(this);
        mimglstCommonImages->setObjectName(QStringLiteral("mimglstCommonImages"));
        // Each goes in at position 1: the open hand ends up as item 1.
        ImageList_ResourceImage_Add(*mimglstCommonImages, QStringLiteral("HAND_CLOSED_32X32X256"), 32, 0, 255, 0);
        ImageList_ResourceImage_Add(*mimglstCommonImages, QStringLiteral("HAND_OPEN_32X32X256"), 32, 0, 255, 0);
        mboolMouse_Dragging = false;
        Form_Height_Put(this, DefaultHeight);
        Form_Width_Put(this, DefaultWidth);
        Control_Icon_FromResource(this, this, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32, 0, 255, 0);

        imagePreview->setPixmap(stdpicImage);
        picImage->setPixmap(stdpicImage);
        // The scroll area does not size the label, so it is done here, in device-independent
        // pixels: an 800 by 600 pixmap with a device pixel ratio of 2 takes 400 by 300. The width
        // and height texts below are read back from the label, so this has to come first.
        picImage->resize(stdpicImage.isNull() ? QSize(0, 0) : stdpicImage.deviceIndependentSize().toSize());
        // The preview stretches the picture to its box; Form_Resize_FinalPositions gives that box
        // the picture's proportions.
        imagePreview->setScaledContents(true);
        lblImageWidth->setText(Number_Format(double(Control_Width_Get(picImage)) / TwipsPerPixel));
        lblImageHeight->setText(Number_Format(double(Control_Height_Get(picImage)) / TwipsPerPixel));
        Form_Controls_ToolTipText_Set();
        m_support->CommonFormSizing();
        Form_Resize_FinalPositions();
        // Called separately because Form_Resize_FinalPositions returns early while the window is
        // not visible, and would then leave the drag flags and the pointer unset.
        Form_ConfigureMouseDragging();
    });
}

void frmImage_ScrollView::Form_Controls_ToolTipText_Set()
{
    cmdHelp->setToolTip(ToolTipText_Help_Get());
    cmdImage_Save->setToolTip(QStringLiteral("Save picture to disk."));
    cmdOK->setToolTip(ToolTipText_Close_Get());
}

// Decides per axis whether the picture is larger than the scroll area; an equal size counts as
// fitting. The two flags steer the panning and the hand pointer, so this must run again after
// either size changes.
void frmImage_ScrollView::Form_ConfigureMouseDragging()
{
    mboolScroll_Vertical = SSScrollImage->height() < picImage->height();
    mboolScroll_Horizontal = SSScrollImage->width() < picImage->width();
    if (!mboolScroll_Vertical && !mboolScroll_Horizontal)
        picImage->unsetCursor();
    else
        handPointer_Set(1);
}

// Item 1 is the open hand, item 2 the closed one. With no list or no image the pointer stays as it
// was.
void frmImage_ScrollView::handPointer_Set(int item)
{
    if (!mimglstCommonImages)
        return;
    QPixmap hand = mimglstCommonImages->picture(mimglstCommonImages->key(item));
    if (hand.isNull())
        return;
    hand.setMask(hand.createMaskFromColor(HandMask, Qt::MaskInColor));
    // The hot spot 16, 16 is the middle of the 32 by 32 hand.
    picImage->setCursor(QCursor(hand, 16, 16));
}

// Places the scroll area first and everything else relative to it: the preview in the column to
// its right, the size texts under the preview, the buttons upwards from the bottom edge. Each
// control is positioned from ones already placed, so the order matters.
void frmImage_ScrollView::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    const qint32 W = Form_Width_Get(this);
    const qint32 H = Form_ScaleHeight_Get(this);
    const qint32 A = glngFormLeftOffset;
    const qint32 F = glngFormRightOffset;
    QWidget *S = SSScrollImage;

    place(S, A + 75, 75, Control_Width_Default(S, Nearest(W - 2000 - F)), Control_Width_Default(S, Nearest(H - 160)));
    // Needs the scroll area's new size, so it follows the placement directly.
    Form_ConfigureMouseDragging();

    // Headings and values at their design widths, or wider when the display font needs it.
    const auto fit = [](QLabel *l, qint32 width) {
        // The measured text is "Height:" for whichever label is passed, so both headings get room
        // for the same word, plus 4 pixels.
        return std::max(width, Twips_FromPixels(l->fontMetrics().horizontalAdvance(QStringLiteral("Height:")) + 4));
    };
    const qint32 C = Form_ControlWidth_Fit(this, S);
    const double r = Picture_AspectRatio_Get(stdpicImage.height(), stdpicImage.width(), 1, false);
    // Centres the 1515 wide preview in the remaining width C, then shifts it by 30: with C at
    // 2000, 485 / 2.0 is 242.5, rounded to 242, so it starts 272 twips right of the scroll area.
    // The height follows from the ratio r: 0.75 gives 1136.
    place(imagePreview, Control_Left_Get(S) + Control_Width_Get(S) + Nearest((C - 1515) / 2.0) + 30, 75, 1515,
          Control_Width_Default(imagePreview, Nearest(1515 * r)));
    place(lblImageWidthHdr, Control_Left_Get(imagePreview),
          Control_Top_Get(imagePreview) + Control_Height_Get(imagePreview) + 150, fit(lblImageWidthHdr, 615), 240);
    place(lblImageWidth, Control_Left_Get(lblImageWidthHdr) + Control_Width_Get(lblImageWidthHdr) + 75,
          Control_Top_Get(lblImageWidthHdr), fit(lblImageWidth, 465) * 2, 240);
    place(lblImageHeightHdr, Control_Left_Get(lblImageWidthHdr),
          Control_Top_Get(lblImageWidthHdr) + Control_Height_Get(lblImageWidthHdr) + 45,
          Control_Width_Get(lblImageWidthHdr), 240);
    place(lblImageHeight, Control_Left_Get(lblImageWidth), Control_Top_Get(lblImageHeightHdr),
          Control_Width_Get(lblImageWidth), 240);
    // The buttons stack upwards from here. With the scroll area's bottom at 6000, OK starts at
    // 5610, Save at 4995 (a gap of 225) and Help at 4530 (a gap of 75).
    place(cmdOK, Control_Left_Get(imagePreview), Control_Top_Get(S) + Control_Height_Get(S) - 390, 1515, 390);
    place(cmdImage_Save, Control_Left_Get(cmdOK), Control_Top_Get(cmdOK) - 390 - 225, 1515, 390);
    place(cmdHelp, Control_Left_Get(cmdOK), Control_Top_Get(cmdImage_Save) - 390 - 75, 1515, 390);
}

// Stores the save folder under the same section and value name that Form_PrepareToShow reads it
// from.
void frmImage_ScrollView::Form_Settings_Save()
{
    Registry_LastFolder_Save(Section, RegValue_LastFolder(), msFolder_SaveAs);
}

void frmImage_ScrollView::cmdHelp_Click()
{
    HelpTopic_Show(1250);
}

void frmImage_ScrollView::cmdImage_Save_Click()
{
    // Passes the full-size label, not the preview, along with the remembered folder.
    Guard_Step(this, [&] { Picture_SaveAs_ShowDialog(picImage, msFolder_SaveAs); });
}

void frmImage_ScrollView::cmdOK_Click()
{
    Form_Unload();
}

// Shown at its restored placement: laid out at once.
void frmImage_ScrollView::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void frmImage_ScrollView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return;
    }
    CFormBase::keyPressEvent(event);
}

// Returning true keeps an event from the label itself. The preview swallows presses and lets moves
// and releases through; the full-size picture swallows all three.
bool frmImage_ScrollView::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return CFormBase::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (watched == imagePreview) {
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton)
            Picture_PopupMenu_Show(imagePreview, this, 2);
        return type == QEvent::MouseButtonPress;
    }
    if (watched != picImage)
        return CFormBase::eventFilter(watched, event);
    // The pointer is measured in the scroll area's view, which does not move
    // while the picture does, so that a panning step never feeds back into the next.
    const QPointF inView = picImage->mapTo(SSScrollImage->viewport(), mouse->position());
    // Converted to twips because the last position and the scroll arithmetic are kept in them.
    const QPointF twips(inView.x() * TwipsPerPixel, inView.y() * TwipsPerPixel);
    if (type == QEvent::MouseButtonPress)
        picImage_MouseDown(mouse->button(), twips);
    else if (type == QEvent::MouseMove)
        picImage_MouseMove(twips);
    else
        picImage_MouseUp();
    return true;
}

void frmImage_ScrollView::picImage_MouseDown(Qt::MouseButton button, const QPointF &twips)
{
    if (button == Qt::LeftButton) {
        // Set even when the picture fits; the panning then does nothing, since both scroll flags
        // are false.
        mboolMouse_Dragging = true;
        if (mboolScroll_Horizontal || mboolScroll_Vertical)
            handPointer_Set(2);
        mlngMouse_LastX = Nearest(twips.x());
        mlngMouse_LastY = Nearest(twips.y());
    } else if (button == Qt::RightButton) {
        Picture_PopupMenu_Show(imagePreview, this, 2);
    }
}

// Pans by the distance since the previous event, not since the press, so each step starts from the
// scroll bar's current value.
void frmImage_ScrollView::picImage_MouseMove(const QPointF &twips)
{
    if (!mboolMouse_Dragging)
        return;
    // One axis: the picture follows the pointer, never past its first edge.
    const auto pan = [](QScrollBar *bar, bool allowed, qint32 last, double now) {
        if (!allowed || !bar)
            return;
        const qint32 position = Twips_FromPixels(bar->value());
        qint32 next = position;
        // With the bar at 300 and the last pointer position at 1000, a move to 900 scrolls to 400,
        // a move to 1200 to 100, and a move to 1400 stops at 0. At the far end QScrollBar limits
        // the value to its maximum.
        if (now < last)
            next = Nearest(last - now + position);
        else if (now > last)
            next = (now - last) <= position ? Nearest(position - (now - last)) : 0;
        if (next != position)
            bar->setValue(Pixels_FromTwips(next));
    };
    pan(SSScrollImage->horizontalScrollBar(), mboolScroll_Horizontal, mlngMouse_LastX, twips.x());
    pan(SSScrollImage->verticalScrollBar(), mboolScroll_Vertical, mlngMouse_LastY, twips.y());
    // Updated even when an edge stopped the picture, so that reversing the pointer moves it again
    // at once.
    mlngMouse_LastX = Nearest(twips.x());
    mlngMouse_LastY = Nearest(twips.y());
}

void frmImage_ScrollView::picImage_MouseUp()
{
    mboolMouse_Dragging = false;
    if (mboolScroll_Horizontal || mboolScroll_Vertical)
        handPointer_Set(1);
}

void PictureViewer_Window_Install()
{
    const PictureViewerFunction show = [](const QPixmap &picture) {
        // The form can be destroyed while it is shown modally; the QPointer then turns null, and
        // the check below skips the unload instead of using a dead window.
        QPointer<frmImage_ScrollView> window = new frmImage_ScrollView;
        window->stdpicImage = picture;
        window->Form_PrepareToShow();
        window->Form_ShowModal();
        if (window)
            window->Form_Unload();
    };
    PictureViewer_Install(show);
    const FileViewerFunction view = [](const QString &path) {
        QPixmap picture;
        // On failure the reason is fetched straight away, before another read can replace it, and
        // no window opens.
        if (!PictureFile_Load(path, picture)) {
            // The reader's own sentence says why, when it knows.
            const QString reason = FreeImage_LastReadError();
            MsgBox(QStringLiteral("The picture '") + path + QStringLiteral("' could not be read. ") +
                       (reason.isEmpty()
                            ? QStringLiteral("The file may be damaged or in a format that is not supported.")
                            : reason),
                   vbExclamation, QStringLiteral("View Image"));
            return;
        }
        Picture_ShowInScrollViewer(picture);
    };
    PictureViewer_Install(view);
}
