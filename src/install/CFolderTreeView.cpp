#include "install/CFolderTreeView.h"

#include "common/modFiles.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "ui/ElidedTextDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStyle>

namespace {

constexpr int PathRole = Qt::UserRole + 1;
constexpr int ListedRole = Qt::UserRole + 2;

// A child that stands for "not listed yet", so that the level shows its
// expander before it is read.
const QString Placeholder = QStringLiteral("\x01");

} // namespace

CFolderTreeView::CFolderTreeView(QWidget *parent) : QTreeView(parent), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("JamShellTree1"));
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setIndentation(19);
    // The one column is as wide as the tree: every name reads from its
    // start, a name too long for it ends with "…" and offers its whole text
    // as its tooltip.
    header()->setStretchLastSection(true);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new ElidedTextDelegate(this));
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        childrenList(m_model->itemFromIndex(index));
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { userSelected(current); });
    drivesList();
}

// The view's own destructor deletes the model and the selection afterwards:
// a current change they report then must not reach this tree's members.
CFolderTreeView::~CFolderTreeView()
{
    if (QItemSelectionModel *selection = selectionModel())
        disconnect(selection, nullptr, this, nullptr);
}

QString CFolderTreeView::SelectedFolder() const
{
    return m_selected;
}

void CFolderTreeView::drivesList()
{
    m_model->clear();
    QStringList drives;
    Drives_Get(drives);
    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString &drive : std::as_const(drives)) {
        if (drive.isEmpty())
            continue;
        auto *item = new QStandardItem(driveIcon, drive.left(2));
        item->setData(drive, PathRole);
        item->setData(false, ListedRole);
        item->appendRow(new QStandardItem(Placeholder));
        m_model->appendRow(item);
    }
}

void CFolderTreeView::childrenList(QStandardItem *item)
{
    if (!item || item->data(ListedRole).toBool())
        return;
    item->setData(true, ListedRole);
    item->removeRows(0, item->rowCount());
    QString folder = item->data(PathRole).toString();
    QList<FolderEntry> entries;
    Folder_Entries_Get(folder, QStringLiteral("*.*"), entries);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const FolderEntry &entry : std::as_const(entries)) {
        // Hidden folders stay out of the tree, as the desktop's own trees do;
        // the folder box still reaches them.
        if (!entry.info.isFolder || entry.name.startsWith(QLatin1Char('.')))
            continue;
        auto *child = new QStandardItem(folderIcon, entry.name);
        child->setData(folder + entry.name + QLatin1Char('\\'), PathRole);
        child->setData(false, ListedRole);
        child->appendRow(new QStandardItem(Placeholder));
        item->appendRow(child);
    }
}

QStandardItem *CFolderTreeView::childFind(QStandardItem *parent, const QString &name) const
{
    const int rows = parent ? parent->rowCount() : m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        QStandardItem *child = parent ? parent->child(row) : m_model->item(row);
        if (child && Name_UpperNtfs(child->text()) == Name_UpperNtfs(name))
            return child;
    }
    return nullptr;
}

void CFolderTreeView::SelectedFolder(const QString &folder)
{
    const QString path = ProgramPath_Normalize(Path_AddBackslash(folder));
    m_selected = path.isEmpty() ? QString() : path;
    if (path.isEmpty())
        return;
    ++m_programmatic;
    QStandardItem *item = childFind(nullptr, path.left(2));
    const QStringList parts = path.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!item)
            break;
        childrenList(item);
        setExpanded(item->index(), true);
        QStandardItem *child = childFind(item, part);
        if (!child)
            break;
        item = child;
    }
    if (item) {
        setCurrentIndex(item->index());
        scrollTo(item->index());
    }
    --m_programmatic;
}

void CFolderTreeView::FullRefresh()
{
    const QString selected = m_selected;
    ++m_programmatic;
    drivesList();
    --m_programmatic;
    if (!selected.isEmpty())
        SelectedFolder(selected);
}

void CFolderTreeView::userSelected(const QModelIndex &index)
{
    if (m_programmatic > 0 || !index.isValid())
        return;
    const QString folder = m_model->itemFromIndex(index)->data(PathRole).toString();
    if (folder.isEmpty())
        return;
    m_selected = folder;
    emit OnChange(folder);
}
