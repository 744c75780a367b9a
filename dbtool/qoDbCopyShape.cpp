#include "dbtool/qoDbCopyShape.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

// Bumped whenever what a shape holds changes: a cache of another form is made anew.
const QByteArray kCacheForm = "ombrit table shapes 2";

QString Lower(const QVariant& V)
{
    return V.toString().toLower();
}

// The shapes' parts read from information_schema for the database Db (a value, never a name
// of its, goes into the statement).
TqoShapes ReadShapes(QSqlDatabase& Admin, const QString& Db, const QString& Table = QString())
{
    // One table's alone where it is named: information_schema then opens that one only.
    const QString where = QStringLiteral("TABLE_SCHEMA = ") + SqlStr(Db) +
                          (Table.isEmpty() ? QString() : QStringLiteral(" AND TABLE_NAME = ") + SqlStr(Table));
    TqoShapes shapes;
    QSqlQuery q = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, IFNULL(TABLE_COLLATION, '') FROM information_schema.TABLES "
        "WHERE %1 AND TABLE_TYPE = 'BASE TABLE'").arg(where));
    while (q.next()) {
        TqoTableShape& t = shapes[Lower(q.value(0))];
        t.Table = Lower(q.value(0));
        t.Collation = q.value(1).toString();
    }
    // A default the column has not reads NULL; one of NULL reads 'NULL'.
    q = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IFNULL(CHARACTER_SET_NAME, ''), IFNULL(COLLATION_NAME, ''), "
        "IS_NULLABLE, IFNULL(CONCAT('DEFAULT ', COLUMN_DEFAULT), ''), EXTRA, IFNULL(GENERATION_EXPRESSION, '') "
        "FROM information_schema.COLUMNS WHERE %1 ORDER BY TABLE_NAME, ORDINAL_POSITION").arg(where));
    while (q.next()) {
        const auto t = shapes.find(Lower(q.value(0)));
        if (t == shapes.end()) continue;  // a view's or sequence's: judged as such
        t->Columns << TqoColumnShape{Lower(q.value(1)), q.value(2).toString(), q.value(3).toString(),
                                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                                     q.value(7).toString(), q.value(8).toString()};
    }
    q = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, COLUMN_NAME, IFNULL(SUB_PART, ''), IFNULL(COLLATION, ''), "
        "CONCAT(INDEX_TYPE, IF(IGNORED = 'YES', ' IGNORED', '')) "
        "FROM information_schema.STATISTICS WHERE %1 ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX").arg(where));
    while (q.next()) {
        const auto t = shapes.find(Lower(q.value(0)));
        if (t == shapes.end()) continue;
        const QString name = Lower(q.value(1));
        if (t->Keys.isEmpty() || t->Keys.last().Name != name)
            t->Keys << TqoKeyShape{name, q.value(6).toString(), q.value(2).toInt() == 0, {}};
        // column/prefix/D: the name may hold a '/', the two after it hold none.
        t->Keys.last().Parts << Lower(q.value(3)) + u'/' + q.value(4).toString() + u'/' +
                                    (q.value(5).toString() == QLatin1String("D") ? QStringLiteral("D") : QString());
    }
    // The keys' rules read apart from their columns: the server opens the tables of every
    // database for the second of two information_schema tables joined, and on a cluster's node
    // a change of another database replicated meanwhile ends such a read as a deadlock.
    const QString own = Table.isEmpty() ? QString() : QStringLiteral(" AND TABLE_NAME = ") + SqlStr(Table);
    QHash<QString, QString> rules;
    q = DbExec(Admin, QStringLiteral("SELECT TABLE_NAME, CONSTRAINT_NAME, DELETE_RULE, UPDATE_RULE "
                                     "FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = %1%2")
                          .arg(SqlStr(Db), own));
    while (q.next())
        rules.insert(q.value(0).toString() + u'\n' + q.value(1).toString(),
                     Lower(q.value(2)) + u'|' + Lower(q.value(3)));
    q = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME, "
        "IF(REFERENCED_TABLE_SCHEMA = %1, 'own', 'other') FROM information_schema.KEY_COLUMN_USAGE "
        "WHERE TABLE_SCHEMA = %1 AND REFERENCED_TABLE_NAME IS NOT NULL%2").arg(SqlStr(Db), own));
    while (q.next()) {
        const auto t = shapes.find(Lower(q.value(0)));
        const auto rule = rules.constFind(q.value(0).toString() + u'\n' + q.value(1).toString());
        if (t == shapes.end() || rule == rules.cend()) continue;
        t->ForeignKeys << QStringList{Lower(q.value(2)) + u'>' + Lower(q.value(3)) + u'.' + Lower(q.value(4)),
                                      q.value(5).toString(), *rule}
                              .join(u'|');
    }
    for (TqoTableShape& t : shapes) t.ForeignKeys.sort();
    return shapes;
}

