#include "ui/modStatusBar.h"

#include "common/TarvoError.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modFormsByName.h"
#include "ui/modTextFit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QStatusBar>
#include <QTextDocument>

namespace {

constexpr int StatusBarHeightTwips = 390;
// The room QStatusBar leaves around the message it draws (6 pixels at its
// left, 12 at its right).
constexpr int StatusBarMessageMargins = 18;

const char *StyleProperty = "tarvoStatusBarStyle";
const char *SimpleTextProperty = "tarvoStatusBarSimpleText";
const char *PlainToolTipProperty = "tarvoPlainToolTip";
const char *SimpleTextFittedProperty = "tarvoSimpleTextFitted";

// Gives a run that sets a text per file, without going back to the event loop,
// a bar that follows it: painted at once when the last paint of its own is
// older than this, else by the next paint, which shows the latest text.
constexpr qint64 StatusBarPaintIntervalMs = 40;

// When each bar was last painted by StatusBar_PaintSoon; a bar leaves it when
// it goes. (Kept here rather than as a property of the bar: a run reads it for
// every file, and a property is found by its name among the bar's.)
QHash<const QStatusBar *, qint64> &lastPaints()
{
    static QHash<const QStatusBar *, qint64> paints;
    return paints;
}

void StatusBar_PaintSoon(QStatusBar *bar)
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    const qint64 now = clock.elapsed();
    QHash<const QStatusBar *, qint64> &paints = lastPaints();
    const auto last = paints.constFind(bar);
    if (last != paints.constEnd() && now - last.value() < StatusBarPaintIntervalMs) {
        bar->update();
        return;
    }
    if (last == paints.constEnd())
        QObject::connect(bar, &QObject::destroyed, [bar] { lastPaints().remove(bar); });
    bar->repaint();
    paints.insert(bar, now);
}

CStatusBarPanels *strip(const QStatusBar *bar)
{
    return bar ? bar->findChild<CStatusBarPanels *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void showSimpleText(QStatusBar *bar);

// Fits a bar's simple text again when the bar's width changes.
class SimpleTextFitter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto *bar = qobject_cast<QStatusBar *>(watched))
                showSimpleText(bar);
        return false;
    }
};

// The simple text shows only in simple style, in place of the panels; one
// wider than the bar ends with an ellipsis and is whole in the tool tip.
void showSimpleText(QStatusBar *bar)
{
    if (StatusBar_Style(bar) != 1) {
        bar->clearMessage();
        return;
    }
    if (!bar->property(SimpleTextFittedProperty).toBool()) {
        bar->setProperty(SimpleTextFittedProperty, true);
        bar->installEventFilter(new SimpleTextFitter(bar));
    }
    const QString text = StatusBar_SimpleText(bar);
    // QStatusBar draws its message from 6 pixels in to 12 before its right
    // edge; a bar not yet laid out shows the whole text until it has its width.
    const int room = bar->width() - StatusBarMessageMargins;
    const QString shown = room > 0 ? Text_MessageEllipsis(bar->fontMetrics(), text, room) : text;
    if (bar->currentMessage() != shown)
        bar->showMessage(shown);
    Widget_ToolTip_SetPlain(bar, shown == text ? QString() : text);
}

} // namespace

QList<CStatusBarPanel *> StatusBar_Panels(const QStatusBar *bar)
{
    CStatusBarPanels *panels = strip(bar);
    return panels ? panels->panels() : QList<CStatusBarPanel *>();
}

CStatusBarPanel *StatusBar_Panel(const QStatusBar *bar, const QString &key)
{
    for (CStatusBarPanel *panel : StatusBar_Panels(bar))
        if (panel->key().compare(key, Qt::CaseInsensitive) == 0)
            return panel;
    return nullptr;
}

CStatusBarPanel *StatusBar_Panel_Add(QStatusBar *bar, const QString &key, int widthTwips)
{
    if (!bar)
        return nullptr;
    CStatusBarPanels *panels = strip(bar);
    if (!panels) {
        panels = new CStatusBarPanels(bar);
        bar->addWidget(panels, 1);
    }
    return panels->add(key, widthTwips);
}

int StatusBar_Style(const QStatusBar *bar)
{
    return bar ? bar->property(StyleProperty).toInt() : 0;
}

void StatusBar_Style_Set(QStatusBar *bar, int style)
{
    if (!bar)
        return;
    bar->setProperty(StyleProperty, style == 1 ? 1 : 0);
    showSimpleText(bar);
}

