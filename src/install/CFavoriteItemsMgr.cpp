#include "install/CFavoriteItemsMgr.h"

#include "common/modFileSelect.h"
#include "install/modRecentItemsFile.h"

#include <QAbstractButton>

namespace {
const QString FavoritePrefix = QStringLiteral("Favorite - ");
}

void CFavoriteItemsMgr::Initialize(QObject *host, IRecentItemsList *lvwFavoriteItems, QAbstractButton *clearAll,
                                   QAbstractButton *clearInvalid, QAbstractButton *addItem,
                                   QAbstractButton *removeItem, const QString &dataFile, const QString &section,
                                   QStatusBar *statusBar, CProgressBarEx *progress)
{
    frmHost = host;
    stsbarForm = statusBar;
    progressBar = progress;
    list = lvwFavoriteItems;
    settings.Load(section, FavoritePrefix);

    struct Wiring {
        QAbstractButton *button;
        QPointer<QAbstractButton> *member;
        const char *tip;
        void (CFavoriteItemsMgr::*command)();
    };
    const Wiring wiring[] = {
        {clearAll, &cmdFavoriteItemsList_ClearAll, "Remove all items.",
         &CFavoriteItemsMgr::cmdFavoriteItemsList_ClearAll_Click},
        {clearInvalid, &cmdFavoriteItemsList_ClearInvalid, "Remove invalid items.",
         &CFavoriteItemsMgr::cmdFavoriteItemsList_ClearInvalid_Click},
        {addItem, &cmdFavoriteItemsList_AddItem, "Add a new favorite item.",
         &CFavoriteItemsMgr::cmdFavoriteItemsList_AddItem_Click},
        {removeItem, &cmdFavoriteItemsList_RemoveItem, "Remove selected favorite item.",
         &CFavoriteItemsMgr::cmdFavoriteItemsList_RemoveItem_Click},
    };
    for (const Wiring &w : wiring) {
        if (*w.member)
            QObject::disconnect(*w.member, &QAbstractButton::clicked, nullptr, nullptr);
        *w.member = w.button;
        if (!w.button)
            continue;
        w.button->setToolTip(QString::fromLatin1(w.tip));
        const auto command = w.command;
        QObject::connect(w.button, &QAbstractButton::clicked, w.button, [this, command] { (this->*command)(); });
    }
    m_group.Clear();
    sDataFile = dataFile;
}

void CFavoriteItemsMgr::Build()
{
    LoadFromDisk();
    rebuildList();
    boolBuildExecuted = true;
}

void CFavoriteItemsMgr::Settings_Save(const QString &section)
{
    settings.Save(section, FavoritePrefix);
}

QString CFavoriteItemsMgr::AddPath(const QString &path)
{
    if (!RecentItem_PathIsStorable(path))
        return QStringLiteral("Item was NOT added.");
    bool present = false;
    const bool saved = changeFile([&](CRecentItemGroup &group) {
        auto item = std::make_shared<CRecentItem>();
        item->sRecentItem = path;
        qint32 key = 0;
        present = group.Search(*item, key);
        if (!present)
            group.Add(item);
        return !present;
    });
    Build();
    if (present)
        return QStringLiteral("Item was already in the list.");
    return saved ? QStringLiteral("Item was added.") : QStringLiteral("Item was NOT added.");
}

void CFavoriteItemsMgr::cmdFavoriteItemsList_AddItem_Click()
{
    if (!HostIsFree())
        return;
    QString folder;
    QStringList files;
    bool cancelled = true;
    FileSystem_SelectFiles(QStringLiteral("Select a favorite file or folder"), sFolder_NewFavorite, QString(),
                           QString(), false, QString(), false, QString(), folder, files, cancelled);
    if (cancelled || folder.isEmpty())
        return;
    QString path = folder;
    if (!files.isEmpty() && !files.constFirst().isEmpty())
        path += files.constFirst();
    primaryText(AddPath(path));
}

void CFavoriteItemsMgr::cmdFavoriteItemsList_RemoveItem_Click()
{
    if (!HostIsFree() || !list)
        return;
    const QStringList selected = list->SelectedTexts();
    if (selected.isEmpty() || selected.constFirst().isEmpty())
        return;
    bool found = false;
    const bool saved = changeFile([&](CRecentItemGroup &group) {
        CRecentItem probe;
        probe.sRecentItem = selected.constFirst();
        qint32 key = 0;
        found = group.Search(probe, key);
        if (found)
            group.Remove(key);
        return found;
    });
    if (!found)
        return;
    Build();
    primaryText(saved ? QStringLiteral("Item was removed.") : QStringLiteral("Item was NOT removed."));
}

void CFavoriteItemsMgr::cmdFavoriteItemsList_ClearAll_Click()
{
    if (HostIsFree())
        ClearAll();
}

void CFavoriteItemsMgr::cmdFavoriteItemsList_ClearInvalid_Click()
{
    if (HostIsFree())
        ClearInvalid();
}

void CFavoriteItemsMgr::lvwFavoriteItems_ColumnClick(const QString &heading)
{
    if (HostIsFree() && list)
        list->Sort(heading, settings);
}

void CFavoriteItemsMgr::lvwFavoriteItems_MouseDown(int button)
{
    if (button == 2 && HostIsFree())
        ViewTypeMenu_Run();
}
