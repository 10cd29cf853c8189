// The aircraft window presenter's editing of the identity and description
// fields (and, with boolHostingAddVariant, of the add-variant dialog's title
// and variation): change tracking, the checks made when the user leaves a
// box, the question before the edits are left, saving and undoing.
//
// A one-line box never holds a control character: a pasted line break would
// split the entry in aircraft.cfg. Such characters become blanks as they come
// in, so the checks, the list row and the file all see the same text.
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modText.h"
#include "common/modTextCompare.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraftVariants.h"
#include "ui/modFocusCheck.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

namespace {

const QString kAircraftVariationSharedWarning =
    QStringLiteral("Warning: another aircraft variant uses this variation name.");

// Display text of a QPlainTextEdit as the file's line breaks expect it.
QString aircraftEditText_ForSave(const QPlainTextEdit *box)
{
    if (!box)
        return QString();
    QString text = box->toPlainText();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.trimmed();
}

// A one-line box's value: control characters as blanks, trimmed.
QString aircraftLineText(const QLineEdit *box)
{
    return box ? String_ControlChars_ToBlanks(box->text()).trimmed() : QString();
}

} // namespace

// --- Wiring ------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Editing_Connect()
{
    for (QLineEdit *box : IdentityBoxes()) {
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            // The box is set again without them, which comes back here.
            if (Box_ControlChars_Blank(box))
                return;
            AircraftIdentity_Changed();
        });
        FocusLeave_Check_Install(box, this, [this, box] {
            bool mayLeave = true;
            Guard_Step(frmHost, [&] { mayLeave = IdentityBox_Leave(box); });
            return mayLeave;
        });
    }
    for (QPlainTextEdit *box : {txtAircraftDescription.data(), txtAircraftPerformance.data()})
        if (box)
            connect(box, &QPlainTextEdit::textChanged, this, [this] { AircraftDescription_Changed(); });
}

QList<QLineEdit *> CAircraftPresentationManager::IdentityBoxes() const
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *box : {txtAircraftTitle.data(), txtIdentity_ATCID.data(), txtIdentity_ATCAirline.data(),
                           txtIdentity_ATCFlightNumber.data(), txtIdentity_Manufacturer.data(),
                           txtIdentity_Type.data(), txtAircraft_Identity_Variation.data(),
                           txtAircraft_Identity_Role.data(), txtAircraft_CreatedBy.data(),
                           txtAircraft_Category.data()})
        if (box)
            boxes.append(box);
    return boxes;
}

bool CAircraftPresentationManager::Box_ControlChars_Blank(QLineEdit *box)
{
    const QString text = box->text();
    const QString blanked = String_ControlChars_ToBlanks(text);
    if (blanked == text)
        return false;
    const int cursor = box->cursorPosition();
    box->setText(blanked);
    box->setCursorPosition(cursor);
    return true;
}

// --- Change tracking ------------------------------------------------------------------------------

void CAircraftPresentationManager::AircraftIdentity_Changed()
{
    if (!mboolFormFieldsInitialized || !mboolTrackChanges)
        return;
    mboolAircraftDataChanged = true;
    for (QPushButton *button : {cmdUndoAircraftIdentity.data(), cmdSaveAircraftIdentity.data()})
        if (button)
            button->setEnabled(true);
}

void CAircraftPresentationManager::AircraftDescription_Changed()
{
    if (!mboolFormFieldsInitialized || !mboolTrackChanges)
        return;
    mboolAircraftDataChanged = true;
    for (QPushButton *button : {cmdUndoAircraftDescription.data(), cmdSaveAircraftDescription.data()})
        if (button)
            button->setEnabled(true);
}

// --- The checks --------------------------------------------------------------------------------------

bool CAircraftPresentationManager::Title_Check(QString &sMessage)
{
    sMessage.clear();
    const QString title = aircraftLineText(txtAircraftTitle);
    const CAircraft &a = *mCAircraft_Selected;
    if (!boolHostingAddVariant) {
        // An unchanged title cannot be made worse by keeping it; a title
        // shared since before is the title check's to report.
        if (title == a.sTitle.trimmed() && !title.isEmpty())
            return true;
        // The listed titles are what the reader keeps of each: the new one is
        // judged the same way, so that a title equal to another in its first
        // 254 characters is taken.
        const QString readBack = CAircraft::Value_AsReadBack(title);
        if (CAircraftMgr->Aircraft_Title_Validate(readBack, a.sHeader, a.sConfigurationFile, true))
            return true;
        CAircraftMgr->Aircraft_Title_GetErrorMessageText(readBack.isEmpty() ? readBack : title,
                                                         ::CAircraftMgr::TitleMessageTaken, sMessage);
        return false;
    }
    CAircraftVariants variants(*mCAircraft_Selected);
    return variants.Title_Validate(title, sMessage, true, true, CTextureMetaGroup, CTextureGroup);
}

