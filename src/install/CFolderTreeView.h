#pragma once

#include <QString>
#include <QTreeView>

class QStandardItem;
class QStandardItemModel;

// The folder tree of the file windows: the drives and their folders (folders
// only, each level listed when it is first opened). It offers what the
// windows ask of it: the selected folder as a program path (writing it opens
// the tree down to that folder without raising OnChange), a full reread, and
// OnChange with the folder the user picked. Tag is the windows' busy marker.
class CFolderTreeView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit CFolderTreeView(QWidget *parent = nullptr);
    ~CFolderTreeView() override;

    QString Tag;

    // "C:\Folder\" form; "" while nothing is selected.
    QString SelectedFolder() const;
    // Selects the folder (a trailing "\" is added), opening every level on the
    // way; a folder the tree cannot reach leaves the nearest level selected.
    void SelectedFolder(const QString &folder);
    // Forgets every listed level, lists the drives again and reselects the
    // selected folder.
    void FullRefresh();

signals:
    void OnChange(const QString &folder);

private:
    void drivesList();
    void childrenList(QStandardItem *item);
    QStandardItem *childFind(QStandardItem *parent, const QString &name) const;
    void userSelected(const QModelIndex &index);

    QStandardItemModel *m_model;
    QString m_selected;
    int m_programmatic = 0;
};
