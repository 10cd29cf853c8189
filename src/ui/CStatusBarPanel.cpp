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
    m_textWidth = -1;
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
    return width + textWidth();
}

int CStatusBarPanel::textWidth() const
{
    // Measured once per text: a run may set a text for each of thousands of
    // files, and measuring shapes the whole text.
    if (m_textWidth < 0)
        m_textWidth = m_text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(m_text);
    return m_textWidth;
}

bool CStatusBarPanel::contentFits(int width) const
{
    int room = width - 8;
    if (!m_picture.isNull())
        room -= m_picture.deviceIndependentSize().toSize().width();
    return textWidth() <= room;
}

void CStatusBarPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_textWidth = -1;
    QWidget::changeEvent(event);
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
    // The sunken frame's one-pixel edges, filled rather than drawn as lines
    // (the same pixels, at a fraction of the cost: a run repaints the bar
    // while it works).
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), dark);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), dark);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), light);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), light);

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
    // The measured width answers for the common case of a text that fits.
    if (textWidth() <= room)
        return m_text;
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
        while (w > 0 && next < m_panels.size() && m_panels.at(next)->isBlank() && !panel->isBlank() &&
               !panel->contentFits(w)) {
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