// The cache file: its form and key on the first line, then a table's shape a line, each field
// percent-encoded and the fields apart by blanks.
QByteArray Field(const QString& S)
{
    return S.toUtf8().toPercentEncoding();
}

QByteArray LineOf(const TqoTableShape& T)
{
    QList<QByteArray> f{Field(T.Table), Field(T.Collation), QByteArray::number(T.Columns.size())};
    for (const TqoColumnShape& c : T.Columns)
        f << Field(c.Name) << Field(c.Type) << Field(c.Charset) << Field(c.Collation) << Field(c.Nullable)
          << Field(c.Default) << Field(c.Extra) << Field(c.Generation);
    f << QByteArray::number(T.Keys.size());
    for (const TqoKeyShape& k : T.Keys) {
        f << Field(k.Name) << Field(k.Type) << (k.Unique ? "1" : "0") << QByteArray::number(k.Parts.size());
        for (const QString& p : k.Parts) f << Field(p);
    }
    f << QByteArray::number(T.ForeignKeys.size());
    for (const QString& k : T.ForeignKeys) f << Field(k);
    return f.join(' ');
}

// A line written by LineOf; false when it is not one (a cache cut short is made anew).
bool ShapeOfLine(const QByteArray& Line, TqoTableShape* T)
{
    const QList<QByteArray> f = Line.split(' ');
    qsizetype i = 0;
    bool ok = true;
    const auto text = [&] { return i < f.size() ? QString::fromUtf8(QByteArray::fromPercentEncoding(f[i++])) : (ok = false, QString()); };
    const auto count = [&] {
        bool good = false;
        const int n = i < f.size() ? f[i++].toInt(&good) : 0;
        ok = ok && good && n >= 0 && n <= f.size();
        return ok ? n : 0;
    };
    T->Table = text();
    T->Collation = text();
    for (int n = count(); n > 0 && ok; --n) {
        TqoColumnShape c;
        for (QString* s : {&c.Name, &c.Type, &c.Charset, &c.Collation, &c.Nullable, &c.Default, &c.Extra, &c.Generation})
            *s = text();
        T->Columns << c;
    }
    for (int n = count(); n > 0 && ok; --n) {
        TqoKeyShape k;
        k.Name = text();
        k.Type = text();
        k.Unique = text() == QLatin1String("1");
        for (int p = count(); p > 0 && ok; --p) k.Parts << text();
        T->Keys << k;
    }
    for (int n = count(); n > 0 && ok; --n) T->ForeignKeys << text();
    return ok && i == f.size() && !T->Table.isEmpty();
}

bool ReadCache(const QString& File, const QByteArray& Key, TqoShapes* Shapes)
{
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.readLine().trimmed() != kCacheForm + ' ' + Key) return false;
    TqoShapes shapes;
    bool ended = false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        // The last line says the file is whole.
        if (line == "end") {
            ended = f.atEnd();
            break;
        }
        TqoTableShape t;
        if (!ShapeOfLine(line, &t) || shapes.contains(t.Table)) return false;
        shapes.insert(t.Table, t);
    }
    if (!ended || shapes.isEmpty()) return false;
    *Shapes = shapes;
    return true;
}

