#pragma once

// The session runs at +7:00 (western Indonesian time); the program's own clock must agree,
// or a day's rows stamped by the server after 17:00 UTC fall outside the client's "today".
// Sets TZ to that zone when the environment names none (a POSIX rule, so converting a
// date-time reads no zone file). Call first in main, before any date is read.
void UseSessionTimeZone();
