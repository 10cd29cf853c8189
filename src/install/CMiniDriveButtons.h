#pragma once

#include <QList>
#include <QString>

#include <functional>

class QPushButton;

// The row of small drive buttons above the folder tree of the file windows:
// one per drive ("c:", "d:", ...), copies of the window's design button
// (element 0 of the control array), laid out in a row or a column. Sizes are
// in twips as the window layouts measure them.
class CMiniDriveButtons
{
public:
    // The window's control array: element 0 is the design button; the
    // others are made and removed here. Not owned.
    QList<QPushButton *> *varCommandButtons = nullptr;
    qint32 lngMiniButtonOrientation = 1; // 0 a column, else a row
    qint32 lngMiniButtonSeparation = 50; // twips between buttons
    bool boolShowToolTipText = false;
    // Connected to the clicks of the buttons made here (element 0 is the
    // window's own); receives the element's index.
    std::function<void(int index)> onClick;

    // Writing n > 0 gives buttons for at most n drives (read back: n - 1, the
    // highest index); 0 or less gives none (read back: -1).
    void intMaxDrives(qint16 count) { m_highestIndex = count > 0 ? qint16(count - 1) : qint16(-1); }
    qint16 intMaxDrives() const { return m_highestIndex; }
    qint16 intMiniButtonsCreated() const { return m_created; }

    // Rebuilds the row: removes the made buttons, gives one button per drive
    // up to intMaxDrives (captions "c:", tooltips "Select drive c:"), hides
    // element 0 when there is none, and places them.
    void MiniDriveButtons_Add();
    // Removes every element but 0; True when done.
    bool MiniDriveButtons_Clear();
    // Places elements 1 onward after element 0.
    void MiniDriveButtons_Resize();

private:
    void show(int index, const QString &caption, const QString &toolTip);

    qint16 m_highestIndex = 26;
    qint16 m_created = 0;
};

// The window's layout rebuilds its row with this: a row 77 twips apart, as
// many buttons as fit the width (twips; n = width / (button width + 77),
// rounded half to even, 1 when negative), tooltips on.
void MiniDriveButtons_Create(QList<QPushButton *> &buttons, qint32 availableWidth,
                             const std::function<void(int index)> &onClick = {});

// The drive a button stands for ("C:\"), "" for a button without a drive.
QString MiniDriveButton_Drive_Get(const QPushButton *button);
