#pragma once

#include <QLabel>

// The place of a picture that is often missing (an add-on's picture): it
// draws its frame only while it shows a picture (or a text), so that a place
// without one is left blank instead of showing an empty frame. It still
// takes clicks while blank (its menu offers to set a picture).
class PictureLabel : public QLabel
{
public:
    explicit PictureLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
