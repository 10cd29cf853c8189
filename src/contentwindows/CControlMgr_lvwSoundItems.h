#pragma once

#include "ui/CListManagerFrame.h"

class CSound;

// The audio entries of the selected sound package (lvwSoundItems) on the list
// frame: one row per audio file with the sound event (section) it stands in.
// Here the list is built; playing and opening entries and the menu's own
// commands come with the sound windows' commands.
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

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &) override {}
};
