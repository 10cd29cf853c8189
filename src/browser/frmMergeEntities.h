#pragma once

#include "ui/CFormBase.h"

#include <QList>
#include <QString>

class CFormSupport;
class QLabel;
class QPushButton;
class QRadioButton;

// The small modal question "which of these two items does the other merge
// into?": two option buttons, one per item, with an arrow between them that
// points at the chosen one. It only asks; the caller merges.
//
// The caller creates it, calls InitializeForm, shows it modally, reads
// mboolExitTypeCancel and, when that is False, intSelectedEntity (1 the
// first item, 2 the second); then it sets mboolPerformTrueUnload and unloads
// it. Merge, Cancel and the close box (or Esc) only hide the dialog. It
// starts cancelled, so that anything but Merge reads as a cancel, also an
// unload by the program's shut-down.
class frmMergeEntities : public CFormBase
{
    Q_OBJECT
    Q_PROPERTY(qint16 intSelectedEntity MEMBER intSelectedEntity)

public:
    explicit frmMergeEntities(QWidget *parent = nullptr);
    ~frmMergeEntities() override;

    // The item chosen: 1 the first, 2 the second.
    qint16 intSelectedEntity = 1;

    // Fills the dialog. A default selection of 0 or 1 selects the first
    // item, any other value the second. Names and mouse-over texts come
    // from add-ons and are shown as plain text.
    void InitializeForm(const QString &sWindowTitle, const QString &sHeader, const QString &sEntityName1,
                        const QString &sEntity1MouseOverText, const QString &sEntityName2,
                        const QString &sEntity2MouseOverText, qint16 intDefaultSelection);

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Controls_ToolTipText_Set() override;

    // Option index 0 chooses the first item (up arrow), 1 the second (down arrow).
    void optEntity_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // F11 centres the dialog on its owner; Esc closes it as the close box
    // does. A handled key comes back as 0.
    void Form_KeyDown(int &keyCode, int shift);

    // Index 0 the first item, 1 the second.
    QList<QRadioButton *> optEntity;
    QLabel *imageMerge = nullptr, *imageDirection = nullptr, *lblHeader = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

private:
    CFormSupport *mCFormSupport = nullptr;
};

// Registers the dialog by name, so that the add-on browser's merge command opens it.
void frmMergeEntities_Register();
