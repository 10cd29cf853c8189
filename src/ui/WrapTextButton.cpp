/*
 * Draws a check box or radio button in two parts: the style paints the bare indicator, then the
 * caption is painted as word-wrapped text beside it. The size methods and the painting share
 * captionLeft, lineHeight and captionFlags, so the height reported for a width matches what is
 * painted; a metric changed in one place must hold for both.
 */
#include "ui/WrapTextButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <type_traits>

namespace
{

template <class Base>
constexpr bool wrapButton_IsRadio()
{
    return std::is_base_of_v<QRadioButton, Base>;
}

} // namespace

template <class Base>
WrapTextButton<Base>::WrapTextButton(const QString &text, QWidget *parent) : Base(text, parent)
{
    // Marks the policy as well, so that layouts ask for the height that goes with the width they
    // assign.
    QSizePolicy policy = this->sizePolicy();
    policy.setHeightForWidth(true);
    this->setSizePolicy(policy);
}

template <class Base>
int WrapTextButton<Base>::captionLeft() const
{
    const QStyle *style = this->style();
    if constexpr (wrapButton_IsRadio<Base>())
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    else
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

template <class Base>
int WrapTextButton<Base>::lineHeight() const
{
    const QStyle *style = this->style();
    const int indicator = wrapButton_IsRadio<Base>()
                              ? style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this)
                              : style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    // With a 13 pixel indicator and a 16 pixel font this gives 18: the taller of the two and a
    // pixel above and below.
    return qMax(indicator, this->fontMetrics().height()) + 2;
}

template <class Base>
int WrapTextButton<Base>::captionFlags() const
{
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

template <class Base>
int WrapTextButton<Base>::heightForWidth(int width) const
{
    const int textWidth = qMax(1, width - captionLeft() - 2);
    // The rectangle is far taller than a caption needs, so width alone decides the wrapping. With
    // a 16 pixel font and an 18 pixel line, three lines measure 48 and give 18 + 32 = 50.
    const QRect text = this->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), captionFlags(), this->text());
    // The first line sits beside the indicator; further lines add their text height.
    return lineHeight() + qMax(0, text.height() - this->fontMetrics().height());
}

template <class Base>
QSize WrapTextButton<Base>::sizeHint() const
{
    // The 4 spare pixels exceed the 2 that heightForWidth and paintEvent subtract, so a caption
    // fits on one line at its hinted width.
    const int width = captionLeft() + this->fontMetrics().horizontalAdvance(this->text()) + 4;
    return QSize(width, lineHeight());
}

template <class Base>
QSize WrapTextButton<Base>::minimumSizeHint() const
{
    return QSize(captionLeft() + this->fontMetrics().averageCharWidth() * 8, lineHeight());
}

template <class Base>
void WrapTextButton<Base>::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const QString caption = option.text;
    // The caption is set aside first; with the text emptied the style draws the indicator alone
    // and no unwrapped copy of the caption.
    option.text.clear();
    // The indicator beside the first line.
    option.rect.setHeight(lineHeight());
    painter.drawControl(wrapButton_IsRadio<Base>() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);

    const int left = captionLeft();
    // Centres the first line on the indicator: a line height of 24 and a 16 pixel font start the
    // text at 1 + 6 / 2 = 4.
    const QRect text(left, 1 + (lineHeight() - 2 - this->fontMetrics().height()) / 2, this->width() - left - 2,
                     this->height());
    painter.drawItemText(text, captionFlags(), option.palette, this->isEnabled(), caption, QPalette::WindowText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = this->fontMetrics().boundingRect(text, captionFlags(), caption).adjusted(-1, 0, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The header declares these two instantiations extern, so the member definitions above are
// compiled here; another base class needs its own line in both places.
template class WrapTextButton<QCheckBox>;
template class WrapTextButton<QRadioButton>;
