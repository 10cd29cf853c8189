#pragma once

#include <QLabel>

// A value label for a path or a name that may be wider than the label: it
// draws the text shortened with an ellipsis (a path at a backslash, so that
// its last folders stay whole, Text_PathEllipsis; other text at its end), and
// shows the whole text as its tooltip while shortened and "Active Tooltips"
// is on. Only the drawing
// is shortened: text() stays the whole text, so code that writes and reads
// the label (setText) needs nothing else, and a label made wider shows more.
class PathLabel : public QLabel
{
  public:
    explicit PathLabel(QWidget *parent = nullptr);

    // The text as the label draws it in its present width.
    QString ShownText() const;
    // The label can be made as narrow as its layout needs.
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

// A plain-text PathLabel with the object name.
PathLabel *PathLabel_Create(QWidget *parent, const char *name, const QString &text = QString());
