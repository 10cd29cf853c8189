/*
 * Shows a help text in a frameless popup label. The constructor sets the text, font and colours
 * and settles the size, which showAt needs to keep the popup on the screen. A mouse press or a key
 * closes the popup and thereby deletes it, so it must be created with new.
 */
#include "ui/frmHelpPopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

namespace {

// Red is in the lowest byte, then green, then blue: 0x0000FF gives red and 0xFF0000 gives blue.
QColor helpPopupColour(quint32 windowsColour)
{
    return QColor(int(windowsColour & 0xFF), int((windowsColour >> 8) & 0xFF), int((windowsColour >> 16) & 0xFF));
}

} // namespace

frmHelpPopup::frmHelpPopup(const HelpPopup &popup, QWidget *owner) : QLabel(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmHelpPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setTextFormat(Qt::PlainText); // help texts are shown as written, never as markup
    setText(popup.text);
    setWordWrap(popup.text.size() > 60);
    setMargin(6);
    setFrameShape(QFrame::Box);
    QFont font(popup.fontName);
    font.setPointSize(popup.fontSize > 0 ? popup.fontSize : 10);
    font.setBold(popup.bold);
    font.setItalic(popup.italic);
    font.setUnderline(popup.underline);
    setFont(font);
    QPalette colours = palette();
    QColor text = helpPopupColour(popup.textColor), back = helpPopupColour(popup.backColor);
    if (text == back) {
        text = QToolTip::palette().color(QPalette::ToolTipText);
        back = QToolTip::palette().color(QPalette::ToolTipBase);
    }
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Window, back);
    setPalette(colours);
    setAutoFillBackground(true);
    if (wordWrap())
        setMaximumWidth(420);
    adjustSize();
}

void frmHelpPopup::showAt(const QPoint &globalPosition)
{
    QPoint at = globalPosition;
    // The left and top limits are applied last, so a popup larger than the screen keeps its top
    // left corner visible. With an area from 0 to 1919, a popup 300 wide asked for at 1800 moves
    // to 1619. A point on no screen is used unchanged.
    if (const QScreen *screen = QGuiApplication::screenAt(globalPosition)) {
        const QRect area = screen->availableGeometry();
        at.setX(qMax(area.left(), qMin(at.x(), area.right() - width())));
        at.setY(qMax(area.top(), qMin(at.y(), area.bottom() - height())));
    }
    move(at);
    show();
    setFocus(Qt::PopupFocusReason);
}

void frmHelpPopup::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    close();
}

void frmHelpPopup::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    close();
}
