#include "ui/CStatusBarPanel.h"

#include "common/modTwips.h"

#include <QPainter>
#include <QResizeEvent>

CStatusBarPanel::CStatusBarPanel(const QString &key, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(key);
}

void CStatusBarPanel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    update();
}

void CStatusBarPanel::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void CStatusBarPanel::setAlignment(int alignment)
{
    m_alignment = qBound(0, alignment, 2);
    update();
}

void CStatusBarPanel::setPanelWidth(int twips)
{
    m_width = qMax(0, twips);
    if (auto *strip = qobject_cast<CStatusBarPanels *>(parentWidget()))
        strip->arrange();
}

void CStatusBarPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());

    QRect inside = rect().adjusted(2, 2, -2, -2);
    painter.setClipRect(inside);
    if (!m_picture.isNull()) {
        const QSize size = m_picture.deviceIndependentSize().toSize();
        painter.drawPixmap(inside.left(), inside.top() + (inside.height() - size.height()) / 2, m_picture);
        inside.setLeft(inside.left() + size.width());
    }
    if (m_text.isEmpty() || inside.width() <= 0)
        return;
    inside.adjust(2, 0, -2, 0);
    const Qt::Alignment horizontal = m_alignment == 1 ? Qt::AlignHCenter : m_alignment == 2 ? Qt::AlignRight
                                                                                             : Qt::AlignLeft;
    painter.setPen(palette().color(QPalette::WindowText));
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, inside.width());
    painter.drawText(inside, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

CStatusBarPanels::CStatusBarPanels(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBarPanels"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QList<CStatusBarPanel *> CStatusBarPanels::panels() const
{
    return m_panels;
}

CStatusBarPanel *CStatusBarPanels::add(const QString &key, int widthTwips)
{
    auto *panel = new CStatusBarPanel(key, this);
    m_panels.append(panel);
    panel->setPanelWidth(widthTwips);
    panel->show();
    return panel;
}

void CStatusBarPanels::removeAll()
{
    const QList<CStatusBarPanel *> panels = m_panels;
    m_panels.clear();
    qDeleteAll(panels);
}

void CStatusBarPanels::arrange()
{
    int x = 0;
    const int end = width();
    for (CStatusBarPanel *panel : std::as_const(m_panels)) {
        const int w = Pixels_FromTwips(panel->panelWidth());
        if (x >= end || w <= 0) {
            panel->hide();
        } else {
            panel->setGeometry(x, 0, qMin(w, end - x), height());
            panel->show();
        }
        x += w;
    }
}

QSize CStatusBarPanels::sizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

QSize CStatusBarPanels::minimumSizeHint() const
{
    return {0, 0};
}

void CStatusBarPanels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}
