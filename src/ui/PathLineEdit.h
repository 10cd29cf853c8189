#pragma once

#include <QLineEdit>

// A text box for a path that a picker fills. While it is read-only and has
// no focus, a path wider than the box is drawn shortened at a backslash, its
// last folders whole (Text_PathEllipsis). Only the drawing is shortened:
// text() stays the whole path, and an editable or focused box shows it all.
class PathLineEdit : public QLineEdit
{
    Q_OBJECT
  public:
    explicit PathLineEdit(QWidget *parent = nullptr);

    // The text as the box draws it in its present width.
    QString ShownText() const;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // Where the box draws its text.
    QRect textArea() const;
};
