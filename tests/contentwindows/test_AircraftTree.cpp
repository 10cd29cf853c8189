// The aircraft tree: groups by manufacturer and model over the presenter's
// arrays, node clicks that select list rows, the selection kept through a
// rebuild, the status filter shared with the list, and the tree's keys.
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "test_AircraftWindowSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/frmContextMenus.h"
#include "ui/modRoutines_Control.h"

#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace tarvo_test_AircraftTree {

using namespace aircraftwindowtest;

// State 1 is a visible aircraft and 2 a hidden one, as in the presenter's state array.
struct TreeVariant {
    const char *manufacturer, *model, *title;
    qint32 state;
};

// The tree is tested through a real window whose presenter arrays are replaced by a chosen set of
// variants. A variant's array index, its fltsim section and its node key (K0, K1 and so on) all
// use the same number, so a test can follow one variant from the tree to its list row and back.
class AircraftTreeTest : public AircraftWindowTest
{
protected:
    // The window shows exactly these variants, index i being the section
    // fltsim.i of one aircraft.cfg written for them.
    frmAircraft_Edit *openWith(const QList<TreeVariant> &variants)
    {
        QString text;
        for (int i = 0; i < variants.size(); ++i)
            text += SimulatorFixture::variant(i, QString::fromUtf8(variants[i].title), QStringLiteral("Plane"),
                                              QStringLiteral("ui_manufacturer=") +
                                                  QString::fromUtf8(variants[i].manufacturer) +
                                                  QStringLiteral("\nui_type=") + QString::fromUtf8(variants[i].model));
        const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Tree Test"));
        // Gives the arrays a real file behind them, so that a variant whose row is selected can be
        // read from its own section.
        EXPECT_TRUE(SimulatorFixture::writeText(cfg, text + QStringLiteral("[General]\nCategory=Airplane\n")));
        frmAircraft_Edit *window = open();
        drain(window);
        CAircraftPresentationManager &p = presenter(window);
        // Opening the window may already have filled the arrays from the installed aircraft. All
        // ten are emptied and refilled together, because an index has to mean the same variant in
        // each of them.
        p.msarrayAircraftNames.clear();
        p.msarrayAircraftConfigurationFiles.clear();
        p.msarrayAircraftHeaders.clear();
        p.msarrayAircraftManufacturers.clear();
        p.msarrayAircraftModels.clear();
        p.msarrayAircraftVariations.clear();
        p.msarrayCreatedBy.clear();
        p.msarrayAircraftRoles.clear();
        p.msarrayAircraftCategories.clear();
        p.mlngarrayAircraftState.clear();
        for (int i = 0; i < variants.size(); ++i) {
            p.msarrayAircraftNames.append(QString::fromUtf8(variants[i].title));
            p.msarrayAircraftConfigurationFiles.append(cfg);
            p.msarrayAircraftHeaders.append(QStringLiteral("fltsim.%1").arg(i));
            p.msarrayAircraftManufacturers.append(QString::fromUtf8(variants[i].manufacturer));
            p.msarrayAircraftModels.append(QString::fromUtf8(variants[i].model));
            p.msarrayAircraftVariations.append(QString());
            p.msarrayCreatedBy.append(QString());
            p.msarrayAircraftRoles.append(QString());
            p.msarrayAircraftCategories.append(QStringLiteral("Airplane"));
            p.mlngarrayAircraftState.append(variants[i].state);
        }
        // The new arrays reach the list and the tree through this rebuild, and drain lets the
        // pending work finish before a test looks at them.
        p.Form_Rebuild(true, false);
        drain(window);
        return window;
    }

    static QStringList topTexts(QTreeWidget *tree)
    {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts.append(tree->topLevelItem(i)->text(0));
        return texts;
    }
    static QStringList childTexts(QTreeWidgetItem *group)
    {
        QStringList texts;
        // A null group gives an empty list, so a group that was not found fails the comparison
        // instead of crashing the test.
        for (int i = 0; group && i < group->childCount(); ++i)
            texts.append(group->child(i)->text(0));
        return texts;
    }
    static QTreeWidgetItem *group(QTreeWidget *tree, const QString &text)
    {
        // Compares the exact spelling, so a lookup also pins which letter case the joined group
        // got.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == text)
                return tree->topLevelItem(i);
        return nullptr;
    }
    // List rows need not follow the array order, so selections are compared by each row's order
    // text, which matches the variant's array index.
    static QStringList selectedOrders(frmAircraft_Edit *window)
    {
        QStringList orders;
        for (const int row : window->lvwAircraft->selectedRows())
            orders.append(orderOf(window, row));
        return orders;
    }
    static CControlMgr_tvwAircraft &tree(frmAircraft_Edit *window) { return *presenter(window).CControlMgr_tvwAircraft; }
};

