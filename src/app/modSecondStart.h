#pragma once

#include <QString>

class SingleInstanceServer;

// A second start of the program hands its file to the instance that runs
// and ends: "Startup.txt" takes the file, then the running instance is told
// through the single-instance socket to come forward and open the install
// wizard, as Alt+F, I would.

// The socket name of this program folder's instance.
QString SecondStart_InstanceName();

// True when another instance runs and has been handed the start: the caller
// ends the program. Failures count as no instance.
bool PreviousInstance_HandOff();

// Makes this instance the one later starts hand over to.
bool SecondStart_Listen(SingleInstanceServer &server);

// Listens as SecondStart_Listen; when another start that began at the same
// time listens first, hands this start over to it instead (for at most
// timeoutMs while the name stays taken). True when handed over: the caller
// ends the program. False when this instance listens, or when nobody can
// take the start (then it runs without listening).
bool SecondStart_ListenOrHandOff(SingleInstanceServer &server, int timeoutMs = 1000);

// What the running instance does with a hand-off: raises its main window and,
// when no modal window is open, runs File > Install an Addon. With a modal
// window open "Startup.txt" waits for the next install wizard.
void SecondStart_HandOff_Receive();
