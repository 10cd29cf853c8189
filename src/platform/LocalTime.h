#pragma once

// Pins the local time zone for the program's life. With TZ unset the C
// library looks at /etc/localtime again at every conversion to local time,
// one file-system call for each date of each file listed (tens of thousands
// in a walk of the simulator's folders); naming that file in TZ has it read
// once. A TZ that is set already is kept. A change of the machine's zone is
// then seen at the next start.
void LocalTime_Zone_Pin();