void WriteCache(const QString& File, const QByteArray& Key, const TqoShapes& Shapes)
{
    // Whole or not at all: another command may read it, or write it, meanwhile.
    QSaveFile f(File);
    if (!f.open(QIODevice::WriteOnly)) throw TqoDbStop{QStringLiteral("cannot write %1: %2").arg(File, f.errorString())};
    f.write(kCacheForm + ' ' + Key + '\n');
    for (const TqoTableShape& t : Shapes) f.write(LineOf(t) + '\n');
    f.write("end\n");
    if (!f.commit()) throw TqoDbStop{QStringLiteral("cannot write %1: %2").arg(File, f.errorString())};
}

// A name no company's database can have (those take letters, digits and '_' only), unique to
// this command.
QString ScratchName()
{
    return QStringLiteral("ombrit-shapes-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// The scratch database of one command, with a session of its own in it; dropped when it ends,
// whichever way.
class TScratch {
public:
    TScratch(QSqlDatabase& Admin, const TqoShapeCache& Cache) : Admin(Admin), Cache(Cache), Name(ScratchName()) {}
    QSqlDatabase Make()
    {
        if (Cache.Making) Cache.Making(Name);
        // Without IF NOT EXISTS: a database of that name, whoever made it, is never taken.
        DbExec(Admin, QStringLiteral("CREATE DATABASE %1 %2 COMMENT %3").arg(SqlName(Name), ProgramCharset(), SqlStr(Cache.Mark)));
        Made = true;
        QSqlDatabase db = QSqlDatabase::cloneDatabase(Admin, Connection());
        db.setDatabaseName(Name);
        if (!db.open()) throw TqoDbStop{QStringLiteral("cannot connect to the server: ") + db.lastError().text()};
        DbExec(db, QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, ''), 'NO_BACKSLASH_ESCAPES')"));
        // A table is made before those its foreign keys name.
        DbExec(db, QStringLiteral("SET SESSION foreign_key_checks = 0"));
        return db;
    }
    // Said when the drop fails; a command that stopped already drops what it can.
    void Drop()
    {
        if (!Made) return;
        QSqlDatabase::removeDatabase(Connection());
        DropDatabase(Admin, Name);
        Made = false;
        if (Cache.Dropped) Cache.Dropped(Name);
    }
    ~TScratch()
    {
        if (!Made) return;
        QSqlDatabase::removeDatabase(Connection());
        // Left to the next command's cleaning when its record cannot be crossed off: a
        // destructor that threw would end the command without its words.
        try {
            QSqlQuery q(Admin);
            if (DbRun(q, QStringLiteral("SET STATEMENT lock_wait_timeout = %1 FOR DROP DATABASE IF EXISTS %2")
                             .arg(LockWaitSeconds())
                             .arg(SqlName(Name))) &&
                Cache.Dropped)
                Cache.Dropped(Name);
        } catch (const TqoDbStop&) {
        }
    }
    QString Connection() const { return QStringLiteral("shapes_") + Name; }

    QSqlDatabase& Admin;
    const TqoShapeCache& Cache;
    const QString Name;
    bool Made = false;
};

// What a column or key is, in the words that compare it with the program's.
QString Described(const TqoKeyShape& K)
{
    QStringList parts;
    for (const QString& p : K.Parts) {
        const QString prefix = p.section(u'/', -2, -2);
        parts << JudgedName(p.section(u'/', 0, -3)) + (prefix.isEmpty() ? QString() : u'(' + prefix + u')') +
                     (p.endsWith(QLatin1String("/D")) ? QStringLiteral(" DESC") : QString());
    }
    QString s = (K.Unique ? QStringLiteral("unique on (") : QStringLiteral("on (")) + parts.join(QStringLiteral(", ")) + u')';
    if (K.Type != QLatin1String("BTREE")) s += u' ' + VisibleText(K.Type.toLower());
    return s;
}

// The parts in which Copy's column differs from Program's, each as Which one has it.
QStringList ColumnDifferences(const TqoColumnShape& C, const TqoColumnShape& P, const TqoColumnShape& Which)
{
    QStringList parts;
    if (C.Type != P.Type) parts << Which.Type;
    if (C.Charset != P.Charset) parts << QStringLiteral("character set ") + (Which.Charset.isEmpty() ? QStringLiteral("none") : Which.Charset);
    if (C.Collation != P.Collation) parts << QStringLiteral("collation ") + (Which.Collation.isEmpty() ? QStringLiteral("none") : Which.Collation);
    if (C.Nullable != P.Nullable) parts << (Which.Nullable == QLatin1String("YES") ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"));
    if (C.Default != P.Default) parts << (Which.Default.isEmpty() ? QStringLiteral("no default") : Which.Default);
    if (C.Extra != P.Extra) parts << (Which.Extra.isEmpty() ? QStringLiteral("no extra") : Which.Extra);
    if (C.Generation != P.Generation)
        parts << (Which.Generation.isEmpty() ? QStringLiteral("not generated") : QStringLiteral("generated as ") + Which.Generation);
    return parts;
}

QString ForeignKeyWords(const QString& Table, const QString& Key)
{
    // column>table.column|own|delete|update
    const QStringList f = Key.split(u'|');
    const QString from = f.value(0).section(u'>', 0, 0), to = f.value(0).section(u'>', 1);
    return QStringLiteral("the foreign key of %1 to %2%3 (on delete %4, on update %5)")
        .arg(JudgedName(Table + u'.' + from), f.value(1) == QLatin1String("own") ? QString() : QStringLiteral("another database's "),
             JudgedName(to), VisibleText(f.value(2)), VisibleText(f.value(3)));
}

// How the copy's table C differs from the program's P, a part each.
QStringList Differences(const TqoTableShape& C, const TqoTableShape& P)
{
    QStringList out;
    const QString t = JudgedName(C.Table);
    if (C.Collation != P.Collation)
        out << QStringLiteral("the table %1: collation %2, where the program has %3").arg(t, VisibleText(C.Collation), P.Collation);
    const auto column = [](const QList<TqoColumnShape>& L, const QString& Name) {
        for (qsizetype i = 0; i < L.size(); ++i)
            if (L[i].Name == Name) return i;
        return qsizetype(-1);
    };
    for (const TqoColumnShape& p : P.Columns)
        if (column(C.Columns, p.Name) < 0) out << QStringLiteral("the table %1 lacks the column %2").arg(t, p.Name);
    // Columns both have, in the order of those both have: one put elsewhere is said once.
    QStringList order, programOrder;
    for (const TqoColumnShape& c : C.Columns) {
        const qsizetype i = column(P.Columns, c.Name);
        if (i < 0) {
            out << QStringLiteral("the column %1, which the program's table has not").arg(JudgedName(C.Table + u'.' + c.Name));
            continue;
        }
        order << c.Name;
        const QStringList copy = ColumnDifferences(c, P.Columns[i], c);
        if (!copy.isEmpty())
            out << QStringLiteral("the column %1: %2, where the program has %3")
                       .arg(JudgedName(C.Table + u'.' + c.Name), VisibleText(copy.join(QStringLiteral(", "))),
                            ColumnDifferences(c, P.Columns[i], P.Columns[i]).join(QStringLiteral(", ")));
    }
    for (const TqoColumnShape& p : P.Columns)
        if (order.contains(p.Name)) programOrder << p.Name;
    for (qsizetype i = 0; i < order.size(); ++i)
        if (order[i] != programOrder[i]) {
            out << QStringLiteral("the column %1: place %2 of the columns, where the program has %3")
                       .arg(JudgedName(C.Table + u'.' + order[i]))
                       .arg(column(C.Columns, order[i]) + 1)
                       .arg(column(P.Columns, order[i]) + 1);
            break;
        }
    const auto key = [](const QList<TqoKeyShape>& L, const QString& Name) -> const TqoKeyShape* {
        for (const TqoKeyShape& k : L)
            if (k.Name == Name) return &k;
        return nullptr;
    };
    for (const TqoKeyShape& p : P.Keys)
        if (!key(C.Keys, p.Name)) out << QStringLiteral("the table %1 lacks the key %2 %3").arg(t, p.Name, Described(p));
    for (const TqoKeyShape& c : C.Keys) {
        const TqoKeyShape* p = key(P.Keys, c.Name);
        if (!p)
            out << QStringLiteral("the key %1 of %2: %3").arg(JudgedName(c.Name), t, Described(c));
        else if (!(c == *p))
            out << QStringLiteral("the key %1 of %2: %3, where the program has %4")
                       .arg(JudgedName(c.Name), t, Described(c), Described(*p));
    }
    for (const QString& k : P.ForeignKeys)
        if (!C.ForeignKeys.contains(k)) out << QStringLiteral("the table %1 lacks ").arg(t) + ForeignKeyWords(P.Table, k);
    for (const QString& k : C.ForeignKeys)
        if (!P.ForeignKeys.contains(k)) out << ForeignKeyWords(C.Table, k);
    return out;
}

}  // namespace

QString JudgedName(const QString& Name)
{
    QString shown;
    for (const char c : Name.toUtf8().toLower()) {
        const auto b = static_cast<unsigned char>(c);
        shown += (b < 128 && (std::isalnum(b) || c == '_' || c == '.')) ? QChar::fromLatin1(c) : u'?';
    }
    return shown.left(130);
}

TqoShapes ShapesOf(QSqlDatabase& Admin, const QString& Db)
{
    return ReadShapes(Admin, Db);
}

QString ShapeCacheFile(const QByteArray& Hash)
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = base + QStringLiteral("/ombrit");
    // Two commands may make it at once: made by either is made.
    if (!QFileInfo(folder).isDir() && !(QDir().mkpath(base) && QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) &&
        !QFileInfo(folder).isDir())
        throw TqoDbStop{QStringLiteral("cannot make the folder ") + folder};
    return folder + QStringLiteral("/table-shapes-") + QString::fromLatin1(Hash.left(16));
}

