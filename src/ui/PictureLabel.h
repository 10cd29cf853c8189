#pragma once

#include <QLabel>

// The place of a picture that is often missing (an add-on's picture): it
// draws its frame only while it shows a picture (or a text), so that a place
// without one is left blank instead of showing an empty frame. It still
// takes clicks while blank (its menu offers to set a picture). A blank text,
// when given, is shown greyed in its frame while it has no picture, so that
// a large empty place says why it is empty; a disabled place (no item to
// give a picture to) shows no text.
class PictureLabel : public QLabel
{
public:
    explicit PictureLabel(QWidget *parent = nullptr);

    QString blankText() const { return m_blankText; }
    void setBlankText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_blankText;
};

// The blank text of a place whose menu gives it a picture: "No picture", or
// "No panel picture" for a window with places of several kinds.
QString PictureLabel_ChooseText(const QString &kind = QString());
