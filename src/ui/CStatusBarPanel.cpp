#include "ui/CStatusBarPanel.h"

#include "common/modTwips.h"
#include "ui/modTextFit.h"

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
    contentChanged();
}

void CStatusBarPanel::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    contentChanged();
}

bool CStatusBarPanel::isBlank() const
{
    return m_text.isEmpty() && m_picture.isNull();
}

int CStatusBarPanel::contentWidth() const
{
    // The frame and margins of paintEvent, the picture, then the text.
    int width = 8;
    if (!m_picture.isNull())
        width += m_picture.deviceIndependentSize().toSize().width();
    if (!m_text.isEmpty())
        width += fontMetrics().horizontalAdvance(m_text);
    return width;
}

void CStatusBarPanel::contentChanged()
{
    // A panel's room depends on what it and its neighbours show.
    if (auto *strip = qobject_cast<CStatusBarPanels *>(parentWidget()))
        strip->arrange();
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

    const QRect inside = rect().adjusted(2, 2, -2, -2);
    painter.setClipRect(inside);
    if (!m_picture.isNull()) {
        const QSize size = m_picture.deviceIndependentSize().toSize();
        painter.drawPixmap(inside.left(), inside.top() + (inside.height() - size.height()) / 2, m_picture);
    }
    const QRect textArea = textRect();
    if (m_text.isEmpty() || textArea.width() <= 0)
        return;
    const Qt::Alignment horizontal = m_alignment == 1 ? Qt::AlignHCenter : m_alignment == 2 ? Qt::AlignRight
                                                                                             : Qt::AlignLeft;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textArea, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), shownText());
}

QRect CStatusBarPanel::textRect() const
{
    QRect inside = rect().adjusted(2, 2, -2, -2);
    if (!m_picture.isNull())
        inside.setLeft(inside.left() + m_picture.deviceIndependentSize().toSize().width());
    return inside.adjusted(2, 0, -2, 0);
}

QString CStatusBarPanel::shownText() const
{
    const int room = textRect().width();
    if (m_text.isEmpty() || room <= 0)
        return QString();
    return Text_MessageEllipsis(fontMetrics(), m_text, room);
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
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        CStatusBarPanel *panel = m_panels.at(i);
        int w = Pixels_FromTwips(panel->panelWidth());
        // A text longer than its panel runs on over the blank panels after
        // it, which give up their place while they have nothing to show.
        qsizetype next = i + 1;
        while (w > 0 && !panel->isBlank() && panel->contentWidth() > w && next < m_panels.size() &&
               m_panels.at(next)->isBlank()) {
            m_panels.at(next)->hide();
            w += Pixels_FromTwips(m_panels.at(next)->panelWidth());
            ++next;
        }
        if (x >= end || w <= 0) {
            panel->hide();
        } else {
            panel->setGeometry(x, 0, qMin(w, end - x), height());
            panel->show();
        }
        x += w;
        i = next - 1;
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
