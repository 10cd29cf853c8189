// Default and installed implementations of the small interfaces through which
// the scenery library reaches subsystems built on top of it.
#include "common/modStatus.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "simconfig/ISceneryStatusBar.h"

namespace {

SceneryStatusBarWriter gStatusWriter;
ISceneryFolderRenamer *gRenamer = nullptr;

} // namespace

void SceneryStatusBar_Writer_Set(SceneryStatusBarWriter writer)
{
    gStatusWriter = std::move(writer);
}

void SceneryStatusBar_Text_Set(QStatusBar *bar, const QString &text)
{
    if (gStatusWriter)
        gStatusWriter(bar, text);
    else
        ControlStatusBar_PanelText_Set(text);
}

ISceneryFolderRenamer *SceneryFolderRenamer_Install(ISceneryFolderRenamer *renamer)
{
    ISceneryFolderRenamer *before = gRenamer;
    gRenamer = renamer;
    return before;
}

ISceneryFolderRenamer *SceneryFolderRenamer_Get()
{
    return gRenamer;
}
