#include "contentwindows/CControlMgr_tvwAircraft.h"

#include "ui/modRoutines_Control.h"

#include <QTreeWidget>
#include <QVariant>

namespace {

// The tree keeps its busy text as a property, as the list keeps its Tag.
const char *const kAircraftTreeTagProperty = "Tag";

} // namespace

CControlMgr_tvwAircraft::CControlMgr_tvwAircraft(QObject *parent) : QObject(parent) {}

CControlMgr_tvwAircraft::~CControlMgr_tvwAircraft() = default;

void CControlMgr_tvwAircraft::tvwAircraft_Set(QTreeWidget *tree)
{
    m_tree = tree;
}

QTreeWidget *CControlMgr_tvwAircraft::tvwAircraft() const
{
    return m_tree;
}

void CControlMgr_tvwAircraft::tvwAircraft_Nodes_ExpandAll()
{
    if (m_tree)
        TreeView_Nodes_ExpandAll(m_tree);
}

void CControlMgr_tvwAircraft::tvwAircraft_Nodes_CollapseAll()
{
    if (m_tree)
        TreeView_Nodes_CollapseAll(m_tree);
}

void CControlMgr_tvwAircraft::tvwAircraft_Rebuild(bool)
{
    if (m_tree)
        m_tree->clear();
}

void CControlMgr_tvwAircraft::tvwAircraft_RestorePreviousSelections(const QString &) {}

void CControlMgr_tvwAircraft::Items_SelectNone()
{
    if (m_tree)
        TreeView_Nodes_SelectNone(m_tree);
}

void CControlMgr_tvwAircraft::Class_Close() {}

QString CControlMgr_tvwAircraft::Tag() const
{
    return m_tree ? m_tree->property(kAircraftTreeTagProperty).toString() : QString();
}

void CControlMgr_tvwAircraft::Tag_Set(const QString &text)
{
    if (m_tree)
        m_tree->setProperty(kAircraftTreeTagProperty, text);
}
