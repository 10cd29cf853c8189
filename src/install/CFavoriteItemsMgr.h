#pragma once

#include "install/CRecentListMgrBase.h"

#include <QPointer>

class CProgressBarEx;
class QAbstractButton;

// The "Favorites" tab of a file window: drives, folders and files the user
// added, without a limit, kept in "FSO_FAV.FIL". The manager handles the
// tab's four buttons and its list's column clicks and right clicks itself.
class CFavoriteItemsMgr : public CRecentListMgrBase
{
public:
    CProgressBarEx *progressBar = nullptr; // held for the window
    bool boolBuildExecuted = false;
    // Where the add command's picker opens; the window sets it at every
    // folder change.
    QString sFolder_NewFavorite;

    QPointer<QAbstractButton> cmdFavoriteItemsList_ClearAll;
    QPointer<QAbstractButton> cmdFavoriteItemsList_ClearInvalid;
    QPointer<QAbstractButton> cmdFavoriteItemsList_AddItem;
    QPointer<QAbstractButton> cmdFavoriteItemsList_RemoveItem;

    // Wires the manager to its window: the list, the four buttons (tooltips
    // and clicks), the settings of the section; a new empty group. The file is
    // read by Build.
    void Initialize(QObject *host, IRecentItemsList *lvwFavoriteItems, QAbstractButton *clearAll,
                    QAbstractButton *clearInvalid, QAbstractButton *addItem, QAbstractButton *removeItem,
                    const QString &dataFile, const QString &section, QStatusBar *statusBar,
                    CProgressBarEx *progress);
    // Reads the file and shows the list.
    void Build() override;
    void Settings_Save(const QString &section);

    // The commands of the buttons and the list (each only while the window is free).
    void cmdFavoriteItemsList_AddItem_Click();
    void cmdFavoriteItemsList_RemoveItem_Click();
    void cmdFavoriteItemsList_ClearAll_Click();
    void cmdFavoriteItemsList_ClearInvalid_Click();
    void lvwFavoriteItems_ColumnClick(const QString &heading);
    void lvwFavoriteItems_MouseDown(int button); // 2: the right button

    // Adds a path (nothing for an empty or unstorable one); the file is
    // re-read, the entry added and the file written at once. The answer is
    // the text "Primary" shows.
    QString AddPath(const QString &path);
};
