// The results window at the end of an installation, filled by a real run:
// a repaint pack whose files go to an aircraft, the gauges and the storage
// folder, one gauge kept back by a newer file already installed.
#include "Screenshots.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFileReplace.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CAddonInstaller.h"
#include "install/modAddonFileInstall.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmProcessResults.h"

#include <QTabBar>

#include <QDateTime>
#include <QFile>

TARVO_SCREENSHOT(frmProcessResults_Installation)
{
    const QString source = QStringLiteral("C:\\users\\Public\\Downloads\\Beech KingAir 350 Repaint\\");
    const QString aircraft = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Beech_King_Air_350\\");
    const QString storage = UiText_StorageFolder_Get();
    const struct {
        const char *name;
        QString target;
    } files[] = {
        {"texture.cfg", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KingAir350_T.bmp", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KingAir350_T_bump.bmp", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KingAir350_Wings_T.bmp", aircraft + QStringLiteral("texture.n350ka\\")},
        {"thumbnail.jpg", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KA350_Radio.gau", GaugesFolder},
        {"KA350_Autopilot.gau", GaugesFolder},
        {"Read Me First.txt", storage},
        {"Paint Kit Notes.htm", storage + QStringLiteral("\\Docs\\")},
    };
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    for (const auto &f : files) {
        const QString name = QString::fromUtf8(f.name);
        WinePrefixFixture::writeFile(source + name, QByteArray(4096, 'x'));
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = item->sName_PreferredInstallation = name;
        item->sFolder_Current = source;
        item->sFolder_Installation = f.target;
        item->boolProcess = true;
        qint32 key = 0;
        plan->CAddon_ItemGroup->Add(item, false, key);
    }
    plan->sAddonName = QStringLiteral("Beech King Air 350 N350KA Repaint");
    plan->enumAddonInstallationCategory = 1;
    // The autopilot gauge installed already is newer than the pack's.
    const QString newer = GaugesFolder + QStringLiteral("KA350_Autopilot.gau");
    WinePrefixFixture::writeFile(newer, QByteArray(2048, 'n'));
    {
        QFile f(WinePrefixFixture::hostPath(newer));
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::currentDateTime().addDays(30), QFileDevice::FileModificationTime);
    }
    intFileReplaceYesMethod = 1;
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) { return qint16(vbYes); });

    QString title, firstTab;
    QList<QStringList> sections;
    QStringList names;
    ProcessResults_Install([&](const QString &t, const QList<QStringList> &m, bool, bool, bool, const QString &first,
                               const QStringList &c) {
        title = t;
        sections = m;
        names = c;
        firstTab = first;
        return false;
    });
    const bool showReport = ShowInstallationReport;
    ShowInstallationReport = true;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    installer.Install_Begin();
    ShowInstallationReport = showReport;
    ProcessResults_Window_Install();
    ReplaceQuestion_Install({});

    // The window as the run opens it, without waiting for its OK.
    auto *w = shot.own(new frmProcessResults);
    w->setWindowTitle(title);
    w->sTabToShowFirst = firstTab;
    w->Form_PrepareToShow();
    w->Form_Messages_Add(sections, false, false, names);
    shot.show(w, 620, 420);
    shot.save(QStringLiteral("frmProcessResults_Installation"), w);
    w->tabstripMessageCategories->setCurrentIndex(0);
    shot.show(w, 620, 420);
    shot.save(QStringLiteral("frmProcessResults_Installation_Installed"), w);
}
