#pragma once

#include "common/HourglassScope.h"

// The hourglass for the length of an archive operation (nested requests counted).
using ArchiveHourglass = HourglassScope;