QString StatusBar_SimpleText(const QStatusBar *bar)
{
    return bar ? bar->property(SimpleTextProperty).toString() : QString();
}

void StatusBar_SimpleText_Set(QStatusBar *bar, const QString &text)
{
    if (!bar)
        return;
    bar->setProperty(SimpleTextProperty, text);
    showSimpleText(bar);
}

void StatusBar_Panels_Setup(QStatusBar *bar)
{
    if (!bar)
        return;
    StatusBar_Style_Set(bar, 0);
    if (CStatusBarPanels *panels = strip(bar))
        panels->removeAll();
    const int half = Twips_FromPixels(bar->width()) / 2;
    StatusBar_Panel_Add(bar, QStringLiteral("Primary"), half);
    StatusBar_Panel_Add(bar, QStringLiteral("Secondary"), half);
    bar->setFixedHeight(Pixels_FromTwips(StatusBarHeightTwips));
}

void StatusBar_PanelWidths_Fit(QStatusBar *bar, bool firstOnly)
{
    if (!bar || !bar->parentWidget())
        return;
    const QList<CStatusBarPanel *> panels = StatusBar_Panels(bar);
    if (panels.isEmpty())
        return;
    const int parentWidth = Twips_FromPixels(bar->parentWidget()->width());
    if (firstOnly) {
        panels.first()->setPanelWidth(parentWidth);
        return;
    }
    const qint32 share = Number_ToLong(double(parentWidth) / double(panels.size()));
    for (CStatusBarPanel *panel : panels)
        panel->setPanelWidth(share);
}

void StatusBar_PanelText_Set(const QString &text, QStatusBar *bar, const QString &key)
{
    if (!Control_Exists(bar))
        return;
    if (bar->parentWidget())
        bar->setVisible(true);
    const QList<CStatusBarPanel *> panels = StatusBar_Panels(bar);
    if (panels.size() <= 1) {
        StatusBar_SimpleText_Set(bar, text);
        if (panels.size() == 1 && StatusBar_Style(bar) == 0)
            panels.first()->setText(text);
        else if (panels.isEmpty())
            bar->showMessage(text); // a bar without panels: its message line
        if (StatusBar_Style(bar) != 1 || panels.isEmpty())
            bar->setToolTip(QString());
    } else {
        CStatusBarPanel *panel = StatusBar_Panel(bar, key);
        if (!panel)
            throw TarvoError(35601, QStringLiteral("Element not found"));
        if (!panel->picture().isNull())
            panel->setPicture(QPixmap());
        panel->setText(text);
        if (key == QLatin1String("Primary"))
            Widget_ToolTip_SetPlain(bar, text);
    }
    StatusBar_PaintSoon(bar);
}

void StatusBar_SelectionCanceled_Show(QStatusBar *bar)
{
    StatusBar_PanelText_Set(QStringLiteral("Selection canceled."), bar, QStringLiteral("Primary"));
}

void statusbarForm_DriveAttributes_Show(const QString &totalText, const QString &freeText, QStatusBar *bar)
{
    if (!Value_HasContent(totalText) || !Value_HasContent(freeText))
        return;
    StatusBar_PanelText_Set(QStringLiteral("Drive totals:  ") + totalText + QStringLiteral(", ") + freeText +
                                QStringLiteral(" free"),
                            bar, QStringLiteral("Secondary"));
}

QString ToolTip_PlainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void Widget_ToolTip_SetPlain(QWidget *widget, const QString &text)
{
    if (!widget)
        return;
    const QString shown = ToolTip_PlainText(text);
    widget->setToolTip(shown);
    // The plain text is kept for a tooltip shown escaped; any other tooltip is
    // its own plain text (see Widget_ToolTip_Plain), so a kept text of an
    // earlier one is never taken for it.
    if (shown != text)
        widget->setProperty(PlainToolTipProperty, text);
}

QString Widget_ToolTip_Plain(const QWidget *widget)
{
    if (!widget)
        return QString();
    const QString shown = widget->toolTip();
    const QVariant plain = widget->property(PlainToolTipProperty);
    if (plain.isValid() && shown != plain.toString() &&
        shown == ToolTip_PlainText(plain.toString()))
        return plain.toString();
    return shown;
}

QStatusBar *ControlStatusBar_Get()
{
    QWidget *main = MainWindow_Get();
    return main ? main->findChild<QStatusBar *>(QStringLiteral("ControlStatusBar")) : nullptr;
}
