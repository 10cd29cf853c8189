#pragma once

#include "ui/CFormBase.h"

class QLabel;

// What the splash and About windows share: the program's picture on top and,
// below it, the version, web-site and e-mail labels, each copied to the
// clipboard by a click.
class CAboutSplashFrame : public CFormBase
{
    Q_OBJECT
public:
    explicit CAboutSplashFrame(const QString &formName);

    QLabel *lblVersion = nullptr;
    QLabel *lblWWWSite = nullptr;
    QLabel *lblEmail = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Sizes the window to the picture, with the label area below it when
    // withLabels; the area's right 110 pixels are left for a button.
    void frame_Layout(bool withLabels);
};
