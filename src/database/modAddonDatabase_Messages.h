#pragma once

#include <QString>

// The fixed failure messages of the add-on database: one procedure per
// sentence, each a box titled "Addon Database Error" with an OK button and the
// exclamation icon. Each returns the box's answer; the procedures that take a
// text store their sentence in it first (callers pass LastMessageText).

int AddonMaster_Record_LocateError_Show();
int AddonMaster_Header_UpdateError_Show();
int AddonDescription_Record_DeleteError_Show();
int AddonHistoryDescription_Record_DeleteError_Show();
int AddonDetailsSceneryLibrary_Record_DeleteError_Show();
int AddonMaster_Record_CreateError_Show();
int AddonHistory_Record_CreateError_Show();
int AddonDetailsPicture_Record_CreateError_Show(QString &text);
int AddonDescription_Record_CreateError_Show();
int AddonMaster_Record_DeleteError_Show();
int AddonHistory_Record_DeleteError_Show();
int Addon_Database_OpenError_Show();
int AddonDescription_Table_OpenError_Show();
int AddonHistoryDescription_Table_OpenError_Show();
int Picture_Table_OpenError_Show();
int AddonDetails_Table_OpenError_Show(QString &text);
int AddonDetailsSceneryLibrary_Table_OpenError_Show();
int AddonDetailsPicture_Table_OpenError_Show(QString &text);
int AddonMaster_Table_OpenError_Show(QString &text);
int AddonHistory_Table_OpenError_Show();

// The title of these boxes.
QString AddonDatabaseError_Title();