TEST_F(AircraftTreeTest, GroupsJoinManufacturerAndModelAndAGroupClickSelectsItsLowestVariant)
{
    frmAircraft_Edit *window = openWith({{"", "Solo", "T0", 1}, {"Acme", "Model A", "T1", 1}, {"acme", "model a", "T2", 1}});
    QTreeWidget *tvw = window->tvwAircraft;
    // Groups differing only in letter case are one, named as the first
    // variant added (the highest index) spells it; children follow the
    // walk from the last variant down.
    EXPECT_EQ(topTexts(tvw), (QStringList{QStringLiteral("(No Manufacturer)"), QStringLiteral("acme model a")}));
    EXPECT_EQ(childTexts(group(tvw, QStringLiteral("acme model a"))), (QStringList{QStringLiteral("T2"), QStringLiteral("T1")}));
    // Without a manufacturer the group name leaves the model out too: Solo does not appear in it.
    EXPECT_EQ(childTexts(group(tvw, QStringLiteral("(No Manufacturer)"))), QStringList{QStringLiteral("T0")});

    tree(window).tvwAircraft_NodeClick(group(tvw, QStringLiteral("acme model a")));
    // T2 is the first child, but the group click takes the lowest array index, here 1 and not 2.
    EXPECT_EQ(selectedOrders(window), QStringList{QStringLiteral("1")});
    drain(window);
    EXPECT_EQ(window->txtAircraftTitle->text(), QStringLiteral("T1"));

    // A variant node selects its own row.
    tree(window).tvwAircraft_NodeClick(group(tvw, QStringLiteral("acme model a"))->child(0));
    EXPECT_EQ(selectedOrders(window), QStringList{QStringLiteral("2")});
    drain(window);
    // The list's analysis moved the tree onto the same variant without a second click.
    ASSERT_EQ(tvw->selectedItems().size(), 1);
    EXPECT_EQ(tvw->selectedItems().first()->text(0), QStringLiteral("T2"));
}

// Group names that the sort cannot tell apart but by letter case ("SS" and
// "ß" match when case is ignored) come in one order whichever variant comes
// first, under the C locale and under a locale's collation; each variant
// node gives its kind, index and key.
TEST_F(AircraftTreeTest, GroupsEqualButForCaseSortTheSameWhicheverComesFirst)
{
    // Holds the default locale from before the loop; setDefault applies to the whole process, so
    // it has to be put back for the tests that follow.
    const QLocale before;
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        QList<QStringList> orders;
        // The variants at index 1 and 2 change places between the two passes, which swaps the
        // order in which the tree meets the two spellings.
        for (const bool sharpFirst : {true, false}) {
            const TreeVariant sharp{"Straße", "Jet", "Sharp", 1};
            const TreeVariant upper{"STRASSE", "Jet", "Upper", 1};
            frmAircraft_Edit *window = openWith({{"Zenith", "Glider", "Z", 1}, sharpFirst ? sharp : upper,
                                                 sharpFirst ? upper : sharp, {"Acme", "Kite", "A", 1}});
            QTreeWidget *tvw = window->tvwAircraft;
            orders.append(topTexts(tvw));
            // Zenith was given first and so has index 0 and key K0, although its group is sorted
            // last. A group's key is its own text.
            QTreeWidgetItem *node = group(tvw, QStringLiteral("Zenith Glider"))->child(0);
            EXPECT_EQ(CControlMgr_tvwAircraft::Node_Kind(node), int(CControlMgr_tvwAircraft::VariantNode));
            EXPECT_EQ(CControlMgr_tvwAircraft::Node_Index(node), 0);
            EXPECT_EQ(TreeNode_Key_Get(node), QStringLiteral("K0"));
            EXPECT_EQ(CControlMgr_tvwAircraft::Node_Kind(tvw->topLevelItem(0)), int(CControlMgr_tvwAircraft::GroupNode));
            EXPECT_EQ(TreeNode_Key_Get(tvw->topLevelItem(0)), QStringLiteral("Acme Kite"));
        }
        EXPECT_EQ(orders.at(0), (QStringList{QStringLiteral("Acme Kite"), QStringLiteral("STRASSE Jet"),
                                            QString::fromUtf8("Straße Jet"), QStringLiteral("Zenith Glider")}));
        // Comparing the two passes catches a sort that leaves equal names in the order they
        // arrived.
        EXPECT_EQ(orders.at(1), orders.at(0));
    }
    QLocale::setDefault(before);
}

