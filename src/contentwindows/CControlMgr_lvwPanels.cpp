/*
 * Ties the shared list to the panel traits; the downcast is unchecked, so presenter must point to
 * a panel presenter.
 */
#include "contentwindows/CControlMgr_lvwPanels.h"

#include "contentwindows/CPanelPresentationManager.h"

CControlMgr_lvwPanels::CControlMgr_lvwPanels(QObject *parent)
    : CControlMgr_lvwPanelSound(PanelPresenterTraits, parent)
{
}

::CPanelPresentationManager *CControlMgr_lvwPanels::CPanelPresentationManager() const
{
    return static_cast<::CPanelPresentationManager *>(presenter);
}
