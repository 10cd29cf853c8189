#include "contentwindows/CControlMgr_lvwSoundItems.h"

#include "common/modText.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "common/modValues.h"
#include "simconfig/CSound.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QStatusBar>

CControlMgr_lvwSoundItems::CControlMgr_lvwSoundItems(QObject *parent)
    : QObject(parent)
{
    CListViewSupport = new ::CListViewSupport(this);
    const QString name = QStringLiteral("Name");
    const QString event = QStringLiteral("Sound Event");
    const QString order = ColumnHeading_Order();
    ListViewSupport_Columns_Define(*CListViewSupport, QStringLiteral("Sound Events"), name,
                                   {{name, QStringLiteral("1")}, {event, QStringLiteral("1")}, {order, QStringLiteral("2")}},
                                   {name, order}, {name, event, order});
}

CControlMgr_lvwSoundItems::~CControlMgr_lvwSoundItems() = default;

void CControlMgr_lvwSoundItems::Initialize(ListView *list, const ::CSound *sound, QWidget *host, PictureBox *picture,
                                           QStatusBar *bar, ::CProgressBarEx *progress)
{
    m_list = list;
    CListViewSupport->lvwHost_Set(list);
    CSound = sound;
    frmHost = host;
    picGraphic = picture;
    stsbarForm = bar;
    CProgressBarEx = progress;
}

ListView *CControlMgr_lvwSoundItems::lvwSoundItems() const
{
    return m_list;
}

void CControlMgr_lvwSoundItems::lvwSoundItems_Build()
{
    if (!m_list)
        return;
    ListView_Initialize(m_list);
    ListView_Columns_Build(m_list, CListViewSupport->colColumnHeadings_Current(),
                           CListViewSupport->sColumnHeadings_MainItemName);
    ListView_Columns_Align(m_list);
    m_list->setMultiSelect(false);
    if (!CSound)
        return;
    const QStringList items = CSound->sarrayWAVItems();
    if (!Value_HasContent(items))
        return;
    const QStringList events = CSound->sarrayWAVItemEvents();
    const QStringList &current = CListViewSupport->colColumnHeadings_Current();
    const int namePosition = FileList_ColumnPosition(current, QStringLiteral("Name"));
    const int eventPosition = FileList_ColumnPosition(current, QStringLiteral("Sound Event"));
    const int orderPosition = FileList_ColumnPosition(current, ColumnHeading_Order());
    {
        ListViewBusy busy(m_list);
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).isEmpty())
                continue;
            ListItem *row = m_list->addItem(String_Capitalize(items.at(i)));
            if (eventPosition > 0)
                FileList_ColumnText_Set(row, eventPosition, namePosition, events.value(i));
            if (orderPosition > 0)
                FileList_ColumnText_Set(row, orderPosition, namePosition, QString::number(i), qlonglong(i));
        }
        ListView_Items_Sort_Restore(m_list, *CListViewSupport, stsbarForm);
        CListViewSupport->Columns_Autosize(CListViewSupport->sColumnHeadings_MainItemName, frmHost);
    }
    ListView_Items_SelectFirst(m_list, false, true);
}

int CControlMgr_lvwSoundItems::Items_Selected_Get(QStringList &keys) const
{
    keys.clear();
    return m_list ? ListView_Items_Selected_GetKeysUsingAPI(m_list, keys) : 0;
}

void CControlMgr_lvwSoundItems::Items_KeyDefinition_Get(QStringList &keyColumns) const
{
    keyColumns = QStringList{ColumnHeading_Order()};
}
