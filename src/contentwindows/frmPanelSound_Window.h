#pragma once

#include "contentwindows/CPanelSoundWindowControls.h"
#include "simconfig/IContentSelectDialog.h"
#include "ui/CFormBase.h"

#include <QPointer>

class CFormKeyPreview;
class CFormSupport;
class CPanelSoundPresentationManager;
class ImageList;

// What the four panel and sound windows share: the edit windows "Edit
// Panels" and "Edit Sounds" (children of the main window, several at once)
// and the pickers "Select Panel" and "Select Sound" (modal, kept loaded and
// hidden between choices). The window makes its controls and its presenter,
// hands the presenter every control and from then on leaves each control
// event to it; the window itself handles only its buttons, its keys, its
// activation and its unloading.
class frmPanelSound_Window : public CFormBase
{
    Q_OBJECT
public:
    ~frmPanelSound_Window() override;

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Settings_Save() override;
    // The OK button; in a picker also the list's double-click (by name). An
    // edit window closes; a picker takes the one analysed package as its
    // choice and hides (nothing happens without exactly one).
    Q_INVOKABLE void cmdOK_Click();
    // The picker's Cancel: no choice, hidden.
    void cmdCancel_Click();
    // The window's keys (shift: 1 Shift, 2 Ctrl, 4 Alt); a handled key comes back as 0.
    void Form_KeyDown(int &keyCode, int shift);

    bool IsSound() const { return m_sound; }
    bool IsPicker() const { return m_picker; }
    CPanelSoundPresentationManager *Presenter() const { return m_presenter; }
    CFormSupport *FormSupport() const { return m_formSupport; }

    // The controls, each also a child named as the window's control.
    CPanelSoundWindowControls controls;

protected:
    frmPanelSound_Window(const QString &formName, bool sound, bool picker, QWidget *parent);

    void Form_Activate() override;
    // Levels 10, 20 and the window's own (30 panels, 40 sounds) rebuild the list.
    void Form_ChangeLevel_Act() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_ImageList_Build();
    void Controls_Connect();
    void Report_Wire(class CListManagerFrame &list, class ListView *view);

    const bool m_sound;
    const bool m_picker;
    CPanelSoundPresentationManager *m_presenter = nullptr;
    CFormSupport *m_formSupport = nullptr;
    ImageList *mimglst32x32x256_Green = nullptr;
    // The window's keys before the focused control's.
    QPointer<CFormKeyPreview> m_keyPreview;
};

// The pickers' side: the dialog as the panel and sound managers drive it
// (Panel_Select, Sound_Select). An unload request hides it unless
// mboolPerformTrueUnload is set or the program unloads its windows; either
// way the caller sees the cancel outcome. The choice stays in the
// presenter's selected values.
class frmPanelSound_Picker : public frmPanelSound_Window, public IContentSelectDialog
{
    Q_OBJECT
public:
    void Caption_Set(const QString &caption) override;
    void ParentCurrentlySelectedItem_Set(const QString &item) override;
    void Select_DiscardUnwantedItems() override;
    void Positioner_Set(const QString &configurationFile) override;
    void Select_Positioner() override;
    void PerformTrueUnload_Set(bool performTrueUnload) override;
    void List_SetFocus() override;
    void Show_Modal() override;
    void Select_AddBackDiscardedItems() override;
    bool ExitTypeCancel() const override;
    ContentSelectChoice Choice_Get() const override;

protected:
    frmPanelSound_Picker(const QString &formName, bool sound, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;
};

// Registers the four windows with the windows opened by name.
void frmPanelSound_Windows_Register();
