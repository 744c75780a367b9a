#pragma once
#include <QString>

// Names that go into SQL text (a database, a table, an account) pass through these, as values
// pass through SqlStr: whatever a name holds, it stays one name.

// `name`, its backticks doubled.
QString SqlName(const QString& Name);
// The database of a GRANT or REVOKE, or of mysql.db's Db, spelled so that it names exactly
// that one: `_` and `%` are wildcards there, and the backslash their escape.
QString GrantDbPattern(const QString& Database);
// SqlName(GrantDbPattern(Database)).
QString SqlGrantDb(const QString& Database);
// A name, code or value read from a file or a database, printed on a terminal: each control
// character (C0, DEL, C1), each format character (bidirectional marks, zero widths, the soft
// hyphen, the word joiner), each separator but the blank (line and paragraph separators, other
// spaces), and the few others shown as nothing, is shown as \xNN, \uNNNN or \UNNNNNNNN, so no
// byte of it moves the cursor, starts an escape sequence, passes for a line of its own or for
// another name; a backslash is doubled.
QString VisibleText(const QString& Text);
