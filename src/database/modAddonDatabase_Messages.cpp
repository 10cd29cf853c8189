#include "database/modAddonDatabase_Messages.h"

#include "common/modMessages.h"

namespace {

int show(const QString &sentence)
{
    return MsgBox(sentence, vbOKOnly + vbExclamation, AddonDatabaseError_Title());
}

int showAndFill(const QString &sentence, QString &text)
{
    text = sentence;
    return show(sentence);
}

} // namespace

QString AddonDatabaseError_Title()
{
    return QStringLiteral("Addon Database Error");
}

int AddonMaster_Record_LocateError_Show()
{
    return show(QStringLiteral("Could not locate the addon master record."));
}

int AddonMaster_Header_UpdateError_Show()
{
    return show(QStringLiteral("Could not update the addon master header."));
}

int AddonDescription_Record_DeleteError_Show()
{
    return show(QStringLiteral("Could not delete the addon description record."));
}

int AddonHistoryDescription_Record_DeleteError_Show()
{
    return show(QStringLiteral("Could not delete the addon history description record."));
}

int AddonDetailsSceneryLibrary_Record_DeleteError_Show()
{
    return show(QStringLiteral("Could not delete the addon details scenery library record."));
}

int AddonMaster_Record_CreateError_Show()
{
    return show(QStringLiteral("Could not create a master record for the addon."));
}

int AddonHistory_Record_CreateError_Show()
{
    return show(QStringLiteral("Could not create history record for the addon."));
}

int AddonDetailsPicture_Record_CreateError_Show(QString &text)
{
    return showAndFill(QStringLiteral("Could not create addon details picture record."), text);
}

int AddonDescription_Record_CreateError_Show()
{
    return show(QStringLiteral("Could not create a description record for the addon."));
}

int AddonMaster_Record_DeleteError_Show()
{
    return show(QStringLiteral("Could not delete the addon master record."));
}

int AddonHistory_Record_DeleteError_Show()
{
    return show(QStringLiteral("Could not delete the addon history record."));
}

int Addon_Database_OpenError_Show()
{
    return show(QStringLiteral("Could not open the addon database."));
}

int AddonDescription_Table_OpenError_Show()
{
    return show(QStringLiteral("Could not open the addon description table."));
}

int AddonHistoryDescription_Table_OpenError_Show()
{
    return show(QStringLiteral("Could not open the addon history description table."));
}

int Picture_Table_OpenError_Show()
{
    return show(QStringLiteral("Could not open the picture table."));
}

int AddonDetails_Table_OpenError_Show(QString &text)
{
    return showAndFill(QStringLiteral("Could not open the addon details table."), text);
}

int AddonDetailsSceneryLibrary_Table_OpenError_Show()
{
    return show(QStringLiteral("Could not open the addon scenery library table."));
}

int AddonDetailsPicture_Table_OpenError_Show(QString &text)
{
    return showAndFill(QStringLiteral("Could not open the addon details picture table."), text);
}

int AddonMaster_Table_OpenError_Show(QString &text)
{
    return showAndFill(QStringLiteral("Could not open the addon master table."), text);
}

int AddonHistory_Table_OpenError_Show()
{
    return show(QStringLiteral("Could not open the addon history table."));
}
