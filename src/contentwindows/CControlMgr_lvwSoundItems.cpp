#include "contentwindows/CControlMgr_lvwSoundItems.h"

#include "common/modText.h"
#include "common/modValues.h"
#include "simconfig/CSound.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

namespace {

CListManagerFrame::Traits lvwSoundItemsFrameTraits()
{
    CListManagerFrame::Traits traits;
    // One entry at a time; choosing one asks the presenter nothing.
    traits.multiSelect = false;
    traits.analysis = false;
    return traits;
}

} // namespace

CControlMgr_lvwSoundItems::CControlMgr_lvwSoundItems(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwSoundItems"), lvwSoundItemsFrameTraits(), parent)
{
    ListViewSupport().Reporting().sTitle = QStringLiteral("Sound Events");
    ListViewSupport().sColumnHeadings_MainItemName = QStringLiteral("Name");
    Columns_Rig({{QStringLiteral("Name"), QStringLiteral("1"), true, true},
                 {QStringLiteral("Sound Event"), QStringLiteral("1"), false, true}});
}

CControlMgr_lvwSoundItems::~CControlMgr_lvwSoundItems() = default;

void CControlMgr_lvwSoundItems::lvwSoundItems_Build()
{
    Rebuild(false);
}

bool CControlMgr_lvwSoundItems::Source_HasRecords() const
{
    return CSound && Value_HasContent(CSound->sarrayWAVItems());
}

void CControlMgr_lvwSoundItems::FillControlWithItems()
{
    const QStringList items = CSound->sarrayWAVItems();
    const QStringList events = CSound->sarrayWAVItemEvents();
    const int namePosition = Column_Position(QStringLiteral("Name"));
    const int eventPosition = Column_Position(QStringLiteral("Sound Event"));
    const int orderPosition = Column_Position(ColumnHeading_Order());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).isEmpty())
            continue;
        ListItem *row = List()->addItem(String_Capitalize(items.at(i)));
        if (eventPosition > 0)
            FileList_ColumnText_Set(row, eventPosition, namePosition, events.value(i));
        if (orderPosition > 0)
            FileList_ColumnText_Set(row, orderPosition, namePosition, QString::number(i), qlonglong(i));
    }
}
