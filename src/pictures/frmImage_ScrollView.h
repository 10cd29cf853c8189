#pragma once

#include "ui/CFormBase.h"

#include <QPixmap>
#include <QString>

class CFormSupport;
class ImageList;
class QLabel;
class QPushButton;
class QScrollArea;

// "View Image": one picture at its natural size in a scrollable area that
// the user pans by dragging, a stretched thumbnail of the whole picture, its
// size in pixels, and Help, Save and OK. The window never changes the
// picture: it shows it, copies it to the clipboard and saves a copy.
// Opened only through Picture_ShowInScrollViewer (see PictureViewer_Window_Install).
class frmImage_ScrollView : public CFormBase
{
    Q_OBJECT

public:
    explicit frmImage_ScrollView(QWidget *parent = nullptr);
    ~frmImage_ScrollView() override;

    // The picture to show; set before Form_PrepareToShow.
    QPixmap stdpicImage;
    // Where the save dialog opens; kept as "Last Folder" of "View Image".
    QString msFolder_SaveAs;

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_Settings_Save() override;

    void cmdHelp_Click();
    void cmdImage_Save_Click();
    void cmdOK_Click();

    // Panning state, read by tests: the picture is wider / taller than the area.
    bool scrollsHorizontally() const { return mboolScroll_Horizontal; }
    bool scrollsVertically() const { return mboolScroll_Vertical; }
    bool isDragging() const { return mboolMouse_Dragging; }

    QScrollArea *SSScrollImage = nullptr;
    QLabel *picImage = nullptr;
    QLabel *imagePreview = nullptr;
    QLabel *lblImageWidthHdr = nullptr;
    QLabel *lblImageHeightHdr = nullptr;
    QLabel *lblImageWidth = nullptr;
    QLabel *lblImageHeight = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdImage_Save = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_ConfigureMouseDragging();
    void picImage_MouseDown(Qt::MouseButton button, const QPointF &twips);
    void picImage_MouseMove(const QPointF &twips);
    void picImage_MouseUp();
    void handPointer_Set(int item);

    CFormSupport *m_support = nullptr;
    ImageList *mimglstCommonImages = nullptr;
    qint32 mlngMouse_LastX = 0;
    qint32 mlngMouse_LastY = 0;
    bool mboolMouse_Dragging = false;
    bool mboolScroll_Vertical = false;
    bool mboolScroll_Horizontal = false;
};

// Makes Picture_ShowInScrollViewer, and File_View of a picture file, open
// this window. The program calls it at start-up.
void PictureViewer_Window_Install();
