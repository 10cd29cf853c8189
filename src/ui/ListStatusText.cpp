/*
 * Passes a status text on unchanged to the status-bar writer.
 */
#include "ui/ListStatusText.h"

#include "simconfig/ISceneryStatusBar.h"

void ListStatus_Text_Set(QStatusBar *bar, const QString &text)
{
    SceneryStatusBar_Text_Set(bar, text);
}
