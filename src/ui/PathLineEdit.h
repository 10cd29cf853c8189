#pragma once

#include <QLineEdit>

// A text box for a path. While the user is not working in it (it has no
// focus), a path wider than the box is drawn shortened at a backslash, its
// last folders whole (Text_PathEllipsis), with the whole path as its tooltip
// while "Active Tooltips" is on. Only the drawing is shortened: text() stays
// the whole path, and the box the user clicks or tabs into shows it all.
class PathLineEdit : public QLineEdit
{
    Q_OBJECT
  public:
    explicit PathLineEdit(QWidget *parent = nullptr);

    // The text as the box draws it in its present width.
    QString ShownText() const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

  private:
    // Where the box draws its text.
    QRect textArea() const;
};

// A PathLineEdit with the object name.
PathLineEdit *PathLineEdit_Create(QWidget *parent, const char *name);
