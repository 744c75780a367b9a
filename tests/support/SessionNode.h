#pragma once
// A connection of the tests beside a session of the program's: on a cluster a session, its
// locks and a KILL reach its own node only.
#include <QSqlDatabase>
#include <QString>

namespace ombrit::test {

// A connection of the tests, named Name and the node, on the node (or the one server) that
// Program is connected to.
QSqlDatabase connectionOnNodeOf(const QSqlDatabase& Program, const QString& Name);

}  // namespace ombrit::test
