#include "dbtool/qoDbCopyShape.h"

#include <QCoreApplication>
#include <QFile>
#include <QPair>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <optional>

#include "dbtool/qoDbStop.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

// Bumped whenever what a shape holds changes: a cache of another form is made anew.
const QByteArray kCacheForm = "ombrit table shapes 1";

QString Lower(const QVariant& V)
{
    return V.toString().toLower();
}

// The shapes' parts read from information_schema for the database Db (a value, never a name
// of its, goes into the statement).
QMap<QString, TqoTableShape> ReadShapes(QSqlDatabase& Admin, const QString& Db, const QString& Table = QString())
{
    // One table's alone where it is named: information_schema then opens that one only.
    const QString where = QStringLiteral("TABLE_SCHEMA = ") + SqlStr(Db) +
                          (Table.isEmpty() ? QString() : QStringLiteral(" AND TABLE_NAME = ") + SqlStr(Table));
    QMap<QString, TqoTableShape> shapes;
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
    q = DbExec(Admin, QStringLiteral(
        "SELECT k.TABLE_NAME, k.COLUMN_NAME, k.REFERENCED_TABLE_NAME, k.REFERENCED_COLUMN_NAME, "
        "IF(k.REFERENCED_TABLE_SCHEMA = %1, 'own', 'other'), r.DELETE_RULE, r.UPDATE_RULE "
        "FROM information_schema.KEY_COLUMN_USAGE k JOIN information_schema.REFERENTIAL_CONSTRAINTS r ON ("
        "r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND r.TABLE_NAME = k.TABLE_NAME AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME) "
        "WHERE k.TABLE_SCHEMA = %1 AND k.REFERENCED_TABLE_NAME IS NOT NULL%2")
                      .arg(SqlStr(Db), Table.isEmpty() ? QString() : QStringLiteral(" AND k.TABLE_NAME = ") + SqlStr(Table)));
    while (q.next()) {
        const auto t = shapes.find(Lower(q.value(0)));
        if (t == shapes.end()) continue;
        t->ForeignKeys << QStringList{Lower(q.value(1)) + u'>' + Lower(q.value(2)) + u'.' + Lower(q.value(3)),
                                      q.value(4).toString(), Lower(q.value(5)), Lower(q.value(6))}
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

void Add(TqoKnownShapes& Known, const TqoTableShape& T)
{
    QList<TqoTableShape>& list = Known.Tables[T.Table];
    if (!list.contains(T)) list << T;
}

bool ReadCache(const QString& File, const QByteArray& Key, TqoKnownShapes* Known)
{
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (f.readLine().trimmed() != kCacheForm + ' ' + Key) return false;
    TqoKnownShapes known;
    while (!f.atEnd()) {
        TqoTableShape t;
        if (!ShapeOfLine(f.readLine().trimmed(), &t)) return false;
        Add(known, t);
    }
    if (known.Tables.isEmpty()) return false;
    *Known = known;
    return true;
}

void WriteCache(const QString& File, const QByteArray& Key, const TqoKnownShapes& Known)
{
    // Whole or not at all: another command may read it meanwhile.
    QSaveFile f(File);
    if (!f.open(QIODevice::WriteOnly)) throw TqoDbStop{QStringLiteral("cannot write %1: %2").arg(File, f.errorString())};
    f.write(kCacheForm + ' ' + Key + '\n');
    for (const QList<TqoTableShape>& shapes : Known.Tables)
        for (const TqoTableShape& t : shapes) f.write(LineOf(t) + '\n');
    if (!f.commit()) throw TqoDbStop{QStringLiteral("cannot write %1: %2").arg(File, f.errorString())};
}

// A name no company's database can have (those take letters, digits and '_' only), unique to
// this command.
QString ScratchName(int Index)
{
    return QStringLiteral("ombrit-shapes-%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(Index)
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// Scratch databases of one command, one per collation, each with a session of its own in it;
// all dropped when it ends, whichever way.
class TScratch {
public:
    TScratch(QSqlDatabase& Admin, const TqoShapeCache& Cache) : Admin(Admin), Cache(Cache) {}
    // Said when a drop fails; a command that stopped already drops what it can.
    void Drop()
    {
        while (!Made.isEmpty()) {
            const QString name = Made.takeFirst();
            QSqlDatabase::removeDatabase(QStringLiteral("shapes_") + name);
            DbExec(Admin, QStringLiteral("DROP DATABASE %1").arg(SqlName(name)));
            if (Cache.Dropped) Cache.Dropped(name);
        }
    }
    ~TScratch()
    {
        for (const QString& name : Made) {
            QSqlDatabase::removeDatabase(QStringLiteral("shapes_") + name);
            if (QSqlQuery(Admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(SqlName(name))) && Cache.Dropped)
                Cache.Dropped(name);
        }
    }
    // The scratch database of Collation and its session, made at first use.
    QPair<QString, QSqlDatabase> In(const QString& Collation)
    {
        static const QRegularExpression collation(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (!collation.match(Collation).hasMatch()) throw TqoDbStop{QStringLiteral("no collation %1").arg(VisibleText(Collation))};
        if (Of.contains(Collation)) return {Of[Collation], QSqlDatabase::database(QStringLiteral("shapes_") + Of[Collation])};
        const QString name = ScratchName(int(Made.size()));
        if (Cache.Making) Cache.Making(name);
        // Without IF NOT EXISTS: a database of that name, whoever made it, is never taken.
        DbExec(Admin, QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE %2").arg(SqlName(name), Collation));
        Made << name;
        Of.insert(Collation, name);
        QSqlDatabase db = QSqlDatabase::cloneDatabase(Admin, QStringLiteral("shapes_") + name);
        db.setDatabaseName(name);
        if (!db.open()) throw TqoDbStop{QStringLiteral("cannot connect to the server: ") + db.lastError().text()};
        DbExec(db, QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, ''), 'NO_BACKSLASH_ESCAPES')"));
        // A table is made apart from those its foreign keys name, and made again in place.
        DbExec(db, QStringLiteral("SET SESSION foreign_key_checks = 0"));
        return {name, db};
    }
    // The definition each table of the scratch database of a collation was made from.
    QMap<QString, QMap<QString, QString>> Present;

private:
    QSqlDatabase& Admin;
    const TqoShapeCache& Cache;
    QStringList Made;
    QMap<QString, QString> Of;
};

// How a schema makes each of its tables: its CREATE TABLE, the ALTER TABLEs after it, and the
// table it is made LIKE. Empty when the schema holds a statement of another kind (of those,
// INSERTs aside, which change no table's shape).
struct TDefinitions {
    QMap<QString, QStringList> Statements;
    QMap<QString, QString> Like;
    QStringList Order;
};
std::optional<TDefinitions> DefinitionsOf(const QString& Sql)
{
    static const QRegularExpression create(
        QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?([A-Za-z0-9_]+)`?(?:\\s+LIKE\\s+`?([A-Za-z0-9_]+)`?)?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alter(QStringLiteral("^ALTER\\s+TABLE\\s+`?([A-Za-z0-9_]+)`?\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insert(QStringLiteral("^INSERT\\s"), QRegularExpression::CaseInsensitiveOption);
    TDefinitions d;
    for (const QString& statement : SplitSqlScript(Sql)) {
        if (const auto m = create.match(statement); m.hasMatch()) {
            const QString t = m.captured(1).toLower();
            if (d.Statements.contains(t)) return std::nullopt;
            d.Statements[t] = {statement};
            if (m.hasCaptured(2)) d.Like[t] = m.captured(2).toLower();
            d.Order << t;
        } else if (const auto a = alter.match(statement); a.hasMatch() && d.Statements.contains(a.captured(1).toLower())) {
            d.Statements[a.captured(1).toLower()] << statement;
        } else if (!insert.match(statement).hasMatch()) {
            return std::nullopt;
        }
    }
    return d;
}

// The shapes the schema gives its tables, made as a database of its build was: in the
// build's collation, each table by its statements in order. A table made by the same
// statements in the same collation as one made already is not made again.
void AddShapesMadeBy(const TqoKnownSchema& Schema, TScratch& Scratch, QSet<QString>& Made, TqoKnownShapes& Known)
{
    const std::optional<TDefinitions> d = DefinitionsOf(Schema.Sql);
    const QString why = QStringLiteral("the schema of %1 does not load").arg(Schema.Name);
    if (!d)
        throw TqoDbStop{QStringLiteral("the schema of %1 holds a statement other than CREATE TABLE, ALTER TABLE and INSERT, "
                                       "or makes a table twice: the shapes of its tables are not made")
                            .arg(Schema.Name)};
    const std::function<QString(const QString&)> key = [&](const QString& T) {
        return Schema.Collation + u'\n' + d->Statements[T].join(u'\n') +
               (d->Like.contains(T) ? QStringLiteral("\nLIKE\n") + key(d->Like[T]) : QString());
    };
    auto [scratch, db] = Scratch.In(Schema.Collation);
    QMap<QString, QString>& present = Scratch.Present[Schema.Collation];
    const std::function<void(const QString&)> make = [&](const QString& T) {
        if (present.value(T) == key(T)) return;
        if (d->Like.contains(T)) make(d->Like[T]);
        if (present.contains(T)) DbExec(db, QStringLiteral("DROP TABLE ") + SqlName(T), why);
        present.remove(T);
        for (const QString& statement : d->Statements[T]) DbExec(db, statement, why);
        present.insert(T, key(T));
    };
    for (const QString& t : d->Order) {
        if (Made.contains(key(t))) continue;
        make(t);
        for (const TqoTableShape& shape : ReadShapes(db, scratch, t)) Add(Known, shape);
        Made << key(t);
    }
}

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
            out << QStringLiteral("the column ") + JudgedName(C.Table + u'.' + c.Name);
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

QMap<QString, TqoTableShape> ShapesOf(QSqlDatabase& Admin, const QString& Db)
{
    return ReadShapes(Admin, Db);
}

TqoKnownShapes KnownShapes(QSqlDatabase& Admin, const TqoDbSchema& Schema, const TqoShapeCache& Cache)
{
    const QByteArray key = Schema.Hash + ' ' + Field(DbValue(Admin, QStringLiteral("SELECT VERSION()")));
    TqoKnownShapes known;
    if (ReadCache(Cache.File, key, &known)) return known;
    {
        TScratch scratch(Admin, Cache);
        QSet<QString> made;
        for (const TqoKnownSchema& s : Schema.Known) AddShapesMadeBy(s, scratch, made, known);
        scratch.Drop();
    }
    WriteCache(Cache.File, key, known);
    return known;
}

QStringList JudgeCopy(QSqlDatabase& Admin, const QString& Stage, const TqoKnownShapes& Known)
{
    const QString q = SqlStr(Stage);
    QStringList out;
    QSqlQuery r = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, TABLE_TYPE, IFNULL(ENGINE, ''), CREATE_OPTIONS LIKE '%partitioned%' "
        "FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1").arg(q));
    QStringList base;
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
        base << r.value(0).toString().toLower();
        if (!Known.Tables.contains(r.value(0).toString().toLower())) out << QStringLiteral("the table ") + name;
        if (r.value(2).toString() != QLatin1String("InnoDB"))
            engines << QStringLiteral("the table %1 of the engine %2").arg(name, JudgedName(r.value(2).toString()));
        if (r.value(3).toBool()) partitioned << QStringLiteral("the partitioned table ") + name;
    }
    out << engines << partitioned;
    for (const QString& c : DbColumn(Admin, QStringLiteral(
             "SELECT CONCAT(TABLE_NAME, '.', CONSTRAINT_NAME) FROM information_schema.CHECK_CONSTRAINTS "
             "WHERE CONSTRAINT_SCHEMA = %1").arg(q)))
        out << QStringLiteral("the check constraint ") + JudgedName(c);

    const QMap<QString, TqoTableShape> shapes = ReadShapes(Admin, Stage);
    QSet<QString> uniqueNames;
    for (const QList<TqoTableShape>& list : Known.Tables)
        for (const TqoTableShape& t : list)
            for (const TqoKeyShape& k : t.Keys)
                if (k.Unique) uniqueNames << k.Name;
    // A key of repeats under the name of a unique one: the upgrade's IF NOT EXISTS would keep it.
    for (const TqoTableShape& t : shapes)
        for (const TqoKeyShape& k : t.Keys)
            if (!k.Unique && uniqueNames.contains(k.Name))
                out << QStringLiteral("the key %1 of %2, which the program has unique").arg(JudgedName(k.Name), JudgedName(t.Table));
    // Each table of a name the program has: one of the shapes a known schema gave it, whichever
    // (a backup taken while an upgrade was stopped holds tables of two builds). Said against
    // the closest, and of those this build's.
    for (const TqoTableShape& t : shapes) {
        const auto known = Known.Tables.constFind(t.Table);
        if (known == Known.Tables.cend() || known->contains(t)) continue;
        std::optional<QStringList> closest;
        for (const TqoTableShape& p : *known) {
            const QStringList d = Differences(t, p);
            if (!closest || d.size() < closest->size()) closest = d;
        }
        out << *closest;
    }
    for (const QString& c : DbColumn(Admin, QStringLiteral(
             "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = %1 OR EVENT_OBJECT_SCHEMA = %1")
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
