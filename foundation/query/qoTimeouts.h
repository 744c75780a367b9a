#pragma once

// Seconds every connection of the program (TqoDBMySQL) waits for the server to answer (Read)
// or to take a request (Write), from its next open: a statement running longer, or a server
// that stalls, counts as a lost connection and brings up the reconnect dialog.
struct TqoTimeouts {
    int Read = 120;
    int Write = 60;
    // How long the check of a save whose COMMIT was cut off waits for the lost session to end
    // its transaction (TqoDBMySQL::Commit).
    int CommitCheck = 30;
};
TqoTimeouts& ConnectionTimeouts();
