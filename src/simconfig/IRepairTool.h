#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CProgressBarEx;

// The repair tool as the configuration-file models use it. The maintenance
// tools install the real tool (with its search, dialog and copy) at start-up;
// tests install a fake. Without a tool nothing is repaired.

// One missing file: its name, the folder where it belongs and the folders to
// search for a copy, in order.
struct RepairToolItem
{
    QString sName;
    QString sFolder_Installation;
    QStringList colFoldersToSearch;
    // Items with the same text here are the forms one file may take (a gauge
    // is a .gau, .xml, .cab or .dll): the file is back when one of them is.
    // "" for a file of its own.
    QString sFormOf = {};
};

// The missing files of one aircraft, panel or sound.
struct RepairToolGroup
{
    QString sGroupName;
    qint32 enumAddonItemCategory = 0; // 0 aircraft, 1 panel, 4 sound
    QList<RepairToolItem> colRepairItems;
};

class IRepairTool
{
public:
    virtual ~IRepairTool() = default;
    // Searches every item's folders; 0 when the group holds nothing, else 1
    // (the repair window then says when nothing was found).
    virtual int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *progressBar) = 0;
    // Shows the repair window when the settings ask for it; False when the user cancelled.
    virtual bool RepairDialog_Show() = 0;
    // Copies the chosen candidates; 1 only when every file was repaired. The
    // files left missing are told through RepairFailures_Tell.
    virtual int RepairItems_Fix(const QStringList &addonMasterKeys, const QStringList &addonDetailsKeys) = 0;
};

// The files one repair left missing, by reason.
struct RepairToolFailures {
    QStringList copyFailed; // the copy failed
    QStringList notFound;   // no file of the same name was found or chosen
    QStringList refused;    // Windows does not allow the name

    bool isEmpty() const { return copyFailed.isEmpty() && notFound.isEmpty() && refused.isEmpty(); }
};

// Tells the files the repair of one aircraft, panel or sound left missing: in
// a box of their own, or, while a RepairFailures_Gathering lives, kept there
// for the batch to tell once. Nothing for an empty list.
void RepairFailures_Tell(const QString &groupName, const RepairToolFailures &failures);

// A batch repair of several aircraft, panels or sounds: while one lives, the
// files each repair leaves missing are gathered here instead of being told
// in a box per item, one line each: "<name>: <file> (<why>)", in the order
// told.
class RepairFailures_Gathering
{
  public:
    RepairFailures_Gathering();
    ~RepairFailures_Gathering();
    RepairFailures_Gathering(const RepairFailures_Gathering &) = delete;
    RepairFailures_Gathering &operator=(const RepairFailures_Gathering &) = delete;

    const QStringList &Lines() const { return m_lines; }
    // The lines in one results window titled "Files Left Missing", when there
    // are any: for a batch that shows no summary report to hold them.
    void Show() const;

  private:
    friend void RepairFailures_Tell(const QString &, const RepairToolFailures &);
    QStringList m_lines;
    RepairFailures_Gathering *m_outer = nullptr;
};

using RepairToolFactory = std::function<std::unique_ptr<IRepairTool>()>;

// Installs the factory that creates one repair tool per repair (empty: none).
void RepairTool_SetFactory(RepairToolFactory factory);
// A new repair tool, or nullptr when none is installed.
std::unique_ptr<IRepairTool> RepairTool_Create();
