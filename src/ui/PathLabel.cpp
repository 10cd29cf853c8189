#include "ui/PathLabel.h"

#include "startup/modSettingsLoadSave.h"
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

PathLabel::PathLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString PathLabel::ShownText() const
{
    const QString whole = text();
    const int width = contentsRect().width();
    // A path keeps its last folders (the aircraft's and the entry's own);
    // other text is cut at its end.
    return Text_PathEllipsis(fontMetrics(), whole, width);
}

QSize PathLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void PathLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    // No mnemonic flag: an "&" in a name is drawn as it is.
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}

bool PathLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (ActiveTooltips && ShownText() != text())
            Widget_ToolTip_SetPlain(this, text());
        else
            setToolTip(QString());
    }
    return QLabel::event(event);
}

PathLabel *PathLabel_Create(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new PathLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    return label;
}
