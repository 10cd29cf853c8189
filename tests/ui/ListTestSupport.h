#pragma once

// Shared set-up of the list tests: a private settings store, and a recorder
// for the texts the lists write into a status bar's "Primary" panel.
#include "platform/Registry.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/CListViewSupport.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modStatusBar.h"

#include <QEvent>
#include <QStatusBar>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A list of texts from literals.
inline QStringList L(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromUtf8(name));
    return list;
}

class ListSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir settingsDir;
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid());
        Registry_Folder_Set(settingsDir.filePath(QStringLiteral("config")));
        Registry_WineSystemHive_Set(settingsDir.filePath(QStringLiteral("none.reg")));
    }
    void TearDown() override
    {
        Registry_Folder_Set(QString());
        Registry_WineSystemHive_Set(QString());
    }
    static void store(const QString &section, const QString &value, const QString &text)
    {
        ASSERT_TRUE(Registry_SaveSetting(section, value, text));
    }
    static QString stored(const QString &section, const QString &value)
    {
        return Registry_GetSetting(section, value, QStringLiteral("<missing>"));
    }
};

// Records every text written to the "Primary" panel of a window's status bar
// (set up with its two panels) while it lives.
class StatusTexts : public QObject
{
public:
    explicit StatusTexts(QStatusBar *bar) : m_bar(bar)
    {
        StatusBar_Panels_Setup(bar);
        bar->installEventFilter(this);
    }
    StatusTexts(const StatusTexts &) = delete;
    StatusTexts &operator=(const StatusTexts &) = delete;

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A "Primary" text becomes the bar's tooltip right after it is shown.
        if (watched == m_bar && event->type() == QEvent::ToolTipChange)
            texts.append(StatusBar_Panel(m_bar, QStringLiteral("Primary"))->text());
        return false;
    }

private:
    QStatusBar *m_bar;
};

// A list built from its column model: possible Name, Size, Date, Type, Order;
// required Name; shown Name, Size, Order.
struct ColumnModelList
{
    ListView list;
    QStatusBar bar;
    CListViewSupport model;
    ColumnModelList()
    {
        model.lvwHost_Set(&list);
        model.colColumnHeadings_AllPossible = L({"Name", "Size", "Date", "Type", "Order"});
        model.colColumnHeadings_Required = L({"Name"});
        model.colColumnHeadings_Current_Set(L({"Name", "Size", "Order"}));
        ListView_Columns_Build(&list, model.colColumnHeadings_Current(), QStringLiteral("Name"));
    }
};
