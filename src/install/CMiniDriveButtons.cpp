/*
 * Keeps one button per drive in the window's own array, growing and shrinking it around element 0,
 * which stays because it is the pattern for the copies. MiniDriveButtons_Create sets up a
 * short-lived CMiniDriveButtons, works out how many buttons fit and calls MiniDriveButtons_Add,
 * which clears the old copies, fills in the captions and then places the row. The caption doubles
 * as the record of a button's drive: MiniDriveButton_Drive_Get turns it back into a path.
 */
#include "install/CMiniDriveButtons.h"

#include "common/modTwips.h"
#include "common/modFiles.h"
#include "common/modValues.h"

#include <QPushButton>

namespace {

int toPixels(qint64 twips)
{
    return Number_ToLong(double(twips) / TwipsPerPixel);
}

} // namespace

bool CMiniDriveButtons::MiniDriveButtons_Clear()
{
    if (!varCommandButtons)
        return false;
    while (varCommandButtons->size() > 1) {
        // The button leaves the array before its delayed deletion, so the array holds no pointer
        // to a dying button.
        QPushButton *button = varCommandButtons->takeLast();
        if (button) {
            // A button may be clearing its own row from its click: delete later.
            button->hide();
            button->deleteLater();
        }
    }
    return true;
}

void CMiniDriveButtons::show(int index, const QString &caption, const QString &toolTip)
{
    QList<QPushButton *> &buttons = *varCommandButtons;
    QPushButton *first = buttons.at(0);
    QPushButton *button = first;
    // Index 0 reuses the design button; a higher index makes a copy and appends it, so calls must
    // come in ascending order for index and array position to agree.
    if (index != 0) {
        button = new QPushButton(first->parentWidget());
        button->setObjectName(first->objectName());
        button->setProperty("index", index);
        button->setFont(first->font());
        button->setFlat(first->isFlat());
        button->setIcon(first->icon());
        button->setIconSize(first->iconSize());
        button->setFocusPolicy(first->focusPolicy());
        button->setGeometry(first->geometry());
        button->setSizePolicy(first->sizePolicy());
        if (onClick) {
            // The handler is copied into the connection because the CMiniDriveButtons that made it
            // may be gone by the time of a click, as after MiniDriveButtons_Create.
            const auto click = onClick;
            QObject::connect(button, &QPushButton::clicked, button, [click, index] { click(index); });
        }
        buttons.append(button);
    }
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setVisible(true);
    ++m_created;
}

void CMiniDriveButtons::MiniDriveButtons_Add()
{
    if (!varCommandButtons || varCommandButtons->isEmpty() || !varCommandButtons->at(0))
        return;
    if (MiniDriveButtons_Clear()) {
        QStringList drives;
        Drives_Get(drives);
        QPushButton *first = varCommandButtons->at(0);
        first->setProperty("index", 0);
        if (drives.isEmpty() || m_highestIndex < 0) {
            // No drive to show: element 0 has nothing to switch to.
            first->setText(QString());
            first->setToolTip(QString());
            first->setVisible(false);
            return;
        }
        for (int i = 0; i < drives.size() && i <= m_highestIndex; ++i) {
            const QString text = drives.at(i).left(2).toLower();
            show(i, text, boolShowToolTipText ? QStringLiteral("Select drive ") + text : QString());
        }
    }
    MiniDriveButtons_Resize();
}

void CMiniDriveButtons::MiniDriveButtons_Resize()
{
    if (!varCommandButtons)
        return;
    const QList<QPushButton *> &buttons = *varCommandButtons;
    // Positions in twips from element 0, then rounded once per button.
    for (qsizetype i = 1; i < buttons.size(); ++i) {
        // The button before has already been moved in this pass, so going upward carries each
        // shift along the row.
        const QPushButton *before = buttons.at(i - 1);
        QPushButton *button = buttons.at(i);
        const qint64 beforeLeft = qint64(before->x()) * TwipsPerPixel;
        const qint64 beforeTop = qint64(before->y()) * TwipsPerPixel;
        if (lngMiniButtonOrientation != 0) {
            const qint64 left = beforeLeft + qint64(before->width()) * TwipsPerPixel + lngMiniButtonSeparation;
            button->move(toPixels(left), before->y());
        } else {
            const qint64 top = beforeTop + qint64(before->height()) * TwipsPerPixel + lngMiniButtonSeparation;
            button->move(before->x(), toPixels(top));
        }
    }
}

void MiniDriveButtons_Create(QList<QPushButton *> &buttons, qint32 availableWidth,
                             const std::function<void(int index)> &onClick)
{
    if (buttons.isEmpty() || !buttons.at(0))
        return;
    CMiniDriveButtons row;
    row.varCommandButtons = &buttons;
    row.lngMiniButtonOrientation = 1;
    row.lngMiniButtonSeparation = 77;
    row.onClick = onClick;
    const double step = double(buttons.at(0)->width()) * TwipsPerPixel + row.lngMiniButtonSeparation;
    // With a button 300 twips wide the step is 377, so a width of 2000 gives 5.3, rounded to 5,
    // and drives 0 to 4 can get a button. A result of 0 stays 0 and hides even element 0.
    qint32 n = Number_ToLong(double(availableWidth) / step);
    if (n < 0)
        n = 1;
    row.intMaxDrives(qint16(qMin<qint32>(n, 32767)));
    row.boolShowToolTipText = true;
    row.MiniDriveButtons_Add();
}

QString MiniDriveButton_Drive_Get(const QPushButton *button)
{
    // isHidden looks at the button's own state, so a button on a tab that is not showing still
    // gives its drive.
    if (!button || button->isHidden())
        return QString();
    const QString text = button->text();
    if (text.size() != 2 || text.at(1) != QLatin1Char(':'))
        return QString();
    return text.toUpper() + QLatin1Char('\\');
}
