/*
 * Supplies the options dialog with its import options and the folders of two outside programs.
 * Each Customize_..._Create function asks the shared CustomizeServices object for an installed
 * factory and otherwise builds a simple object that works directly on the stored settings.
 * Factories must therefore be installed before the create call they are meant to serve.
 */
#include "mainwindow/CustomizeServices.h"

#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "startup/modSettingsAccessors.h"

namespace {

const QString ImportSection = QStringLiteral("Import Addons");

// The AI-traffic program stand-in: the folder stored for the program, valid
// while it exists.
class StoredProgramLocation : public IAIProgramLocation
{
public:
    StoredProgramLocation(std::function<QString()> get, std::function<bool(const QString &)> save, QString please)
        : m_get(std::move(get)), m_save(std::move(save)), m_please(std::move(please))
    {
    }
    // Has to run before ProgramConfiguration_Validate, which looks only at sProgramFolder and
    // fails while that is empty.
    void Initialize() override { sProgramFolder = m_get(); }
    bool ProgramConfiguration_Validate(bool) override
    {
        // The showMessage argument is ignored; the result is all the caller gets.
        return !sProgramFolder.isEmpty() && Folder_Exists(sProgramFolder);
    }
    QString MessageText_PleaseSpecifyLocation() const override { return m_please; }
    bool ProgramLocation_Specify() override
    {
        QString start = sProgramFolder;
        bool cancelled = true;
        const QString folder = Folder_Select(m_please, start, QString(), QString(), cancelled);
        // Up to here nothing has changed, so a cancelled or unusable choice keeps the previous
        // folder.
        if (cancelled || folder.isEmpty() || !Folder_Exists(folder))
            return false;
        if (!m_save(folder))
            return false;
        // Read back through the getter, so the member holds what the settings now return and not
        // simply what was picked.
        sProgramFolder = m_get();
        return true;
    }

private:
    std::function<QString()> m_get;
    std::function<bool(const QString &)> m_save;
    QString m_please;
};

} // namespace

void IAddonImportOptions::ImportOptions_Load()
{
    boolShowOptionsWindowBeforeAddonImportWindow =
        Registry_GetBoolean(ImportSection, QStringLiteral("Show Import Options Window Before Import Addons Window"), true);
    boolSearchForNewAddonsDuringStartup =
        Registry_GetBoolean(ImportSection, QStringLiteral("Search For New Addons During Startup"), false);
    // Only 0 and 1 are used: a stored 2 or -1 loads as 1.
    intImportSearchType = Registry_GetInteger(ImportSection, QStringLiteral("Import Search Type"), 0) == 0 ? 0 : 1;
    boolShowImportReport = Registry_GetBoolean(ImportSection, QStringLiteral("Show Import Report"), true);
}

void IAddonImportOptions::ImportOptions_Save()
{
    Registry_SaveBoolean(ImportSection, QStringLiteral("Show Import Options Window Before Import Addons Window"),
                         boolShowOptionsWindowBeforeAddonImportWindow);
    Registry_SaveBoolean(ImportSection, QStringLiteral("Search For New Addons During Startup"),
                         boolSearchForNewAddonsDuringStartup);
    Registry_SaveInteger(ImportSection, QStringLiteral("Import Search Type"), intImportSearchType);
    Registry_SaveBoolean(ImportSection, QStringLiteral("Show Import Report"), boolShowImportReport);
}

void IAddonImportOptions::ImportOptions_LoadDefaults()
{
    // These values equal the fallbacks in ImportOptions_Load and the member initialisers; a
    // changed default has to be changed in all three places. Nothing is stored until
    // ImportOptions_Save.
    boolShowOptionsWindowBeforeAddonImportWindow = true;
    boolSearchForNewAddonsDuringStartup = false;
    intImportSearchType = 0;
    boolShowImportReport = true;
}

bool IAddonImportOptions::Addons_ImportOptions_ShowDialog(QWidget *)
{
    // False tells the caller that no dialog was closed with OK.
    return false;
}

CustomizeServices &Customize_Services()
{
    // Created at the first call and shared by all callers, so a member set through this reference
    // takes effect everywhere.
    static CustomizeServices services;
    return services;
}

std::unique_ptr<IAddonImportOptions> Customize_ImportOptions_Create()
{
    // The factory runs at each call, and the caller owns the object it gets.
    if (Customize_Services().importOptionsCreate)
        return Customize_Services().importOptionsCreate();
    return std::make_unique<IAddonImportOptions>();
}

std::unique_ptr<IAIProgramLocation> Customize_AFCAD_Create()
{
    if (Customize_Services().afcadCreate)
        return Customize_Services().afcadCreate();
    return std::make_unique<StoredProgramLocation>(
        &Registry_AFCADFolder_Get, &Registry_AFCADFolder_Save,
        QStringLiteral("Please specify the location where AFCAD is installed."));
}

std::unique_ptr<IAIProgramLocation> Customize_TrafficTools_Create()
{
    if (Customize_Services().trafficToolsCreate)
        return Customize_Services().trafficToolsCreate();
    return std::make_unique<StoredProgramLocation>(
        &Registry_TrafficToolsFolder_Get, &Registry_TrafficToolsFolder_Save,
        QStringLiteral("Please specify the location where Traffic Tools is installed"));
}
