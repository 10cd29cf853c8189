#pragma once

#include "simconfig/IAircraftVariantServices.h"
#include "ui/CFormBase.h"

#include <QString>

#include <memory>

class CAircraftPresentationManager;
class CFormSupport;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// "Add Aircraft Variant": the modal dialog in which the user gives a new
// aircraft variant its title, variation, panel, sound and texture folder.
// The window holds the controls; a presenter of its own (hosting the
// add-variant dialog) checks the title and variation and drives the panel and
// sound pickers and the texture-folder menu. The texture folder is chosen
// from the aircraft's folders, or typed when the caller allows free editing
// (a new variant of an add-on being installed).
//
// The caller owns the window (it does not delete itself on close): Run
// prepares, shows and unloads it, and the owner deletes it.
class frmAircraft_Variant_Add : public CFormBase, public IAircraftVariantAddDialog
{
    Q_OBJECT
    Q_PROPERTY(bool mboolAllowTextureFolderFreeEdit MEMBER mboolAllowTextureFolderFreeEdit)
    Q_PROPERTY(QString sNewHeader MEMBER sNewHeader)
public:
    explicit frmAircraft_Variant_Add(QWidget *parent = nullptr);
    ~frmAircraft_Variant_Add() override;

    // What a texture entry typed with free editing comes to.
    enum TextureCheck : int { TextureAccepted = 0, TextureCleaned = 1, TextureRefused = 2 };

    bool mboolAllowTextureFolderFreeEdit = false;
    QString sNewHeader;

    QLabel *lblHeader = nullptr;
    QFrame *frameVariantDetails = nullptr;
    QLabel *lblAircraftTitle = nullptr, *lblAircraftUIVariation = nullptr, *lblPanel = nullptr, *lblSound = nullptr,
           *lblTexture = nullptr;
    QLineEdit *txtAircraftTitle = nullptr, *txtAircraft_Identity_Variation = nullptr, *txtPanel = nullptr,
              *txtSound = nullptr, *txtTexture = nullptr;
    QPushButton *cmdQuickPicks_Panel = nullptr, *cmdQuickPicks_Sound = nullptr, *cmdQuickPicks_Texture = nullptr;
    QPushButton *cmdHelp = nullptr, *cmdCancel = nullptr, *cmdOK = nullptr;
    QStatusBar *stsbarForm = nullptr;

    // IAircraftVariantAddDialog: the caller's part (prepare, fill, show, read, unload).
    bool Run(CAircraft &clsAircraft, bool boolUsePreDeterminedDefaults, AircraftVariantAddDialogValues &values,
             const IVariantTextureGroup *clsTextureGroup, const IVariantTextureMetaGroup *clsTextureMetaGroup,
             CAircraftMgr *clsAircraftMgr) override;

    // Fills the window for a variant copied from the aircraft.
    void Initialize(const QString &sNewHeaderIN, const QString &sNewTitle, const QString &sNewVariationName,
                    const CAircraft &clsAircraft, bool boolAllowTextureFolderFreeEditIN,
                    const IVariantTextureGroup *CTextureGroupIN, const IVariantTextureMetaGroup *CTextureMetaGroupIN);
    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;

    // Buttons, keys and quick picks (public for the tests that play the user's part).
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdQuickPicks_Panel_Click();
    void cmdQuickPicks_Sound_Click();
    void cmdQuickPicks_Texture_Click();
    // Qt key code; a key the window carries out comes back as 0.
    void Form_KeyDown(int &keyCode);
    // The texture box's check (free editing only): False keeps the focus.
    bool txtTexture_Validate();

    CAircraftPresentationManager *Presenter() const { return mCAircraftPresentationManager.get(); }

    // The check of a typed texture folder: it must begin with the prefix
    // (the aircraft folder and "Texture.", letter case ignored) followed by
    // one folder name (a final "\" allowed), whose characters are cleaned in
    // name mode, and no other texture group of the add-on may plan it.
    // cleaned gets the text to show; message the status text.
    static TextureCheck TextureFolder_Check(const QString &text, const QString &prefix,
                                            const IVariantTextureMetaGroup *textureMetaGroup, qint32 ownGroupKey,
                                            QString &cleaned, QString &message);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Controls_Create();
    void Presenter_Release();
    void Status_Set(const QString &text);
    // The picker's choice goes into the box; "Selection canceled." otherwise.
    void QuickPick_Package(bool boolPanel);

    CFormSupport *mCFormSupport = nullptr;
    std::unique_ptr<CAircraftPresentationManager> mCAircraftPresentationManager;
    const IVariantTextureGroup *mCTextureGroup = nullptr;
    const IVariantTextureMetaGroup *mCTextureMetaGroup = nullptr;
    bool m_refocusing = false;
};

// Makes the aircraft variant operations ask their details in this window.
void frmAircraft_Variant_Add_Install();
