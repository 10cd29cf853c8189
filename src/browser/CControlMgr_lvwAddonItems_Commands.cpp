// What the user does with the files of the list: its popup menu, its keys
// and the double click. Only the click protocol is wired so far; the file
// commands themselves are not offered yet.
#include "browser/CControlMgr_lvwAddonItems.h"

void CControlMgr_lvwAddonItems::PopupMenu_Show(int) {}

void CControlMgr_lvwAddonItems::mlvwAddonItems_KeyDown(int &, int) {}

void CControlMgr_lvwAddonItems::mlvwAddonItems_DblClick() {}