bool CAircraftPresentationManager::Variation_Check(QString &sMessage)
{
    sMessage.clear();
    const QString variation = aircraftLineText(txtAircraft_Identity_Variation);
    const CAircraft &a = *mCAircraft_Selected;
    if (!boolHostingAddVariant && variation == a.sIdentity_Variation.trimmed() && !variation.isEmpty())
        return true;
    CAircraftVariants variants(*mCAircraft_Selected);
    const bool valid =
        variants.Variation_Validate(variation, sMessage, true, true, CTextureMetaGroup, CTextureGroup);
    if (!valid || boolHostingAddVariant || sMessage != kAircraftVariationSharedWarning)
        return valid;
    // The variant's own section is no other variant.
    const QStringList &headers = variants.sarrayVariantHeaders();
    const QStringList &variations = variants.sarrayVariantVariations();
    for (qsizetype i = 0; i < headers.size() && i < variations.size(); ++i)
        if (!SameText(headers.at(i), a.sHeader) && SameText(variations.at(i).trimmed(), variation))
            return true;
    sMessage.clear();
    return true;
}

void CAircraftPresentationManager::Box_Focus(QLineEdit *box)
{
    if (!box)
        return;
    // The box may stand on the Identity tab behind another one.
    if (!boolHostingAddVariant && tabstripAircraft && !box->isVisible())
        for (int i = 0; i < tabstripAircraft->count(); ++i)
            if (tabstripAircraft->tabData(i).toString() == sTAB_IDENTITY)
                tabstripAircraft->setCurrentIndex(i);
    box->setFocus(Qt::OtherFocusReason);
}

bool CAircraftPresentationManager::AircraftIdentity_Checks_Pass()
{
    QString message;
    if (txtAircraftTitle && !Title_Check(message)) {
        StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
        Box_Focus(txtAircraftTitle);
        return false;
    }
    if (txtAircraft_Identity_Variation && !Variation_Check(message)) {
        StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
        Box_Focus(txtAircraft_Identity_Variation);
        return false;
    }
    return true;
}

// Leaving a box: the title and the variation are checked; every identity
// value then shows in the list row (nothing reaches the file before a Save).
bool CAircraftPresentationManager::IdentityBox_Leave(QLineEdit *box)
{
    if (!box)
        return true;
    if (!boolHostingAddVariant &&
        (!mboolFormFieldsInitialized || lngAircraftIndex_Shown < 0 || mCAircraft_Selected->sConfigurationFile.isEmpty()))
        return true;
    const QString value = aircraftLineText(box);
    QString message;
    if (box == txtAircraftTitle) {
        const bool valid = Title_Check(message);
        StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
        if (!valid)
            return false;
        if (!boolHostingAddVariant)
            CControlMgr_lvwAircraft->Item_UpdateTitle(value);
        return true;
    }
    if (box == txtAircraft_Identity_Variation) {
        const bool valid = Variation_Check(message);
        StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
        if (!valid)
            return false;
        if (!boolHostingAddVariant)
            CControlMgr_lvwAircraft->Item_UpdateVariation(value);
        return true;
    }
    if (boolHostingAddVariant)
        return true;
    ::CControlMgr_lvwAircraft &list = *CControlMgr_lvwAircraft;
    if (box == txtIdentity_ATCID)
        list.Item_UpdateATCID(value);
    else if (box == txtIdentity_ATCAirline)
        list.Item_UpdateATCAirline(value);
    else if (box == txtIdentity_ATCFlightNumber)
        list.Item_UpdateATCFlightNumber(value);
    else if (box == txtIdentity_Manufacturer)
        list.Item_UpdateManufacturer(value);
    else if (box == txtIdentity_Type)
        list.Item_UpdateATCType(value);
    else if (box == txtAircraft_Identity_Role)
        list.Item_UpdateRole(value);
    else if (box == txtAircraft_CreatedBy)
        list.Item_UpdateCreatedBy(value);
    else if (box == txtAircraft_Category)
        list.Item_UpdateCategory(value);
    return true;
}

// --- The question, saving, undoing ------------------------------------------------------------------

bool CAircraftPresentationManager::Aircraft_Data_PromptToSave(bool boolClosing)
{
    if (!mboolAircraftDataChanged)
        return true;
    const QString stored = mCAircraft_Selected->sTitle;
    const int answer = MsgBox(QStringLiteral("Save changes to '") + stored + QStringLiteral("'?"),
                              vbYesNo + vbQuestion, QStringLiteral("Confirm Save"));
    if (answer == vbYes)
        // A check that fails, or a save that fails, keeps the edits where they are.
        return Aircraft_Data_Save(true);
    // The edits written into the row being left go: by its Order, as the
    // selection may stand on another row by now.
    if (!boolHostingAddVariant && lngAircraftIndex_Shown >= 0)
        CControlMgr_lvwAircraft->Item_Values_RestoreByOrder(lngAircraftIndex_Shown, *mCAircraft_Selected);
    const bool titleEdited =
        txtAircraftTitle && aircraftLineText(txtAircraftTitle).compare(stored, Qt::CaseInsensitive) != 0;
    if (!titleEdited)
        return true;
    mboolAircraftDataChanged = false;
    if (!boolClosing)
        Form_Rebuild(false, false);
    return true;
}

