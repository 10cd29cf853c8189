/*
 * Offers the shared panel and sound list under the panel kind's own names, which forward to the
 * base class and add no state.
 */
#pragma once

#include "contentwindows/CControlMgr_lvwPanelSound.h"

// The accessor below bears this class's name and hides it inside the list class, hence the leading
// "::" there.
class CPanelPresentationManager;

// The panel list lvwPanels of the panel windows (see CControlMgr_lvwPanelSound).
class CControlMgr_lvwPanels : public CControlMgr_lvwPanelSound
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwPanels(QObject *parent = nullptr);

    ::CPanelPresentationManager *CPanelPresentationManager() const;

    ListView *lvwPanels() const { return List(); }
    void lvwPanels_Set(ListView *list) { List_Set(list); }
    void lvwPanels_Rebuild(bool boolKeepSelection) { List_Rebuild(boolKeepSelection); }
    void lvwPanels_Analyze() { Analyze(); }
    void lvwPanels_RestorePreviousSelections(const QStringList &orderKeys) { RestorePreviousSelections(orderKeys); }
    void mlvwPanels_Click() { Click(); }
};