TqoShapes SchemaShapes(QSqlDatabase& Admin, const TqoDbSchema& Schema, const TqoShapeCache& Cache)
{
    const QByteArray key = Schema.Hash + ' ' + Field(DbValue(Admin, QStringLiteral("SELECT VERSION()")));
    TqoShapes shapes;
    if (ReadCache(Cache.File, key, &shapes)) return shapes;
    {
        // Made as scripts/db create makes a database of this build.
        TScratch scratch(Admin, Cache);
        {
            QSqlDatabase db = scratch.Make();
            for (const QString& statement : SplitSqlScript(Schema.Sql))
                DbExec(db, statement, QStringLiteral("this build's schema does not load"));
            shapes = ReadShapes(db, scratch.Name);
        }
        scratch.Drop();
    }
    WriteCache(Cache.File, key, shapes);
    return shapes;
}

QStringList JudgeCopy(QSqlDatabase& Admin, const QString& Stage, const TqoDbSchema& Schema, const TqoShapes& Program)
{
    const QString q = SqlStr(Stage);
    const QSet<QString> tables(Schema.TablesWithUpgrade.cbegin(), Schema.TablesWithUpgrade.cend());
    const QSet<QString> columns(Schema.Columns.cbegin(), Schema.Columns.cend());
    QStringList out;
    QSqlQuery r = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, TABLE_TYPE, IFNULL(ENGINE, ''), CREATE_OPTIONS LIKE '%partitioned%' "
        "FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1").arg(q));
    QStringList engines, partitioned;
    while (r.next()) {
        const QString name = JudgedName(r.value(0).toString());
        const QString type = r.value(1).toString().toLower();
        if (type != QLatin1String("base table")) {
            out << (type == QLatin1String("system versioned") ? QStringLiteral("the system-versioned table ")
                                                               : QStringLiteral("the ") + JudgedName(type) + u' ') +
                       name;
            continue;
        }
        if (!tables.contains(r.value(0).toString().toLower())) out << QStringLiteral("the table ") + name;
        if (r.value(2).toString() != QLatin1String("InnoDB"))
            engines << QStringLiteral("the table %1 of the engine %2").arg(name, JudgedName(r.value(2).toString()));
        if (r.value(3).toBool()) partitioned << QStringLiteral("the partitioned table ") + name;
    }
    out << engines << partitioned;
    for (const QString& c : DbColumn(Admin, QStringLiteral(
             "SELECT CONCAT(TABLE_NAME, '.', CONSTRAINT_NAME) FROM information_schema.CHECK_CONSTRAINTS "
             "WHERE CONSTRAINT_SCHEMA = %1").arg(q)))
        out << QStringLiteral("the check constraint ") + JudgedName(c);

    const TqoShapes shapes = ReadShapes(Admin, Stage);
    QSet<QString> uniqueNames;
    for (const TqoTableShape& t : Program)
        for (const TqoKeyShape& k : t.Keys)
            if (k.Unique) uniqueNames << k.Name;
    for (const TqoTableShape& t : shapes) {
        if (!tables.contains(t.Table)) continue;
        for (const TqoColumnShape& c : t.Columns)
            if (!columns.contains(t.Table + u'.' + c.Name)) out << QStringLiteral("the column ") + JudgedName(t.Table + u'.' + c.Name);
        // A key of repeats under the name of a unique one: the upgrade's IF NOT EXISTS would keep it.
        for (const TqoKeyShape& k : t.Keys)
            if (!k.Unique && uniqueNames.contains(k.Name))
                out << QStringLiteral("the key %1 of %2, which the program has unique").arg(JudgedName(k.Name), JudgedName(t.Table));
        // A foreign key acts on the rows as the upgrade changes them: only the program's.
        const QStringList own = Program.value(t.Table).ForeignKeys;
        for (const QString& k : t.ForeignKeys)
            if (!own.contains(k)) out << ForeignKeyWords(t.Table, k);
    }
    // Without its primary key the record of the upgrade's steps cannot tell which ran.
    const QString record = QStringLiteral("qosyupgrade");
    for (const TqoKeyShape& p : Program.value(record).Keys) {
        if (p.Name != QLatin1String("primary") || !shapes.contains(record)) continue;
        const TqoKeyShape* c = nullptr;
        for (const TqoKeyShape& k : shapes[record].Keys)
            if (k.Name == p.Name) c = &k;
        if (!c)
            out << QStringLiteral("the table %1 lacks the key %2 %3").arg(record, p.Name, Described(p));
        else if (!(*c == p))
            out << QStringLiteral("the key %1 of %2: %3, where the program has %4").arg(p.Name, record, Described(*c), Described(p));
    }
    for (const QString& c : DbColumn(Admin, QStringLiteral(
             "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = %1")
                                         .arg(q)))
        out << QStringLiteral("the trigger ") + JudgedName(c);
    r = DbExec(Admin, QStringLiteral("SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES "
                                     "WHERE ROUTINE_SCHEMA = %1").arg(q));
    while (r.next()) out << QStringLiteral("the %1 %2").arg(JudgedName(r.value(0).toString()), JudgedName(r.value(1).toString()));
    for (const QString& c : DbColumn(Admin, QStringLiteral(
             "SELECT EVENT_NAME FROM information_schema.EVENTS WHERE EVENT_SCHEMA = %1").arg(q)))
        out << QStringLiteral("the event ") + JudgedName(c);
    out.removeDuplicates();
    return out;
}

