#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The import options that the options dialog shows on its "Addon Import"
// page: the four values of section "Import Addons" and the import options
// window behind its "Options" button. The add-on import module installs the
// real manager; the stand-in reads and writes the four values itself and has
// no options window.
class IAddonImportOptions
{
public:
    virtual ~IAddonImportOptions() = default;
    bool boolShowOptionsWindowBeforeAddonImportWindow = true;
    bool boolSearchForNewAddonsDuringStartup = false;
    qint16 intImportSearchType = 0;
    bool boolShowImportReport = true;

    virtual void ImportOptions_Load();
    virtual void ImportOptions_Save();
    virtual void ImportOptions_LoadDefaults();
    // Shows the import options window modally; true when it was closed with OK.
    virtual bool Addons_ImportOptions_ShowDialog(QWidget *owner);
};

// An outside AI-traffic program whose folder the dialog shows (AFCAD, Traffic
// Tools). The AI-traffic module installs the real objects; the stand-in only
// finds, validates and saves the folder stored for the program.
class IAIProgramLocation
{
public:
    virtual ~IAIProgramLocation() = default;
    QString sProgramFolder;
    virtual void Initialize() = 0;
    virtual bool ProgramConfiguration_Validate(bool showMessage) = 0;
    virtual QString MessageText_PleaseSpecifyLocation() const = 0;
    // Asks for the folder, validates and saves it; true when a folder was taken.
    virtual bool ProgramLocation_Specify() = 0;
};

// What the options dialog needs of the main window and of later modules.
// Every member may be empty: the dialog then leaves that effect out (tests
// and the program before its main window exists).
struct CustomizeServices
{
    // The main window's tool bar manager.
    std::function<void()> toolbarReinitialize;
    std::function<void()> toolbarCustomizeButtons;        // "Choose Buttons"
    std::function<void()> toolbarResetAndBuildButtons;    // the Appearance page's defaults
    std::function<void(bool on)> toolbarCaptionsSet;      // on: only when the captions are off
    std::function<void()> toolbarConfigure;               // submenus and style taken up
    std::function<void(bool visible)> toolbarVisibleSet;  // the bar and its menu item's check
    std::function<void(const QColor &color)> mainBackColorSet;
    // The pickers of the Appearance page; false when cancelled.
    std::function<bool(QString &fontName)> fontPick;
    std::function<bool(QColor &color)> colorPick;
    // New objects of later modules; empty: the stand-ins.
    std::function<std::unique_ptr<IAddonImportOptions>()> importOptionsCreate;
    std::function<std::unique_ptr<IAIProgramLocation>()> afcadCreate;
    std::function<std::unique_ptr<IAIProgramLocation>()> trafficToolsCreate;
};

CustomizeServices &Customize_Services();

// The objects through the services, or the stand-ins.
std::unique_ptr<IAddonImportOptions> Customize_ImportOptions_Create();
std::unique_ptr<IAIProgramLocation> Customize_AFCAD_Create();
std::unique_ptr<IAIProgramLocation> Customize_TrafficTools_Create();
