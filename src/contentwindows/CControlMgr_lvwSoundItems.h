#pragma once

#include "ui/CListManagerFrame.h"

#include <QString>
#include <QStringList>

class CSound;

// The audio entries of the selected sound package (lvwSoundItems) on the list
// frame: one row per audio file with the sound event (section) it stands in
// and its index in the package's entry arrays ("Order", the row key). A
// double-click plays the entry; the menu opens or plays it.
//
// The entries come from the package's sound.cfg, an add-on's file: an entry
// is played or opened only when it lies in its package (the aircraft folder
// that holds the sound folder) or in the simulator's own sound folder; only
// .wav files play, and a program file is never started.
class CControlMgr_lvwSoundItems : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwSoundItems(QObject *parent = nullptr);
    ~CControlMgr_lvwSoundItems() override;

    // The package whose entries are listed (none: the list stays empty).
    const ::CSound *CSound = nullptr;

    ListView *lvwSoundItems() const { return List(); }
    // Columns and rows again from CSound; the first row selected.
    void lvwSoundItems_Build();
    // Plays (without waiting) or opens the entries the keys name.
    void Items_Selected_Play(const QStringList &keys);
    void Items_Selected_Open(const QStringList &keys);
    // The full path of the entry a key names; "" for a key that names none.
    QString Item_Path_Get(const QString &key) const;
    // True when the entry may be handed to the player or the desktop: it
    // lies in its package or in the simulator's sound folder.
    bool Item_IsInsidePackage(const QString &path) const;

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &) override {}
    void DblClick() override;
    QMenu *Menu_Build(frmContextMenus &menus, const QStringList &selected, int count) override;
    void Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &selected, int count) override;
    void Menu_Command(const frmContextMenus &menus, const QString &caption, const QStringList &selected,
                      int count) override;

private:
    // The paths of the keys that may be handed on; the others are told in the status bar.
    QStringList Items_Paths_Get(const QStringList &keys, const QString &verb) const;
};