QStringList CompareCopy(QSqlDatabase& Admin, const QString& Stage, const TqoShapes& Program)
{
    const TqoShapes shapes = ReadShapes(Admin, Stage);
    QStringList out;
    for (const TqoTableShape& p : Program) {
        const auto c = shapes.constFind(p.Table);
        if (c == shapes.cend())
            out << QStringLiteral("the table %1 is not there").arg(p.Table);
        else if (!(*c == p))
            out << Differences(*c, p);
    }
    return out;
}

namespace {

// A table's counter and its column, as the copy Stage holds them.
struct TCounter {
    QString Table, Column, Type, Next;
    bool Unsigned = false;
    bool Read = false;  // Next is a number
    quint64 NextValue = 0, Top = 0;
    QString Said() const
    {
        return QStringLiteral("the table %1, whose counter (AUTO_INCREMENT) is at %2, beyond what its column %3 (%4%5) "
                              "takes for a new row")
            .arg(JudgedName(Table), Next, JudgedName(Column), Type, Unsigned ? QStringLiteral(" unsigned") : QString());
    }
};

QList<TCounter> CountersOf(QSqlDatabase& Admin, const QString& Stage)
{
    // The counters and their columns read apart, as ReadShapes reads the keys' rules: joined,
    // the second read opens every database's tables, and on a cluster's node a change of another
    // database replicated meanwhile ends it as a deadlock, the more often the busier the cluster.
    QHash<QString, QString> counters;
    QSqlQuery t = DbExec(Admin, QStringLiteral("SELECT TABLE_NAME, AUTO_INCREMENT FROM information_schema.TABLES "
                                               "WHERE TABLE_SCHEMA = %1 AND AUTO_INCREMENT IS NOT NULL").arg(SqlStr(Stage)));
    while (t.next()) counters.insert(t.value(0).toString(), t.value(1).toString());
    QSqlQuery q = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_TYPE LIKE '%unsigned%' FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = %1 AND EXTRA LIKE '%auto_increment%' ORDER BY 1").arg(SqlStr(Stage)));
    // The highest number of each integer type, signed and unsigned.
    static const QMap<QString, QPair<quint64, quint64>> highest = {
        {QStringLiteral("tinyint"), {127, 255}},
        {QStringLiteral("smallint"), {32767, 65535}},
        {QStringLiteral("mediumint"), {8388607, 16777215}},
        {QStringLiteral("int"), {2147483647, 4294967295ULL}},
        {QStringLiteral("bigint"), {9223372036854775807ULL, 18446744073709551615ULL}},
    };
    QList<TCounter> out;
    while (q.next()) {
        const auto counter = counters.constFind(q.value(0).toString());
        if (counter == counters.cend()) continue;
        TCounter c;
        c.Table = q.value(0).toString();
        c.Column = q.value(1).toString();
        c.Type = q.value(2).toString().toLower();
        if (!highest.contains(c.Type)) continue;
        c.Unsigned = q.value(3).toInt() == 1;
        c.Top = c.Unsigned ? highest[c.Type].second : highest[c.Type].first;
        c.Next = *counter;
        c.NextValue = counter->toULongLong(&c.Read);
        out << c;
    }
    return out;
}

}  // namespace

