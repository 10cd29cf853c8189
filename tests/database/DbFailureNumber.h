#pragma once

#include "database/engine/CDbError.h"

#include <functional>

// The failure number a call throws, 0 when it succeeds.
inline int failureOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const CDbError &e) {
        return e.Number();
    }
    return 0;
}
