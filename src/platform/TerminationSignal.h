#pragma once

#include <functional>

// A request from outside to end the program (SIGTERM, SIGHUP) turned into a
// call on the user-interface thread: the signal handler only writes a byte
// to a socket, and a socket notifier makes the call from the event loop.
// Installing again replaces the call; nullptr restores the default action.
void TerminationSignal_Install(std::function<void()> onTerminate);
