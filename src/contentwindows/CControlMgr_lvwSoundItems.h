#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class CListViewSupport;
class CProgressBarEx;
class CSound;
class ListView;
class PictureBox;
class QStatusBar;
class QWidget;

// The audio entries of the selected sound package (lvwSoundItems): one row
// per audio file with the sound event (section) it stands in. Here the list
// is built; playing and opening entries, the menu and the list's own clicks
// come with the sound windows' commands.
class CControlMgr_lvwSoundItems : public QObject
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwSoundItems(QObject *parent = nullptr);
    ~CControlMgr_lvwSoundItems() override;

    // The package whose entries are listed (none: the list stays empty).
    const ::CSound *CSound = nullptr;
    QPointer<QWidget> frmHost;
    QPointer<PictureBox> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    using CListViewSupportPtr = ::CListViewSupport *;
    CListViewSupportPtr CListViewSupport = nullptr;

    void Initialize(ListView *list, const ::CSound *sound, QWidget *host, PictureBox *picture, QStatusBar *bar,
                    ::CProgressBarEx *progress);
    ListView *lvwSoundItems() const;
    // Columns and rows again from CSound; the first row selected.
    void lvwSoundItems_Build();
    int Items_Selected_Get(QStringList &keys) const;
    void Items_KeyDefinition_Get(QStringList &keyColumns) const;

private:
    QPointer<ListView> m_list;
};
