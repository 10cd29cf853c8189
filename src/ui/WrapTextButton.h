#pragma once

#include <QCheckBox>
#include <QRadioButton>

// A check box or option button whose caption wraps onto further lines when
// it is wider than the control, as long captions of option windows need; the
// indicator stays beside the first line and a click anywhere on the caption
// counts. Everything else is the base control's (text(), checked state,
// signals), so code and tests treat it as a plain QCheckBox or QRadioButton.
template <class Base>
class WrapTextButton : public Base
{
public:
    explicit WrapTextButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    // The height the caption needs when the control is this wide.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }

private:
    // The indicator's width and the gap before the caption.
    int captionLeft() const;
    int lineHeight() const;
    int captionFlags() const;
};

using WrapCheckBox = WrapTextButton<QCheckBox>;
using WrapRadioButton = WrapTextButton<QRadioButton>;

extern template class WrapTextButton<QCheckBox>;
extern template class WrapTextButton<QRadioButton>;
