#include "ui/CProgressBarEx.h"

#include "common/TarvoError.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "ui/CStatusBarPanel.h"
#include "ui/PictureBox.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QPalette>
#include <QStatusBar>

namespace {

constexpr int Margin = 2;
constexpr int Gap = 3;
// Screen pixels the surface keeps clear of the panel's and the bar's edges.
constexpr int HostAllowance = 4;
// A drawing is painted at once when the last one painted so is older than
// this (the status bar's texts keep the same pace); one drawn sooner is
// painted by the next turn of the event loop or with the next drawing
// painted at once, whichever comes first.
constexpr qint64 PaintAtOnceIntervalMs = 40;

int rounded(double value)
{
    return int(Number_RoundHalfEven(value));
}

// The progress-run routines on a given bar (common/modStatus.h).
class BarDriver : public IProgressBarExDriver
{
public:
    void start(CProgressBarEx *bar, qint64 minimum, qint64 maximum, const QString &ownerKey,
               const QString &text) override
    {
        if (!bar->Run().start(minimum, maximum, ownerKey))
            return;
        bar->sProgressBarText = text;
        bar->RunShown(true);
        StatusBar_PanelWidths_Fit(bar->Host(), false);
        bar->Resize();
        bar->ResizeEx();
        bar->Refresh();
    }

    void value(CProgressBarEx *bar, qint64 value, const QString &ownerKey) override
    {
        if (bar->Run().setValue(value, ownerKey))
            bar->Refresh();
    }

    void stop(CProgressBarEx *bar, bool restoreFirstPanel, const QString &ownerKey, bool clearPanelTexts) override
    {
        if (!bar->Run().stop(ownerKey))
            return;
        bar->RunShown(false);
        bar->Refresh();
        if (restoreFirstPanel)
            StatusBar_PanelWidths_Fit(bar->Host(), true);
        if (clearPanelTexts)
            for (CStatusBarPanel *panel : StatusBar_Panels(bar->Host()))
                panel->setText(QString());
    }
};

BarDriver gDriver;

} // namespace

CProgressBarEx::CProgressBarEx()
    : m_foreColor(QApplication::palette().color(QPalette::Highlight))
    , m_backColor(QApplication::palette().color(QPalette::Button))
{
    ProgressBarExDriver_Install(&gDriver);
}

void CProgressBarEx::Client(QWidget *control)
{
    auto *box = qobject_cast<PictureBox *>(control);
    if (!box)
        throw TarvoError(13, QStringLiteral("Client property must be of type PictureBox."));
    m_client = box;
    box->setForeColor(m_foreColor);
    box->setBackColor(m_backColor);
    box->hide();
    ResizeEx();
}

void CProgressBarEx::Host(QWidget *control)
{
    auto *bar = qobject_cast<QStatusBar *>(control);
    if (!bar)
        throw TarvoError(13, QStringLiteral("Host property must be of type StatusBar."));
    m_host = bar;
    if (m_client)
        ResizeEx();
}

void CProgressBarEx::Value(qint64 value)
{
    m_run.setBarValue(value);
    Refresh();
}

void CProgressBarEx::Min(qint64 value)
{
    m_run.setBarMinimum(value);
    Refresh();
}

void CProgressBarEx::Max(qint64 value)
{
    m_run.setBarMaximum(value);
    Refresh();
}

void CProgressBarEx::ForeColor(const QColor &color)
{
    m_foreColor = color;
    if (m_client) {
        m_client->setForeColor(color);
        Refresh();
    }
}

void CProgressBarEx::BackColor(const QColor &color)
{
    m_backColor = color;
    if (m_client) {
        m_client->setBackColor(color);
        Refresh();
    }
}

void CProgressBarEx::Refresh(bool clear)
{
    if (!m_client)
        return;
    if (clear) {
        m_client->clear();
        m_lit = -1; // the cleared surface holds no block: draw them all
    }
    draw();
}

void CProgressBarEx::Resize()
{
    layout();
    Refresh(true);
}