QStringList SetCountersBeyondTheirColumns(QSqlDatabase& Admin, const QString& Stage, const TqoShapes& Program)
{
    QStringList said;
    for (const TCounter& c : CountersOf(Admin, Stage)) {
        if (!c.Read || c.NextValue <= c.Top) continue;
        // The copy holds the program's tables alone by now: the statement names the program's own.
        const auto shape = Program.constFind(c.Table.toLower());
        if (shape == Program.cend()) continue;
        // Lowered to the column's highest row + 1, or 1 for an empty table.
        DbExec(Admin, QStringLiteral("ALTER TABLE %1.%2 AUTO_INCREMENT = 1").arg(SqlName(Stage), SqlName(shape->Table)));
        const QString now = DbValue(Admin, QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES WHERE "
                                                          "TABLE_SCHEMA = %1 AND TABLE_NAME = %2")
                                               .arg(SqlStr(Stage), SqlStr(shape->Table)));
        // A highest row at the column's end leaves no room either way: FullCounters says so.
        bool read = false;
        if (now.toULongLong(&read) >= c.Top || !read) continue;
        said << QStringLiteral("the counter (AUTO_INCREMENT) of the table %1 was at %2, beyond what its column %3 (%4%5) "
                               "holds; it is set to the table's highest row + 1: %6")
                    .arg(JudgedName(c.Table), c.Next, JudgedName(c.Column), c.Type,
                         c.Unsigned ? QStringLiteral(" unsigned") : QString(), VisibleText(now));
    }
    return said;
}

QStringList FullCounters(QSqlDatabase& Admin, const QString& Stage)
{
    QStringList full;
    // At the highest number, the row given it leaves none for the next: no room either.
    for (const TCounter& c : CountersOf(Admin, Stage))
        if (c.Read && c.NextValue >= c.Top) full << c.Said();
    return full;
}
