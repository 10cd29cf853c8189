/*
 * Connects the shared presenter's virtual calls to helper templates that work on one package
 * model, chosen by the template argument. The presenter owns one current package; validation can
 * replace it, and the view and the report read it. Name lookup, repair and suppression take a
 * configuration file instead and are not handed the current package.
 */
#include "contentwindows/CPanelSoundItemPresenter.h"

#include "contentwindows/CPanelSoundPresentationManager_Models.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"

template <class Item>
CPanelSoundItemPresenter<Item>::CPanelSoundItemPresenter(const PanelSoundPresenterTraits &traits,
                                                         CControlMgr_lvwPanelSound *listManager, QObject *parent)
    : CPanelSoundPresentationManager(traits, listManager, parent), mclsItem_Current(std::make_unique<Item>())
{
}

template <class Item>
CPanelSoundItemPresenter<Item>::~CPanelSoundItemPresenter() = default;

template <class Item>
void CPanelSoundItemPresenter<Item>::Current_Reset()
{
    // The old package is destroyed here, so no pointer or reference into it may be kept across a
    // reset.
    mclsItem_Current = std::make_unique<Item>();
}

template <class Item>
PanelSoundValidation CPanelSoundItemPresenter<Item>::Item_Validate(const QString &configurationFile,
                                                                   bool keepAsCurrent)
{
    // Passing the owner's address lets the helper hand over the validated package as the current
    // one; null leaves the details pane's package alone.
    return PanelSound_Item_Validate<Item>(configurationFile, database(), keepAsCurrent ? &mclsItem_Current : nullptr);
}

template <class Item>
PanelSoundCurrentView CPanelSoundItemPresenter<Item>::Current_View() const
{
    return PanelSound_Current_View(mclsItem_Current.get());
}

template <class Item>
void CPanelSoundItemPresenter<Item>::Current_Report(QWidget *messages)
{
    mclsItem_Current->Verify_Report(messages);
}

template <class Item>
QString CPanelSoundItemPresenter<Item>::Item_Name_Get(const QString &configurationFile) const
{
    return PanelSound_Item_Name_Get<Item>(configurationFile);
}

template <class Item>
PanelSoundValidation CPanelSoundItemPresenter<Item>::Item_Repair(const QString &configurationFile, bool &stop)
{
    return PanelSound_Item_Repair<Item>(configurationFile, database(), CProgressBarEx, stop);
}

template <class Item>
bool CPanelSoundItemPresenter<Item>::Item_SuppressionStatus_Save(const QString &configurationFile, bool suppress)
{
    return PanelSound_Item_SuppressionStatus_Save<Item>(configurationFile, database(), suppress);
}

// The member bodies live in this file, so each kind must be instantiated here and declared extern
// in the header; a further kind needs both lines.
template class CPanelSoundItemPresenter<CPanel>;
template class CPanelSoundItemPresenter<CSound>;
