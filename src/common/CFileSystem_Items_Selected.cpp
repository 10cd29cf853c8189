/*
 * Drops the keys and their tallies together, so no count outlives the selection it describes.
 */
#include "common/CFileSystem_Items_Selected.h"

void CFileSystem_Items_Selected::ItemKeys_Clear()
{
    colItems.clear();
    lngItems_Selected_Total_Images = 0;
    lngItems_Selected_Total_ProgramFiles = 0;
    lngItems_Selected_Total_Audio = 0;
    lngItems_Selected_Total_Valid = 0;
    lngItems_Selected_Total_ZIP = 0;
}
