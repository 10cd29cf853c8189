#pragma once

#include "common/modStatus.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QSize>
#include <QStatusBar>
#include <QString>

#include <memory>

#include "ui/PictureBox.h"
class QWidget;

// A progress bar shown as a row of solid blocks in one panel of a window's
// status bar. It draws on a hidden PictureBox (its Client) and hands the
// finished image to the panel PanelKey of its Host as the panel's picture.
// The main window owns the shared bar; windows with a status bar of their
// own make theirs. Long work drives a bar only through the progress-run
// routines (ProgressBarEx_Start, _Value_Set, _Stop of common/modStatus.h),
// which add an owner key on top of the bar.
class CProgressBarEx
{
public:
    CProgressBarEx();

    // Owner key of the current progress run; empty while the bar is free.
    QString sDominatedBy() const { return m_run.owner(); }
    // Text of the current run; when not empty the Host's second panel invites
    // the user to click to abort.
    QString sProgressBarText;

    // The drawing surface: must be a PictureBox, else error 13 and nothing
    // changes. It takes the bar's colours and is hidden.
    void Client(QWidget *control);
    PictureBox *Client() const { return m_client; }
    // The status bar that shows the bar: must be a QStatusBar, else error 13.
    void Host(QWidget *control);
    QStatusBar *Host() const { return m_host; }
    void PanelKey(const QString &key) { m_panelKey = key; }
    QString PanelKey() const { return m_panelKey; }

    // Value is kept within Min..Max; a Min not below Max and a Max not above
    // Min are ignored. Each change redraws when the lit count changes.
    void Value(qint64 value);
    qint64 Value() const { return m_run.value(); }
    void Min(qint64 value);
    qint64 Min() const { return m_run.minimum(); }
    void Max(qint64 value);
    qint64 Max() const { return m_run.maximum(); }
    void ForeColor(const QColor &color);
    QColor ForeColor() const { return m_foreColor; }
    void BackColor(const QColor &color);
    QColor BackColor() const { return m_backColor; }

    // Draws the bar; clear first clears the surface (and so redraws every block).
    void Refresh(bool clear = false);
    // Lays the blocks out on the surface as it is, and redraws.
    void Resize();
    // Fits the surface to the Host panel and to a whole number of blocks, and redraws.
    void ResizeEx();

    // The owner and range state that the progress-run routines apply.
    ProgressRun &Run() { return m_run; }
    // From a run's start to its stop the Host panel shows the bar; at rest
    // the panel shows nothing of it.
    void RunShown(bool shown) { m_runShown = shown; }
    bool RunShown() const { return m_runShown; }

    // The layout, in pixels.
    int BlockCount() const { return m_blocks; }
    int BlockWidth() const { return m_blockWidth; }
    int BlockHeight() const { return m_blockHeight; }
    int LitCount() const { return qMax(0, m_lit); }

private:
    void layout();
    void draw();

    ProgressRun m_run;
    QPointer<PictureBox> m_client;
    QPointer<QStatusBar> m_host;
    QString m_panelKey;
    QColor m_foreColor;
    QColor m_backColor;

    int m_blockWidth = 0;
    int m_blockHeight = 0;
    int m_blocks = 0;
    int m_lit = 0;
    bool m_runShown = false;
    // The colours and surface size the blocks were last drawn with.
    QColor m_drawnFore;
    QColor m_drawnBack;
    QSize m_drawnSize;
    bool m_inResizeEx = false;
    // When a drawing was last painted at once (see draw()).
    QElapsedTimer m_paintedAtOnce;
};

// Makes a bar in the variable on the picture box and the status bar, on the
// panel "Secondary", unless the bar there is owned by a run. A free bar is
// made new in place, so that pointers to it that others keep stay good.
void ProgressBarEx_Create(std::unique_ptr<CProgressBarEx> &bar, QWidget *pictureBox, QWidget *statusBar);
