/*
 * Builds the three clickable labels, sizes the window around the picture and paints that picture.
 * The picture is read from the window's "Picture" property at each layout and each paint, so it
 * has to be set before frame_Layout for the size to fit it. Clicks reach the window through the
 * event filter installed on each label.
 */
#include "app/CAboutSplashFrame.h"

#include "ui/modTextFit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int Margin = 10;

QPixmap picture(const QWidget *window)
{
    return window->property("Picture").value<QPixmap>();
}

} // namespace

CAboutSplashFrame::CAboutSplashFrame(const QString &formName) : CFormBase(formName)
{
    const auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Plain text keeps Qt from reading a caption as markup.
        l->setTextFormat(Qt::PlainText);
        l->setToolTip(QStringLiteral("Click to copy to Windows clipboard."));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    lblVersion = label("lblVersion");
    lblWWWSite = label("lblWWWSite");
    lblEmail = label("lblEmail");
}

void CAboutSplashFrame::frame_Layout(bool withLabels)
{
    const QPixmap pixmap = picture(this);
    // Without a picture the window is 450 wide and the labels start at the top.
    const int width = pixmap.isNull() ? 450 : pixmap.width();
    int top = pixmap.isNull() ? 0 : pixmap.height();
    if (!withLabels) {
        for (QLabel *l : {lblVersion, lblWWWSite, lblEmail})
            l->hide();
        setFixedSize(width, top);
        return;
    }
    top += Margin;
    const int lineHeight = fontMetrics().height() + 4;
    for (QLabel *l : {lblVersion, lblWWWSite, lblEmail}) {
        // At a width of 450 a label spans 450 - 20 - 110 = 320 pixels, from 10 to 330.
        l->setGeometry(Margin, top, width - 2 * Margin - 110, lineHeight);
        top += lineHeight;
    }
    // With a picture 300 high and lines of 20, the labels start at 310 and end at 370, so the
    // window is 380 high.
    setFixedSize(width, top + Margin);
}

bool CAboutSplashFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (auto *l = qobject_cast<QLabel *>(watched); l && (l == lblVersion || l == lblWWWSite || l == lblEmail)) {
            Label_Caption_CopyToClipboard(l);
            // True ends the handling here, so the label does not see the release.
            return true;
        }
    }
    return CFormBase::eventFilter(watched, event);
}

void CAboutSplashFrame::paintEvent(QPaintEvent *event)
{
    CFormBase::paintEvent(event);
    const QPixmap pixmap = picture(this);
    if (!pixmap.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, pixmap);
    }
}