bool CAircraftPresentationManager::Aircraft_Data_Save(bool boolSkipReanalysis)
{
    if (!AircraftIdentity_Checks_Pass())
        return false;
    const QString title = aircraftLineText(txtAircraftTitle);
    const QString atcId = aircraftLineText(txtIdentity_ATCID);
    const QString airline = aircraftLineText(txtIdentity_ATCAirline);
    const QString flightNumber = aircraftLineText(txtIdentity_ATCFlightNumber);
    const QString manufacturer = aircraftLineText(txtIdentity_Manufacturer);
    const QString type = aircraftLineText(txtIdentity_Type);
    const QString variation = aircraftLineText(txtAircraft_Identity_Variation);
    const QString description =
        CAircraft::PerformanceData_Translate(false, aircraftEditText_ForSave(txtAircraftDescription));
    const QString performance =
        CAircraft::PerformanceData_Translate(false, aircraftEditText_ForSave(txtAircraftPerformance));
    const QString role = aircraftLineText(txtAircraft_Identity_Role);
    const QString createdBy = aircraftLineText(txtAircraft_CreatedBy);
    const QString category = aircraftLineText(txtAircraft_Category);
    QString errorText;
    if (!mCAircraft_Selected->Save(title, atcId, airline, flightNumber, manufacturer, type, variation, description,
                                   performance, role, createdBy, category, errorText)) {
        mCAircraft_Selected->Error_Show(errorText);
        return false;
    }
    mboolAircraftDataChanged = false;
    // The arrays follow the file, so a later search shows what was saved and
    // a later title check knows the new title, as the file gives it back
    // (quotes removed, cut), like every other title listed.
    const qint32 i = lngAircraftIndex_Shown;
    if (!boolHostingAddVariant && i >= 0 && i < msarrayAircraftNames.size()) {
        const QString listed = CAircraft::Value_AsReadBack(title);
        msarrayAircraftNames[i] = listed;
        if (i < CAircraftMgr->msarrayAircraftNames.size())
            CAircraftMgr->msarrayAircraftNames[i] = listed;
        if (i < msarrayAircraftManufacturers.size())
            msarrayAircraftManufacturers[i] = manufacturer;
        if (i < msarrayAircraftModels.size())
            msarrayAircraftModels[i] = type;
        if (i < msarrayAircraftVariations.size())
            msarrayAircraftVariations[i] = variation;
        if (i < msarrayCreatedBy.size())
            msarrayCreatedBy[i] = createdBy;
        if (i < msarrayAircraftRoles.size())
            msarrayAircraftRoles[i] = role;
        if (i < msarrayAircraftCategories.size())
            msarrayAircraftCategories[i] = category;
    }
    if (!boolSkipReanalysis)
        CControlMgr_lvwAircraft->lvwAircraft_Analyze();
    StatusBar_PanelText_Set(QStringLiteral("Aircraft details were saved."), stsbarForm, QStringLiteral("Primary"));
    Forms_ChangeLevel_Set(20, frmHost);
    return true;
}

void CAircraftPresentationManager::Aircraft_Details_Reload()
{
    Form_Interface_BuildForSelectedAircraft();
    if (boolHostingAddVariant)
        return;
    const CAircraft &a = *mCAircraft_Selected;
    ::CControlMgr_lvwAircraft &list = *CControlMgr_lvwAircraft;
    list.Item_UpdateTitle(a.sTitle);
    list.Item_UpdateATCAirline(a.sATCAirline);
    list.Item_UpdateATCFlightNumber(a.sATCFlightNumber);
    list.Item_UpdateATCID(a.sATCID);
    list.Item_UpdateATCType(a.sIdentity_Type);
    list.Item_UpdateCategory(a.sIdentity_Category);
    list.Item_UpdateCreatedBy(a.sIdentity_CreatedBy);
    list.Item_UpdateManufacturer(a.sIdentity_Manufacturer);
    list.Item_UpdateRole(a.sIdentity_Role);
    list.Item_UpdateVariation(a.sIdentity_Variation);
}

void CAircraftPresentationManager::cmdSave_Click()
{
    Guard_Step(frmHost, [&] { Aircraft_Data_Save(false); });
}

void CAircraftPresentationManager::cmdUndo_Click()
{
    Guard_Step(frmHost, [&] { Aircraft_Details_Reload(); });
}