void CProgressBarEx::ResizeEx()
{
    if (m_inResizeEx || !m_client)
        return;
    if (m_host && !m_panelKey.isEmpty()) {
        if (CStatusBarPanel *panel = StatusBar_Panel(m_host, m_panelKey)) {
            const int panelPixels = Pixels_FromTwips(panel->panelWidth());
            m_client->resize(qMax(0, panelPixels - HostAllowance), qMax(0, m_host->height() - HostAllowance));
        }
    }
    layout();
    if (m_blockHeight >= 1) {
        const int inner = m_client->innerWidth();
        const int step = Gap + m_blockWidth;
        int needed = step * m_blocks + Gap;
        const int over = needed - inner;
        const int spare = inner - (step * m_blocks - m_blockWidth);
        if (spare <= over) {
            --m_blocks;
            needed = step * m_blocks + Gap;
        }
        m_inResizeEx = true;
        m_client->resize(needed + (m_client->width() - m_client->innerWidth()), m_client->height());
        m_inResizeEx = false;
    }
    Refresh(true);
}

// Blocks two thirds as wide as they are high, three pixels apart, two
// pixels in from the edges. A surface too low for a block gets none.
void CProgressBarEx::layout()
{
    if (!m_client)
        return;
    m_blockHeight = rounded(m_client->innerHeight() - 2.0 * Margin);
    if (m_blockHeight < 1) {
        m_blockWidth = 0;
        m_blocks = 0;
        return;
    }
    m_blockWidth = rounded(2.0 / 3.0 * m_blockHeight);
    m_blocks = m_client->innerWidth() / (Gap + m_blockWidth) + 1;
}

void CProgressBarEx::draw()
{
    if (!m_client || m_blockHeight < 1)
        return;
    const double span = double(m_run.maximum() - m_run.minimum());
    const int lit = rounded(double(m_run.value() - m_run.minimum()) / span * m_blocks);
    if (lit == m_lit)
        return;
    // Only the blocks whose state changed are filled again, unless the
    // surface was cleared, resized or the colours changed since it was drawn.
    const QSize surface = m_client->image().size();
    int first = 0;
    int last = m_blocks;
    if (m_lit >= 0 && m_drawnFore == m_foreColor && m_drawnBack == m_backColor && m_drawnSize == surface) {
        first = qBound(0, qMin(m_lit, lit), m_blocks);
        last = qBound(0, qMax(m_lit, lit), m_blocks);
    }
    m_lit = lit;
    m_drawnFore = m_foreColor;
    m_drawnBack = m_backColor;
    m_drawnSize = surface;
    int x = Margin + first * (m_blockWidth + Gap);
    for (int block = first; block < last; ++block) {
        m_client->fillBox(x, Margin, x + m_blockWidth, Margin + m_blockHeight - 1,
                          block < lit ? m_foreColor : m_backColor);
        x += m_blockWidth + Gap;
    }
    if (!m_host || m_panelKey.isEmpty())
        return;
    CStatusBarPanel *panel = StatusBar_Panel(m_host, m_panelKey);
    if (!panel)
        return;
    // A bar at rest shows nothing: its panel is free for the text beside it.
    if (!m_runShown) {
        if (!panel->picture().isNull())
            panel->setPicture(QPixmap());
        return;
    }
    if (sProgressBarText.isEmpty()) {
        panel->setText(QString());
    } else {
        const QList<CStatusBarPanel *> panels = StatusBar_Panels(m_host);
        if (panels.size() >= 2) {
            panels.at(1)->setAlignment(1);
            panels.at(1)->setText(QStringLiteral("Click here to abort.") + QString(50, QLatin1Char(' ')));
        }
    }
    panel->setPicture(QPixmap::fromImage(m_client->image()));
    // Shown at once, at the pace above, as a long run seldom lets the event
    // loop turn: painting the panel also paints whatever else of the window
    // waits to be painted (the other panels' new texts), without painting the
    // rest of the bar again. A hidden panel paints nothing (a bar showing its
    // simple text hides its panels; a panel pushed past the bar's end by a
    // narrower window is hidden): the bar itself is painted then.
    QWidget *painted = panel->isVisible() ? static_cast<QWidget *>(panel) : m_host.data();
    if (m_paintedAtOnce.isValid() && m_paintedAtOnce.elapsed() < PaintAtOnceIntervalMs) {
        painted->update();
        return;
    }
    painted->repaint();
    m_paintedAtOnce.start();
}

void ProgressBarEx_Create(std::unique_ptr<CProgressBarEx> &bar, QWidget *pictureBox, QWidget *statusBar)
{
    if (bar && !bar->sDominatedBy().isEmpty())
        return;
    if (bar)
        *bar = CProgressBarEx();
    else
        bar = std::make_unique<CProgressBarEx>();
    bar->Client(pictureBox);
    bar->Host(statusBar);
    bar->PanelKey(QStringLiteral("Secondary"));
}
