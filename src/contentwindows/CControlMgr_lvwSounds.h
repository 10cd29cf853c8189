/*
 * Gives the shared panel sound list the lvwSounds names; the inline methods only forward to the
 * base class, which does the work.
 */
#pragma once

#include "contentwindows/CControlMgr_lvwPanelSound.h"

// A forward declaration is enough for the returned pointer; the cast needs the full class and
// stands in the .cpp.
class CSoundPresentationManager;

// The sound-package list lvwSounds of the sound windows (see CControlMgr_lvwPanelSound).
class CControlMgr_lvwSounds : public CControlMgr_lvwPanelSound
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwSounds(QObject *parent = nullptr);

    ::CSoundPresentationManager *CSoundPresentationManager() const;

    ListView *lvwSounds() const { return List(); }
    void lvwSounds_Set(ListView *list) { List_Set(list); }
    void lvwSounds_Rebuild(bool boolKeepSelection) { List_Rebuild(boolKeepSelection); }
    void lvwSounds_Analyze() { Analyze(); }
    void lvwSounds_RestorePreviousSelections(const QStringList &orderKeys) { RestorePreviousSelections(orderKeys); }
    void mlvwSounds_Click() { Click(); }
};