TEST_F(AircraftTreeTest, AGroupThatLooksLikeAVariantKeyIsStillAGroup)
{
    static const char *const titles[14] = {"G0", "G1", "G2", "Kite Three", "G4", "K5 Title", "G6", "G7",
                                           "G8", "G9", "G10", "G11", "Glider Twelve", "G13"};
    QList<TreeVariant> variants;
    for (const char *title : titles)
        variants.append({"Zenith", "Glider", title, 1});
    // Read as a key, K followed by 12, the text Kite 12 would point at Glider Twelve, whereas the
    // group holds variant 3. K 7 is the same trap: it looks like variant 7 and holds variant 5.
    variants[3] = {"Kite", "12", "Kite Three", 1};
    // A group text beginning with "K" whose digits name another variant.
    variants[5] = {"K", "7", "K5 Title", 1};
    frmAircraft_Edit *window = openWith(variants);
    QTreeWidget *tvw = window->tvwAircraft;

    tree(window).tvwAircraft_NodeClick(group(tvw, QStringLiteral("Kite 12")));
    EXPECT_EQ(selectedOrders(window), QStringList{QStringLiteral("3")});
    drain(window);
    tree(window).tvwAircraft_NodeClick(group(tvw, QStringLiteral("K 7")));
    EXPECT_EQ(selectedOrders(window), QStringList{QStringLiteral("5")});
    drain(window);

    // After a rebuild that keeps the selection a selected group gives way
    // to the first node; a selected variant is selected again.
    tree(window).tvwAircraft_RestorePreviousSelections(QStringLiteral("12"));
    tree(window).tvwAircraft_Rebuild(true);
    ASSERT_EQ(tvw->selectedItems().size(), 1);
    EXPECT_EQ(tvw->selectedItems().first()->text(0), QStringLiteral("Glider Twelve"));
    tvw->clearSelection();
    group(tvw, QStringLiteral("Kite 12"))->setSelected(true);
    tree(window).tvwAircraft_Rebuild(true);
    ASSERT_EQ(tvw->selectedItems().size(), 1);
    EXPECT_EQ(tvw->selectedItems().first(), tvw->topLevelItem(0));
    // A key naming no variant selects the first node too.
    tree(window).tvwAircraft_RestorePreviousSelections(QStringLiteral("K99"));
    // The variants run from 0 to 13, so K99 matches none of them.
    EXPECT_EQ(tvw->selectedItems().first(), tvw->topLevelItem(0));
}

TEST_F(AircraftTreeTest, TheStatusFilterNarrowsListAndTreeAndNamesItselfInTheCaption)
{
    frmAircraft_Edit *window =
        openWith({{"Acme", "Kite", "Shown One", 1}, {"Acme", "Kite", "Hidden One", 2}, {"Zenith", "Glider", "Hidden Two", 2}});
    CListViewSupport &columns = *list(window).CListViewSupport;
    // Icons are switched on before the filter changes, so that the rebuild it causes has icons to
    // give to the nodes.
    columns.boolShowIcons = true;

    window->cboStatusFilter->setCurrentIndex(1);
    // Setting the index in code does not emit activated, which Qt sends for a choice by the user,
    // so the test sends it by hand.
    emit window->cboStatusFilter->activated(1);
    drain(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Aircraft - Show Only Hidden Aircraft"));
    EXPECT_EQ(window->lvwAircraft->count(), 2);
    QTreeWidget *tvw = window->tvwAircraft;
    EXPECT_EQ(topTexts(tvw), (QStringList{QStringLiteral("Acme Kite"), QStringLiteral("Zenith Glider")}));
    EXPECT_EQ(childTexts(group(tvw, QStringLiteral("Acme Kite"))), QStringList{QStringLiteral("Hidden One")});
    ASSERT_NE(columns.imglstRowImages, nullptr);
    const QImage hidden = columns.imglstRowImages->icon(QStringLiteral("FSF_16X16X256")).pixmap(16).toImage();
    // Two null images compare equal, so without this check a missing icon on both sides would
    // pass.
    EXPECT_FALSE(hidden.isNull());
    // QIcon has no comparison of its own, so both icons are drawn at 16 pixels and compared as
    // images.
    EXPECT_EQ(group(tvw, QStringLiteral("Acme Kite"))->child(0)->icon(0).pixmap(16).toImage(), hidden);
    EXPECT_TRUE(window->cmdResetStatusFilter->isEnabled());

    // The reset button does by itself what took two calls above: it sets the combo to index 0 and
    // brings list and tree up to date.
    window->cmdResetStatusFilter->click();
    drain(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Aircraft"));
    EXPECT_EQ(window->cboStatusFilter->currentIndex(), 0);
    EXPECT_EQ(window->lvwAircraft->count(), 3);
    // Hidden One has index 1 and Shown One index 0, and children are added from the highest index
    // down.
    EXPECT_EQ(childTexts(group(tvw, QStringLiteral("Acme Kite"))),
              (QStringList{QStringLiteral("Hidden One"), QStringLiteral("Shown One")}));
    EXPECT_FALSE(window->cmdResetStatusFilter->isEnabled());
}

TEST_F(AircraftTreeTest, DeleteOnAVariantNodeStartsTheListsRemoval)
{
    frmAircraft_Edit *window = openWith({{"Acme", "Kite", "K One", 1}, {"Acme", "Kite", "K Two", 1}});
    QTreeWidget *tvw = window->tvwAircraft;
    tree(window).tvwAircraft_NodeClick(group(tvw, QStringLiteral("Acme Kite"))->child(0));
    drain(window);

    // Delete starts the removal of the selected variant: it asks first.
    boxes.plan(vbNo);
    // The key goes to the tree, yet the removal is the list's own; with No as the answer it must
    // end at the question and leave both rows.
    QTest::keyClick(tvw, Qt::Key_Delete);
    EXPECT_GE(boxes.count(), 1);
    EXPECT_EQ(window->lvwAircraft->count(), 2);
}

} // namespace tarvo_test_AircraftTree
