#pragma once
// A statement a cluster's node refuses by itself where one server runs it: XA (Galera keeps no
// prepared transaction), a routine or trigger of another definer under the node's binary log.
// A crafted backup holding one is then refused at that statement's line in the node's words,
// before the program's own check could see what the statement did: the outcome that matters
// (the file refused, naming its line) is the same.
#include <QString>

#include "tests/support/TestDatabase.h"

namespace ombrit::test {

// Whether Words (what a load was refused in) are a cluster node's own refusal of the statement
// at a line from First to Last; never on one server, where the program's words are demanded.
inline bool RefusedByTheNode(const QString& Words, int First, int Last)
{
    if (clusterNodes() == 0) return false;
    static const QString at = QStringLiteral("the server refused its statement at line ");
    const qsizetype i = Words.indexOf(at);
    if (i < 0) return false;
    bool ok = false;
    const int line = Words.mid(i + at.size()).section(u',', 0, 0).toInt(&ok);
    return ok && line >= First && line <= Last &&
           (Words.contains(QStringLiteral("with Galera replication")) ||
            Words.contains(QStringLiteral("SUPER privilege and binary logging is enabled")));
}

}  // namespace ombrit::test
