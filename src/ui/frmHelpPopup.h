#pragma once

#include "common/modRunners.h"

#include <QLabel>

// A help text popup: plain text in its own font and colours at a point of
// the screen, closed by a click (inside or outside) or a key. It deletes
// itself when closed.
class frmHelpPopup : public QLabel
{
    Q_OBJECT
public:
    // Text and background colours that are the same would hide the text:
    // the tooltip colours are used instead.
    frmHelpPopup(const HelpPopup &popup, QWidget *owner);

    // Shows the popup with its top left corner at the point, kept on the
    // screen that holds it.
    void showAt(const QPoint &globalPosition);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
