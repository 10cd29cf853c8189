/*
 * Builds the base list with SoundPresenterTraits and casts its presenter unchecked, so that must
 * really be a CSoundPresentationManager.
 */
#include "contentwindows/CControlMgr_lvwSounds.h"

#include "contentwindows/CSoundPresentationManager.h"

CControlMgr_lvwSounds::CControlMgr_lvwSounds(QObject *parent)
    : CControlMgr_lvwPanelSound(SoundPresenterTraits, parent)
{
}

::CSoundPresentationManager *CControlMgr_lvwSounds::CSoundPresentationManager() const
{
    return static_cast<::CSoundPresentationManager *>(presenter);
}
