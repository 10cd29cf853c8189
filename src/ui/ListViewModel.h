#pragma once

#include "ui/ListView.h"

#include <QAbstractTableModel>
#include <QHash>

#include <memory>
#include <vector>

// A row key as the list compares keys: case folded. Code that makes keys
// unique before it adds rows folds them the same way.
QString ListKey_Folded(const QString &key);

// The rows and headers behind a ListView, shared by its report view and its
// list and icon views. Rows are kept in the list's current order; sorting
// reorders them in place.
class ListViewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ListViewModel(ListView *owner);
    ~ListViewModel() override;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    struct Column
    {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
        QString icon;
    };

    // Headers (0-based here).
    int headerCount() const { return int(m_columns.size()); }
    const Column &header(int column) const { return m_columns.at(column); }
    void appendHeader(const Column &column);
    void setHeader(int column, const Column &value);
    void clearHeaders();

    // Rows.
    ListItem *row(int row) const { return row >= 0 && row < int(m_rows.size()) ? m_rows[row].get() : nullptr; }
    int rows() const { return int(m_rows.size()); }
    ListItem *insertRow(int at, const QString &key);
    ListItem *findKey(const QString &key) const;
    void removeRowAt(int row);
    void clearRows();
    void rowChanged(int row, int column);
    void headerIconsChanged();
    void iconsChanged();

    // Reorders the rows stably by a column; selection and focus follow them.
    void sortBy(int column, bool descending, ListSortKind kind);

    // Changes between batchBegin and the matching batchEnd reach the views
    // once, at the end: rows added to a list that was empty as one reset,
    // changed cells as one range. Brackets nest.
    void batchBegin();
    void batchEnd();
    // A batch in which the list reads as empty and is filled again, told to
    // the views as one reset, as a refill from empty is; a row added with
    // the key of a row it had takes over that row's object (written anew,
    // with nothing of its old content) instead of a new one. Rows not added
    // again go at the end. Inside another batch it empties the list.
    void refillBegin();
    // In a refill: the row that stood at oldRow, appended as it is when its
    // key is exactly key (ListView::refillTakeAgain).
    ListItem *refillTakeAgain(int oldRow, const QString &key);
    const QString &refillSpareKey(int oldRow) const;

    // The list's own destructor has run: the views, which QWidget's
    // destructor hides and deletes afterwards, may still ask for data, and
    // get it without icons or check boxes.
    void ownerGone() { m_owner = nullptr; }

private:
    // Sends the cells changed so far in a batch.
    void batchFlush();
    // At the end of a refill: the keys of the rows it took again.
    void refillKeys_TakenAgain();
    // Taken again, as it was, by the refill that runs.
    bool takenAgain(const ListItem &row) const { return m_refillRuns && row.m_takenIn == m_refillSerial; }
    // A batch that started on an empty list: the views are told nothing
    // until it ends.
    bool resetting() const { return m_batchReset; }

    ListView *m_owner;
    int m_batchDepth = 0;
    bool m_batchReset = false;
    // The cells changed in a batch (-1: none yet).
    int m_changedFirstRow = -1, m_changedLastRow = -1, m_changedFirstColumn = 0, m_changedLastColumn = 0;
    std::vector<std::unique_ptr<ListItem>> m_rows;
    QHash<QString, ListItem *> m_keys; // case-folded key -> row
    // During a refill: the rows the list had, by their old positions (null
    // once taken over), and their keys.
    std::vector<std::unique_ptr<ListItem>> m_spareRows;
    QHash<QString, ListItem *> m_spareKeys;
    // The refill that runs (a new number each time) and how many of its
    // rows it took again, so that its end walks no row for it.
    bool m_refillRuns = false;
    quint32 m_refillSerial = 0;
    qsizetype m_takenCount = 0;
    QList<Column> m_columns;
};
