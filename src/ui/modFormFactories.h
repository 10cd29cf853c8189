#pragma once

#include "ui/modFormsByName.h"

#include <QHash>
#include <QString>

// The whole table of windows registered by name (modFormsByName), keyed by
// the name in lower case: a test keeps it and puts it back, so that the
// program's registrations (Program_Services_Install) end with the test.
QHash<QString, FormFactory> Forms_Factories_Get();
void Forms_Factories_Set(const QHash<QString, FormFactory> &table);
