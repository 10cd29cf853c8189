#pragma once

#include "common/modRunners.h"

// The hourglass for the length of an archive operation (nested requests counted).
class ArchiveHourglass
{
public:
    ArchiveHourglass() { MousePointer_Set(11); }
    ~ArchiveHourglass() { MousePointer_Set(0); }
    ArchiveHourglass(const ArchiveHourglass &) = delete;
    ArchiveHourglass &operator=(const ArchiveHourglass &) = delete;
};
