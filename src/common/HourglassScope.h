#pragma once

#include "common/modRunners.h"

// The hourglass for the life of the scope (counted, as MousePointer_Set
// counts requests), so that no way out leaves it on.
class HourglassScope
{
  public:
    HourglassScope() { MousePointer_Set(11); }
    ~HourglassScope() { MousePointer_Set(0); }
    HourglassScope(const HourglassScope &) = delete;
    HourglassScope &operator=(const HourglassScope &) = delete;
};
