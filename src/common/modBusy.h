#pragma once

// Long work on the user-interface thread lets pending events run now and then.
// That is safe only while the handlers that could re-enter the work are
// locked out, so routines deep in the engines yield only inside a BusyGuard:
// the window layer raises one around the handler that starts the work (beside
// its list's busy marker). Without a guard, Busy_Yield does nothing.
class BusyGuard
{
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    static bool active();
};

// Processes pending events once when a BusyGuard is up; otherwise nothing.
void Busy_Yield();

// For loops of tiny steps (the folders of a walk, the listing of one folder):
// True, once, when a BusyGuard is up and no events have run for a few
// milliseconds; the caller then lets events run. Processing events at every
// such step would cost more than the steps themselves, and the window stays
// just as responsive.
bool Busy_YieldDue();
// Busy_Yield when Busy_YieldDue.
void Busy_YieldSometimes();
