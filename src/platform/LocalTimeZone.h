#pragma once

// Local times are converted by the C library, which, while TZ is unset,
// checks the zone file again at every conversion (a file status call per
// date: a list of thousands of dated rows pays one per date). Naming the
// system's zone file in TZ once at start-up keeps it read once. A TZ the
// program was started with is kept; nothing changes where the system has no
// zone file. A change of the system's time zone is then seen at the next
// start.
void LocalTimeZone_Pin();
