#pragma once

#include "fixtures/WinePrefixFixture.h"

#include <QString>

// Opens every folder from the fixture's root down to hostFolder to other
// users (read and pass through), hostFolder itself writable or not for them,
// so that a child running as "nobody" meets the permissions the test means.
bool Folder_OpenToOthers(const WinePrefixFixture &fx, const QString &hostFolder, bool writable);
