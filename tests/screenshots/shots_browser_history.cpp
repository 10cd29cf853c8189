// Pictures of the history window (filter bar open, the Details and
// Description pages of a removed installation) and of the merge question.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/frmAddon_History.h"
#include "browser/frmMergeEntities.h"
#include "database/AddonContentFlags.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonHistory.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDateTime>
#include <QTabBar>

namespace
{

// Earlier installations beside the ones the world recorded today: a
// reinstalled aircraft's first installation, an add-on removed since, and
// one older than the window's starting filter.
bool historyRows_Add(qint32 cubKey)
{
    // One earlier installation. Dates are kept as days back from now rather than fixed dates, so
    // the rows keep their age against a date filter whenever the pictures are taken.
    struct Row {
        qint32 key;
        qint32 daysAgo, removedDaysAgo; // removedDaysAgo 0: still installed
        const char *name, *authors, *source, *description;
        qint32 rating;
        qint64 size;
        qint32 files;
    };
    const QDateTime now = QDateTime::currentDateTime().addMSecs(-QTime::currentTime().msec());
    // The first row shares its key with the installed Cub and differs from it by installation
    // date; the other three use keys of their own.
    const Row rows[] = {
        {cubKey, 74, 73, "Piper J-3 Cub \"Yellow Bird\"", "M. Kowalski", "j3cub_v1.zip",
         "First release; replaced by version 2.", 7, 15'902'441, 128},
        {9001, 41, 12, "Concorde Legacy <SST>", "Mach Two Design", "concorde_legacy.zip",
         "Supersonic airliner with a 2D panel.\r\nRemoved: too heavy for this machine.", 6, 212'004'120, 1'204},
        {9002, 23, 3, "EGLL Heathrow Taxiway Fix", "Runway Rob", "egll_fix.zip",
         "AFCAD with corrected taxiway names.", 0, 402'113, 3},
        {9003, 290, 200, "Alpine Mesh 2006", "Terrain & Co", "alpine_mesh.rar", "High-resolution mesh of the Alps.",
         9, 640'112'700, 96},
    };
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr history, descriptions;
    // The second table is opened only if the first one was. After a failure the loop below stops
    // at once, but the closing calls at the end still run.
    bool ok = AddonHistory_Table_Open(db, history) && AddonHistoryDescription_Table_Open(db, descriptions);
    AddonContentFlags aircraft, scenery;
    aircraft.Aircraft = aircraft.Panels = aircraft.Sounds = true;
    scenery.Scenery = scenery.Airport_Facilities_Data = true;
    for (const Row &r : rows) {
        if (!ok)
            break;
        // The hours taken off vary the time of day between rows: 74 days gives 74 % 7 = 4 hours
        // earlier, 41 days gives 6, 23 gives 2 and 290 gives 3.
        const QDateTime installed = now.addDays(-r.daysAgo).addSecs(-3600 * (r.daysAgo % 7));
        const bool isAircraft = r.key == cubKey || r.key == 9001;
        // The description is added only after the history record succeeds, and both carry the same
        // key and installation time, which is what ties them together.
        ok = AddonHistory_Record_Add(history, r.key, installed, QString::fromUtf8(r.name), 1,
                                     isAircraft ? aircraft : scenery, QString::fromUtf8(r.authors), r.rating,
                                     QString::fromUtf8(r.source), r.size, 1, r.files) &&
             AddonHistoryDescription_Record_Add(descriptions, r.key, installed, QString::fromUtf8(r.description));
        if (ok && r.removedDaysAgo) {
            // Seek works on the current index, so the index is chosen first. It looks for key and
            // installation time together, since the key alone would not tell the Cub's two
            // installations apart.
            history->SetIndex(QStringLiteral("PrimaryKey"));
            history->Seek(QStringLiteral("="), r.key, installed);
            ok = !history->NoMatch();
            if (ok) {
                // A recordset takes field changes only between Edit and Update; without Update the
                // removal date would be lost.
                history->Edit();
                history->SetField(QStringLiteral("Date_Uninstalled"), now.addDays(-r.removedDaysAgo));
                history->Update();
            }
        }
    }
    // Recordsets are closed before the database they were opened from.
    Addon_Database_Recordset_Close(descriptions);
    Addon_Database_Recordset_Close(history);
    Addon_Database_Close(db);
    return ok;
}

} // namespace

TARVO_SCREENSHOT(frmAddon_History)
{
    const QList<qint32> keys = shot.data().addonKeys();
    // The first key has to be the Cub's, because the added row is an older version of it. With no
    // add-ons, or if a row cannot be written, no picture is made.
    if (keys.isEmpty() || !historyRows_Add(keys.first()))
        return;

    // Created after the rows are written, so its list can include them.
    auto *w = shot.own(new frmAddon_History);
    w->Form_Subsetting_Set(20, 1, {});
    shot.show(w, 1000, 640);
    w->resize(1000, 640);
    CAddonPresentationManager &p = *w->Presenter();
    // The filter bar, open on the starting date filter.
    p.CFlipBarPresentationMgr().imageFilterBar_Click();
    // The removed Concorde.
    for (int row = 0; row < w->lvwAddons->count(); ++row)
        if (w->lvwAddons->item(row)->text().startsWith(QStringLiteral("Concorde")))
            w->lvwAddons->setSelectedRows({row});
    // Selecting a row by code is followed by this call, so that the pages are about the selected
    // add-on before they are photographed.
    p.CControlMgr_lvwAddons().lvwAddons_Analyze();
    QApplication::processEvents();
    // Takes one picture for each tab and uses the tab's caption in the file name, so a changed
    // caption also changes the name of the picture. Events are processed after each switch to let
    // the page draw first.
    for (int i = 0; i < w->tabstripAddon->count(); ++i) {
        w->tabstripAddon->setCurrentIndex(i);
        QApplication::processEvents();
        shot.save(QStringLiteral("frmAddon_History_") + w->tabstripAddon->tabText(i), w);
    }
    // The window opens at its smallest size.
    shot.saveSmallest(QStringLiteral("frmAddon_History"), w);
}

TARVO_SCREENSHOT(frmMergeEntities)
{
    // Names and sizes are handed over as finished text, so this picture does not depend on the
    // add-ons in the database.
    auto *w = shot.own(new frmMergeEntities);
    w->InitializeForm(QStringLiteral("Merge Addons"),
                      QStringLiteral("You are merging two addons to form one package. The addons will merge into "
                                     "the single addon you select below:"),
                      QStringLiteral("Piper J-3 Cub \"Yellow Bird\""), QStringLiteral("142 files, 17.9 MB"),
                      QStringLiteral("C172 Floats Repaint \u00c4lpine"), QStringLiteral("9 files, 2.96 MB"), 2);
    shot.show(w, w->minimumSize().width(), w->minimumSize().height());
    shot.save(QStringLiteral("frmMergeEntities"), w);
}
