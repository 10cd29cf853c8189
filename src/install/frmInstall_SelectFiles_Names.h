#pragma once

// Names that the three source files of the "Select Addon Files" page share.

#include <QString>

namespace selectfiles {
inline const QString kSection = QStringLiteral("Install - Select Addon Files");
inline const QString kCallOK = QStringLiteral("Call cmdOK_Click");
inline constexpr qint32 kQueueInterval = 250;
} // namespace selectfiles
