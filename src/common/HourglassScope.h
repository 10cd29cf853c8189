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

// The hourglass shown from the first set() until release() or the end of the
// scope, for work that only sometimes turns out long.
class HourglassOnDemand
{
  public:
    HourglassOnDemand() = default;
    ~HourglassOnDemand() { release(); }
    HourglassOnDemand(const HourglassOnDemand &) = delete;
    HourglassOnDemand &operator=(const HourglassOnDemand &) = delete;
    void set()
    {
        if (!m_on) {
            MousePointer_Set(11);
            m_on = true;
        }
    }
    void release()
    {
        if (m_on) {
            MousePointer_Set(0);
            m_on = false;
        }
    }

  private:
    bool m_on = false;
};
