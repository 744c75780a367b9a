#include "dbtool/qoDbBackupText.h"

#include <QRegularExpression>
#include <cstring>
#include <optional>

#include "dbtool/qoDbStop.h"
#include "foundation/query/qoSQLName.h"

namespace {

bool Blank(char C) { return C == ' ' || C == '\t'; }
bool Letter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool Digit(char C) { return C >= '0' && C <= '9'; }
// [A-Za-z0-9_$]: a character of a bare name.
bool NameChar(char C) { return Letter(C) || Digit(C) || C == '_' || C == '$'; }
bool NameStart(char C) { return Letter(C) || C == '_' || C == '$'; }

// Letters of ASCII alone change case: a byte of another alphabet's text is no letter here.
QByteArray Upper(QByteArrayView S)
{
    QByteArray out(S.data(), S.size());
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return out;
}
QByteArray Lower(QByteArrayView S)
{
    QByteArray out(S.data(), S.size());
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
}

// At most Length bytes of S from At, none past its end.
QByteArrayView Part(const QByteArray& S, qsizetype At, qsizetype Length)
{
    if (At >= S.size()) return QByteArrayView();
    return QByteArrayView(S.constData() + At, std::min(Length, S.size() - At));
}

qsizetype SkipBlanks(const QByteArray& S, qsizetype At)
{
    while (At < S.size() && Blank(S[At])) ++At;
    return At;
}
// Blanks and line ends: rows a line each are one statement.
qsizetype SkipSpace(const QByteArray& S, qsizetype At)
{
    while (At < S.size() && (Blank(S[At]) || S[At] == '\n')) ++At;
    return At;
}
bool AllBlank(const QByteArray& S) { return SkipBlanks(S, 0) == S.size(); }
bool EndsWithSemicolon(const QByteArray& S)
{
    qsizetype e = S.size();
    while (e > 0 && Blank(S[e - 1])) --e;
    return e > 0 && S[e - 1] == ';';
}

// The name at From: `name` or a bare word; Taken: how many bytes it takes (a backtick with no
// name after it takes two, as the reading of rows always has).
struct TName {
    QByteArray Name;
    qsizetype Taken = 0;
};
TName NameAt(const QByteArray& S, qsizetype From)
{
    if (From < S.size() && S[From] == '`') {
        const qsizetype q = S.indexOf('`', From + 1);
        if (q > From + 1) return {S.mid(From + 1, q - From - 1), q - From + 1};
        return {QByteArray(), 2};
    }
    qsizetype e = From;
    while (e < S.size() && NameChar(S[e])) ++e;
    return {S.mid(From, e - From), e - From};
}

// S without its strings quoted by Quote, a backslash escaping the byte after it. Once a quote
// finds no end, no later one can: each later quote was taken as escaped by that reading.
QByteArray WithoutQuoted(const QByteArray& S, char Quote)
{
    QByteArray out;
    qsizetype i = 0;
    const qsizetype n = S.size();
    while (i < n) {
        const qsizetype q = S.indexOf(Quote, i);
        if (q < 0) break;
        qsizetype p = q + 1;
        bool closed = false;
        while (p < n) {
            if (S[p] == '\\') {
                if (p + 1 >= n) break;
                p += 2;
            } else if (S[p] == Quote) {
                closed = true;
                break;
            } else {
                ++p;
            }
        }
        if (!closed) break;
        out.append(S.constData() + i, q - i);
        i = p + 1;
    }
    if (i == 0) return S;
    out.append(S.constData() + i, n - i);
    return out;
}

// S without its quoted strings, with each quoted name as `` and without the marks of versioned
// comments: what is left is what the server may take for words of a statement.
QByteArray Bare(const QByteArray& Line)
{
    const QByteArray s = WithoutQuoted(WithoutQuoted(Line, '\''), '"');
    QByteArray named;
    qsizetype i = 0;
    for (;;) {
        const qsizetype q = s.indexOf('`', i);
        if (q < 0) break;
        const qsizetype e = s.indexOf('`', q + 1);
        if (e < 0) break;
        named.append(s.constData() + i, q - i).append("``");
        i = e + 1;
    }
    named.append(s.constData() + i, s.size() - i);
    QByteArray out;
    out.reserve(named.size());
    for (qsizetype p = 0; p < named.size();) {
        if (named.mid(p, 3) == "/*!") {
            p += 3;
            while (p < named.size() && Digit(named[p])) ++p;
        } else if (named.mid(p, 2) == "*/") {
            p += 2;
        } else {
            out.append(named[p++]);
        }
    }
    return out;
}

QRegularExpression Rx(const char* Pattern)
{
    return QRegularExpression(QString::fromLatin1(Pattern), QRegularExpression::DotMatchesEverythingOption);
}
bool Has(const QRegularExpression& R, const QString& S) { return R.match(S).hasMatch(); }

const QString kNoValues = QStringLiteral("it holds an INSERT that gives no rows of its own (a dump gives them as VALUES)");

// A name from the file, or of the server's, said so that no byte of it acts on the terminal.
QString Said(const QByteArray& Name) { return VisibleText(QString::fromUtf8(Name)); }

// --- What the load's watch may take for a dump's plain work -------------------------------

// Statement, the text the client sends as one statement, when it is made only of what the
// client and the server read alike: quoted strings and names, versioned comments' marks, no
// other comment, and one ';', its last byte but blanks. Its words outside quotes, upper case,
// with each string as '' and each quoted name as ``, without the ';'; empty when it is not.
QByteArray PlainWords(const QByteArray& Statement)
{
    QByteArray out;
    const qsizetype n = Statement.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = Statement[i];
        if (c == '\'' || c == '"' || c == '`') {
            qsizetype p = i + 1;
            for (;;) {
                if (p >= n) return QByteArray();
                if (c != '`' && Statement[p] == '\\') {
                    p += 2;
                    continue;
                }
                if (Statement[p] == c) {
                    if (c == '`' && p + 1 < n && Statement[p + 1] == '`') {
                        p += 2;
                        continue;
                    }
                    break;
                }
                ++p;
            }
            out.append(c).append(c);
            i = p + 1;
        } else if (c == '/' && i + 1 < n && Statement[i + 1] == '*') {
            qsizetype p = i + 2;
            if (p < n && Statement[p] == 'M') ++p;
            if (p >= n || Statement[p] != '!') return QByteArray();
            ++p;
            while (p < n && Digit(Statement[p])) ++p;
            out.append(' ');
            i = p;
        } else if (c == '*' && i + 1 < n && Statement[i + 1] == '/') {
            out.append(' ');
            i += 2;
        } else if (c == '#' || (c == '-' && i + 1 < n && Statement[i + 1] == '-')) {
            return QByteArray();
        } else if (c == ';') {
            qsizetype p = i + 1;
            while (p < n && (Blank(Statement[p]) || Statement[p] == '\n')) ++p;
            if (p != n) return QByteArray();
            return Upper(out);
        } else {
            out.append(c == '\n' ? ' ' : c);
            ++i;
        }
    }
    return QByteArray();
}

QList<QByteArray> WordsOf(const QByteArray& Words)
{
    QList<QByteArray> out;
    for (qsizetype i = 0; i < Words.size();) {
        if (NameChar(Words[i])) {
            qsizetype e = i;
            while (e < Words.size() && NameChar(Words[e])) ++e;
            out << Words.mid(i, e - i);
            i = e;
        } else {
            ++i;
        }
    }
    return out;
}

// The statement, not one of rows: a dump's plain work? A table dropped, made (without a SELECT
// or partitions), locked or unlocked, its keys turned off or on, a commit, or a SET of values
// without a call or a subquery (no parenthesis).
bool PlainStatement(const QByteArray& Statement)
{
    const QByteArray words = PlainWords(Statement);
    if (words.isEmpty()) return false;
    const QList<QByteArray> w = WordsOf(words);
    if (w.isEmpty()) return false;
    const bool noCall = !words.contains('(');
    if (w[0] == "SET" || (w[0] == "LOCK" && w.size() > 1 && (w[1] == "TABLES" || w[1] == "TABLE")))
        return noCall;
    if (w[0] == "UNLOCK" || w[0] == "COMMIT") return noCall && w.size() <= 2;
    if (w[0] == "DROP" && w.size() > 1 && (w[1] == "TABLE" || (w[1] == "TEMPORARY" && w.size() > 2 && w[2] == "TABLE")))
        return noCall;
    if (w[0] == "ALTER" && w.size() == 4 && w[1] == "TABLE" && (w[2] == "DISABLE" || w[2] == "ENABLE") && w[3] == "KEYS")
        return noCall && words.count("``") == 1;
    if (w[0] == "CREATE" && w.size() > 1 && w[1] == "TABLE")
        return !w.contains("SELECT") && !w.contains("PARTITION") && !w.contains("PARTITIONS");
    return false;
}

// A quoted string at At (a backslash escaping the byte after it): the index after it, -1 when
// it has no end.
qsizetype AfterString(const QByteArray& S, qsizetype At)
{
    const char* d = S.constData();
    const qsizetype n = S.size();
    qsizetype p = At + 1;
    while (p < n) {
        const char c = d[p];
        if (c == '\\') p += 2;
        else if (c == '\'') return p + 1;
        else ++p;
    }
    return -1;
}

// One value of a row as a dump writes it: NULL, a number, a string (with its character set's
// introducer), a hexadecimal or bit literal. The index after it, -1 when it is none of these.
qsizetype AfterValue(const QByteArray& S, qsizetype At)
{
    const qsizetype n = S.size();
    if (At >= n) return -1;
    const char c = S[At];
    if (c == '\'') return AfterString(S, At);
    if (c == '_') {
        qsizetype p = At + 1;
        while (p < n && (Letter(S[p]) || Digit(S[p]))) ++p;
        if (p == At + 1) return -1;
        p = SkipBlanks(S, p);
        if (p < n && S[p] == '\'') return AfterString(S, p);
        if (p + 1 < n && S[p] == '0' && (S[p + 1] == 'x' || S[p + 1] == 'X')) return AfterValue(S, p);
        return -1;
    }
    if ((c == 'N' || c == 'n') && Upper(Part(S, At, 4)) == "NULL") {
        const qsizetype p = At + 4;
        return p < n && NameChar(S[p]) ? -1 : p;
    }
    if ((c == 'X' || c == 'x' || c == 'B' || c == 'b') && At + 1 < n && S[At + 1] == '\'') {
        qsizetype p = At + 2;
        while (p < n && (Digit(S[p]) || (S[p] >= 'a' && S[p] <= 'f') || (S[p] >= 'A' && S[p] <= 'F'))) ++p;
        return p < n && S[p] == '\'' ? p + 1 : -1;
    }
    if (c == '0' && At + 1 < n && (S[At + 1] == 'x' || S[At + 1] == 'X' || S[At + 1] == 'b' || S[At + 1] == 'B')) {
        qsizetype p = At + 2;
        while (p < n && (Digit(S[p]) || (S[p] >= 'a' && S[p] <= 'f') || (S[p] >= 'A' && S[p] <= 'F'))) ++p;
        return p < n && NameChar(S[p]) ? -1 : p;
    }
    qsizetype p = At;
    if (p < n && (S[p] == '-' || S[p] == '+')) ++p;
    const qsizetype digits = p;
    while (p < n && Digit(S[p])) ++p;
    if (p < n && S[p] == '.') {
        ++p;
        while (p < n && Digit(S[p])) ++p;
    }
    if (p == digits || (p == digits + 1 && S[digits] == '.')) return -1;
    if (p < n && (S[p] == 'e' || S[p] == 'E')) {
        ++p;
        if (p < n && (S[p] == '-' || S[p] == '+')) ++p;
        const qsizetype exponent = p;
        while (p < n && Digit(S[p])) ++p;
        if (p == exponent) return -1;
    }
    return p < n && NameChar(S[p]) ? -1 : p;
}

// The line, fed as one statement, is rows as a dump writes them: INSERT or REPLACE (with its
// modifiers) INTO a table, its columns by name, and VALUES of nothing but values, to its ';'.
bool PlainRows(const QByteArray& S)
{
    const QByteArray head = Upper(Part(S, 0, 128));
    qsizetype p = 0;
    while (p < head.size() && Letter(head[p])) ++p;
    for (bool more = true; more;) {
        more = false;
        const qsizetype q = SkipSpace(head, p);
        if (q == p) return false;
        for (const char* w : {"LOW_PRIORITY", "HIGH_PRIORITY", "DELAYED", "IGNORE", "INTO"}) {
            const qsizetype l = qsizetype(std::strlen(w));
            if (head.mid(q, l) == w && q + l < head.size() && Blank(head[q + l])) {
                p = q + l;
                more = true;
                break;
            }
        }
        if (!more) p = q;
    }
    for (int part = 0; part < 2; ++part) {
        const TName t = NameAt(S, p);
        if (t.Name.isEmpty()) return false;
        p += t.Taken;
        if (part == 0 && p < S.size() && S[p] == '.') ++p;
        else break;
    }
    p = SkipSpace(S, p);
    if (p < S.size() && S[p] == '(') {
        ++p;
        for (;;) {
            p = SkipSpace(S, p);
            const TName t = NameAt(S, p);
            if (t.Name.isEmpty()) return false;
            p = SkipSpace(S, p + t.Taken);
            if (p < S.size() && S[p] == ',') ++p;
            else if (p < S.size() && S[p] == ')') break;
            else return false;
        }
        p = SkipSpace(S, p + 1);
    }
    const QByteArray values = Upper(Part(S, p, 6));
    if (values.startsWith("VALUES")) p += 6;
    else if (values.startsWith("VALUE")) p += 5;
    else return false;
    for (;;) {
        p = SkipSpace(S, p);
        if (p >= S.size() || S[p] != '(') return false;
        p = SkipSpace(S, p + 1);
        if (p < S.size() && S[p] != ')') {
            for (;;) {
                p = AfterValue(S, p);
                if (p < 0) return false;
                p = SkipSpace(S, p);
                if (p < S.size() && S[p] == ',') p = SkipSpace(S, p + 1);
                else break;
            }
        }
        if (p >= S.size() || S[p] != ')') return false;
        p = SkipSpace(S, p + 1);
        if (p < S.size() && S[p] == ',') ++p;
        else break;
    }
    return p < S.size() && S[p] == ';' && SkipSpace(S, p + 1) == S.size();
}

// The longest a table's definition, and a statement of rows over several lines, is held to
// learn whether it is plain (a statement longer than the server takes is none of a dump's).
constexpr qsizetype kHeldBytes = 1 << 20, kHeldRows = qsizetype(64) << 20;
constexpr int kHeldLines = 10000;

}  // namespace

TqoBackupLines::TqoBackupLines(const QString& File) : FFile(File)
{
    if (!FFile.open(QIODevice::ReadOnly)) throw TqoDbStop{QStringLiteral("it cannot be read: ") + FFile.errorString()};
}

bool TqoBackupLines::Next(QByteArray& Line)
{
    for (;;) {
        const qsizetype from = std::max(FAt, FSearched);
        const char* d = FBuffer.constData();
        if (const void* end = std::memchr(d + from, '\n', size_t(FBuffer.size() - from))) {
            const qsizetype at = static_cast<const char*>(end) - d;
            Line = QByteArray(d + FAt, at - FAt);
            FAt = FSearched = at + 1;
            ++FNumber;
            return true;
        }
        FSearched = FBuffer.size();
        if (FEnd) {
            if (FAt == FBuffer.size()) return false;
            Line = FBuffer.mid(FAt);
            FAt = FSearched = FBuffer.size();
            ++FNumber;
            return true;
        }
        FBuffer.remove(0, FAt);
        FSearched -= FAt;
        FAt = 0;
        const QByteArray more = FFile.read(4 << 20);
        if (more.isEmpty()) {
            if (FFile.error() != QFileDevice::NoError)
                throw TqoDbStop{QStringLiteral("it cannot be read: ") + FFile.errorString()};
            FEnd = true;
        }
        FBuffer += more;
    }
}

TqoBackupScan::TqoBackupScan(TMode Mode, const QStringList& OtherDatabases, const QStringList& BookkeepingTables,
                             const QString& OwnDb, const QString& Stage, const QByteArray& Mark)
    : FMode(Mode), FOwn(Lower(OwnDb.toUtf8())), FStage(SqlName(Stage).toUtf8()), FMark(Mark)
{
    for (const QString& d : OtherDatabases) FOther.insert(Lower(d.toUtf8()));
    for (const QString& t : BookkeepingTables) FBookkeeping.insert(Lower(t.toUtf8()));
}

void TqoBackupScan::Fail(const QString& Why) const
{
    throw TqoDbStop{Why + QStringLiteral(" (line %1)").arg(FLine)};
}

void TqoBackupScan::OneStatement(const QByteArray& Line) const
{
    if (FDelim != ";") return;
    QByteArray s = Bare(Line);
    qsizetype e = s.size();
    while (e > 0 && Blank(s[e - 1])) --e;
    if (e > 0 && s[e - 1] == ';') {
        --e;
        while (e > 0 && Blank(s[e - 1])) --e;
        s.truncate(e);
    }
    if (s.contains(';')) Fail(QStringLiteral("a line holds a second statement"));
}

// The table an INSERT names: one of another database is refused, one of the dump's own goes
// into the copy. A dump writes its rows as VALUES (after the column names, with
// --complete-insert): an INSERT ... SELECT, which may read what no row holds, is refused.
void TqoBackupScan::InsertInto(QByteArray& Line)
{
    const QByteArray h = Line.left(8192);
    const QByteArray u = Upper(Part(h, 0, 128));
    qsizetype p = 0;
    while (p < u.size() && u[p] >= 'A' && u[p] <= 'Z') ++p;
    p = SkipBlanks(u, p);
    for (bool more = true; more;) {
        more = false;
        for (const char* w : {"LOW_PRIORITY", "HIGH_PRIORITY", "DELAYED", "IGNORE"}) {
            const qsizetype l = qsizetype(std::strlen(w));
            if (u.mid(p, l) == w && p + l < u.size() && Blank(u[p + l])) {
                p = SkipBlanks(u, p + l);
                more = true;
                break;
            }
        }
    }
    if (u.mid(p, 4) == "INTO" && p + 4 < u.size() && Blank(u[p + 4])) p = SkipBlanks(u, p + 4);
    const QByteArray s = h.mid(p);
    TName t = NameAt(s, 0);
    QByteArray r = s.mid(t.Taken);
    const bool qualified = SkipBlanks(r, 0) < r.size() && r[SkipBlanks(r, 0)] == '.';
    if (FMode == Load) {
        if (qualified) Line = Line.left(p) + FStage + Line.mid(p + t.Taken);
        return;
    }
    if (qualified) {
        FQualified[Lower(t.Name)] = FLine;
        r = r.mid(SkipBlanks(r, SkipBlanks(r, 0) + 1));
        t = NameAt(r, 0);
        r = r.mid(t.Taken);
    }
    FFilled.insert(Lower(t.Name));
    qsizetype i = SkipBlanks(r, 0);
    if (i < r.size() && r[i] == '(') {
        const qsizetype close = r.indexOf(')', i);
        if (close >= 0) i = SkipBlanks(r, close + 1);
    }
    const QByteArray v = Upper(Part(r, i, 7));
    const auto follows = [&](qsizetype At) { return v.size() == At || Blank(v[At]) || v[At] == '('; };
    const bool values = v.startsWith("VALUE") && (follows(5) || (v.size() > 5 && v[5] == 'S' && follows(6)));
    if (t.Name.isEmpty() || !values) Fail(kNoValues);
}

// A name followed by a dot names a database.
void TqoBackupScan::DatabasesNamed(const QByteArray& Line)
{
    const QByteArray t = WithoutQuoted(Line, '\'');
    const qsizetype n = t.size();
    qsizetype from = 0;
    for (;;) {
        QByteArray name;
        qsizetype end = -1;
        for (qsizetype j = from; j < n && end < 0; ++j) {
            if (t[j] == '`') {
                const qsizetype q = t.indexOf('`', j + 1);
                if (q > j + 1) {
                    const qsizetype k = SkipBlanks(t, q + 1);
                    if (k < n && t[k] == '.') {
                        name = t.mid(j + 1, q - j - 1);
                        end = k + 1;
                    }
                }
                continue;
            }
            qsizetype start = -1;
            if (j == from && NameStart(t[j])) start = j;
            else if (!NameChar(t[j]) && t[j] != '@' && t[j] != '.' && t[j] != '`' && j + 1 < n && NameStart(t[j + 1]))
                start = j + 1;
            if (start < 0) continue;
            qsizetype e = start;
            while (e < n && NameChar(t[e])) ++e;
            const qsizetype k = SkipBlanks(t, e);
            if (k < n && t[k] == '.') {
                name = t.mid(start, e - start);
                end = k + 1;
            }
        }
        if (end < 0) return;
        const QByteArray d = Lower(name);
        if (FOther.contains(d) && !FNamed.contains(d)) FNamed[d] = FLine;
        from = end;
    }
}

// The own database's name, in any case, quoted or bare and followed by a dot, as Stage.
QByteArray TqoBackupScan::OwnToStage(const QByteArray& Line) const
{
    if (FOwn.isEmpty()) return Line;
    const qsizetype n = Line.size(), l = FOwn.size();
    const auto ownAt = [&](qsizetype At) { return At + l <= n && Lower(Part(Line, At, l)) == FOwn; };
    const auto dotAfter = [&](qsizetype At) {
        const qsizetype k = SkipBlanks(Line, At);
        return k < n && Line[k] == '.' ? k + 1 : qsizetype(-1);
    };
    QByteArray out;
    qsizetype done = 0;
    for (qsizetype j = 0; j < n; ++j) {
        qsizetype end = -1, keep = 0;
        if (Line[j] == '`') {
            if (ownAt(j + 1) && j + 1 + l < n && Line[j + 1 + l] == '`') end = dotAfter(j + 2 + l);
        } else if (j == 0 && ownAt(0)) {
            end = dotAfter(l);
        } else if (!NameChar(Line[j]) && Line[j] != '.' && Line[j] != '@' && ownAt(j + 1)) {
            end = dotAfter(j + 1 + l);
            keep = 1;
        }
        if (end < 0) continue;
        out.append(Line.constData() + done, j + keep - done).append(FStage).append('.');
        done = end;
        j = end - 1;
    }
    if (done == 0) return Line;
    out.append(Line.constData() + done, n - done);
    return out;
}

// Line as the client gets it. A statement that begins here (Statement) and is plain is marked;
// a table's definition is held to its end, its first line marked when the whole is plain.
void TqoBackupScan::Emit(const QByteArray& Line, bool Statement, QByteArray* Out)
{
    if (!Out) return;
    if (!FHeld.isEmpty()) {
        FHeld.append(Line).append('\n');
        ++FHeldLines;
        if (FHeldRows) {
            if (!FRows) Release(Out, PlainRows(FHeld));
            else if (FHeld.size() > kHeldRows) Release(Out, false);
            return;
        }
        if (Statement && EndsWithSemicolon(Line)) Release(Out, PlainStatement(FHeld));
        else if (FHeld.size() > kHeldBytes || FHeldLines > kHeldLines) Release(Out, false);
        return;
    }
    if (!Statement) {
        Out->append(Line).append('\n');
        return;
    }
    const bool start = FAtStart && FDelim == ";";
    FAtStart = FDelim == ";" && EndsWithSemicolon(Line);
    if (start && !FAtStart && !FMark.isEmpty() && Upper(Part(Line, 0, 13)) == "CREATE TABLE ") {
        FHeld = Line + '\n';
        FHeldLines = 1;
        return;
    }
    if (start && FAtStart && !FMark.isEmpty() && PlainStatement(Line)) Out->append(FMark);
    Out->append(Line).append('\n');
}

void TqoBackupScan::Release(QByteArray* Out, bool Plain)
{
    if (Plain) Out->append(FMark);
    Out->append(FHeld);
    FAtStart = EndsWithSemicolon(FHeld.trimmed());
    FHeld.clear();
    FHeldLines = 0;
    FHeldRows = false;
}

void TqoBackupScan::Add(QByteArray Line, qint64 Number, QByteArray* Out)
{
    static const QRegularExpression replication = Rx(
        "^[ \\t]*(CHANGE[ \\t]+MASTER[ \\t]|SET[ \\t]+GLOBAL[ \\t]+GTID_SLAVE_POS[ \\t]*=|(START|STOP)[ \\t]+(ALL[ \\t]+)?"
        "(SLAVES?|REPLICAS?)([ \\t;]|$))");
    static const QRegularExpression client = Rx("^[ \\t]*((SYSTEM|SOURCE|CONNECT)([ \\t;]|$)|\\\\)");
    static const QRegularExpression objects =
        Rx("(^|[^A-Z0-9_$])(VIEW|TRIGGER|PROCEDURE|FUNCTION|EVENT|PACKAGE|DEFINER)([^A-Z0-9_$]|$)");
    static const QRegularExpression xa = Rx("(^|;)[ \\t]*XA[ \\t]");
    static const QRegularExpression notPart = Rx(
        "(^|;)[ \\t]*(GRANT|REVOKE|PREPARE|EXECUTE|(CREATE|DROP|ALTER|RENAME)[ \\t]+(USER|ROLE)|SET[ \\t]+(PASSWORD|ROLE|"
        "DEFAULT[ \\t]+ROLE|GLOBAL)|INSTALL|UNINSTALL|SHUTDOWN|KILL|LOAD[ \\t]+(DATA|XML)|USE)([ \\t]|$)");
    static const QRegularExpression outside = Rx("INTO[ \\t]+(OUTFILE|DUMPFILE)|@@GLOBAL|LOAD_FILE");
    static const QRegularExpression use = Rx("^USE[ \\t]");
    static const QRegularExpression onDatabase = Rx("(CREATE|DROP|ALTER)[ \\t]+(DATABASE|SCHEMA)");
    static const QRegularExpression dropDatabase = Rx("DROP[ \\t]+(DATABASE|SCHEMA)");

    FLine = Number;
    if (FMode == Check) Out = nullptr;
    if (Line.endsWith('\r')) Line.chop(1);
    const QByteArray head = Upper(Part(Line, 0, 16));
    // A dump of some rows only: the rest of them would be lost with the database they replace.
    if (FMode == Check && Line.startsWith("-- WHERE:"))
        Fail(QStringLiteral("it holds only the rows of its tables that a condition chose (a dump written with --where)"));
    // The rows of the tables are most of a dump, a line each or many to a line: only the start
    // of an INSERT is read, and a row only when it holds a semicolon before its end.
    const bool insert = (head.startsWith("INSERT") && head.size() > 6 && Blank(head[6])) ||
                        (head.startsWith("REPLACE") && head.size() > 7 && Blank(head[7]));
    if (FRows || insert) {
        const bool first = !FRows;
        if (first) InsertInto(Line);
        FInserts = true;
        const qsizetype i = Line.indexOf(';');
        if (FMode == Check && i >= 0 && i < Line.size() - 1) OneStatement(Line);
        FRows = !Line.endsWith(';');
        if (Out) {
            const bool start = FHeld.isEmpty() && FAtStart && FDelim == ";" && first && !FMark.isEmpty();
            FAtStart = FDelim == ";" && EndsWithSemicolon(Line);
            if (!FHeld.isEmpty()) {
                Emit(Line, true, Out);
            } else if (start && FRows) {
                FHeld = Line + '\n';
                FHeldLines = 1;
                FHeldRows = true;
            } else {
                if (start && PlainRows(Line)) Out->append(FMark);
                Out->append(Line).append('\n');
            }
        }
        return;
    }
    if (Line.startsWith("--") || AllBlank(Line)) {
        Emit(Line, false, Out);
        return;
    }
    if (head.startsWith("DELIMITER") && head.size() > 9 && Blank(head[9])) {
        qsizetype p = SkipBlanks(Line, 0);
        while (p < Line.size() && !Blank(Line[p])) ++p;
        p = SkipBlanks(Line, p);
        qsizetype e = p;
        while (e < Line.size() && !Blank(Line[e])) ++e;
        FDelim = Line.mid(p, e - p);
        Emit(Line, false, Out);
        if (FDelim == ";" && FHeld.isEmpty()) FAtStart = true;
        return;
    }
    const QString u = QString::fromLatin1(Upper(Bare(Line)));
    // Where the dumped server stood in its replication: no part of the data, and nothing for
    // this server to take. A line left out is loaded as an empty one: the words of the server
    // name the lines of the file.
    if (Has(replication, u)) {
        Emit(QByteArray(), false, Out);
        return;
    }
    if (Has(client, u)) Fail(QStringLiteral("it holds a command of the client"));
    // The schema of the program has none: one of a file would act later, as its definer.
    if (Has(objects, u))
        Fail(QStringLiteral("it holds a view, trigger, procedure, function or event, which no backup of this program holds"));
    // A transaction of its own would outlive the load, prepared, and hold the tables of the copy.
    if (Has(xa, u)) Fail(QStringLiteral("it holds a transaction of its own (XA), which no dump writes"));
    if ((Has(notPart, u) && !Has(use, u)) || Has(outside, u))
        Fail(QStringLiteral("it holds a statement that is no part of a backup of a database"));
    if (Has(use, u)) {
        const QByteArray n = NameAt(Line, 4).Name;
        if (n.isEmpty()) Fail(QStringLiteral("a USE line names no database"));
        if (FMode == Check) FDbs.insert(Lower(n));
        Emit(QByteArray(), false, Out);
        return;
    }
    if (Has(onDatabase, u)) {
        const QByteArray low = Lower(Line);
        qsizetype cut = -1;
        for (const char* w : {"database", "schema"}) {
            const qsizetype at = low.lastIndexOf(w);
            if (at >= 0) cut = std::max(cut, at + qsizetype(std::strlen(w)));
        }
        QByteArray s = Line;
        if (cut >= 0) {
            qsizetype k = SkipBlanks(Line, cut);
            if (Line.mid(k, 3) == "/*!" && k + 3 < Line.size() && Digit(Line[k + 3])) {
                k += 3;
                while (k < Line.size() && Digit(Line[k])) ++k;
                k = SkipBlanks(Line, k);
            } else {
                k = SkipBlanks(Line, cut);
            }
            s = Line.mid(k);
        }
        const QByteArray ls = Lower(s);
        if (ls.startsWith("if") && ls.size() > 2 && Blank(ls[2])) {
            qsizetype k = SkipBlanks(ls, 2);
            if (ls.mid(k, 3) == "not" && k + 3 < ls.size() && Blank(ls[k + 3])) k = SkipBlanks(ls, k + 3);
            if (ls.mid(k, 6) == "exists") {
                k = SkipBlanks(ls, k + 6);
                if (ls.mid(k, 2) == "*/") k = SkipBlanks(ls, k + 2);
                s = s.mid(k);
            }
        }
        const QByteArray n = NameAt(s, 0).Name;
        if (n.isEmpty()) Fail(QStringLiteral("a statement on a database names none"));
        if (FMode == Check) {
            OneStatement(Line);
            if (Has(dropDatabase, u)) FDropped[Lower(n)] = FLine;
            else FDbs.insert(Lower(n));
        }
        Emit(QByteArray(), false, Out);
        return;
    }
    if (FMode == Check) {
        OneStatement(Line);
        DatabasesNamed(Line);
    } else {
        Emit(OwnToStage(Line), true, Out);
    }
}

QString TqoBackupScan::Finish(QByteArray* Out)
{
    if (FMode == Load) {
        if (Out && !FHeld.isEmpty()) Release(Out, false);
        return QString();
    }
    if (FDbs.size() > 1) throw TqoDbStop{QStringLiteral("it holds %1 databases, not one").arg(FDbs.size())};
    const QByteArray name = FDbs.isEmpty() ? QByteArray() : *FDbs.begin();
    // The first line of what is named, when several are.
    const auto first = [&](const QHash<QByteArray, qint64>& Found, const QString& Words) {
        QByteArray which;
        qint64 line = 0;
        for (auto i = Found.begin(); i != Found.end(); ++i)
            if (i.key() != name && (line == 0 || i.value() < line)) {
                which = i.key();
                line = i.value();
            }
        if (line) throw TqoDbStop{Words + Said(which) + QStringLiteral(" (line %1)").arg(line)};
    };
    first(FDropped, QStringLiteral("it drops the database "));
    first(FNamed, QStringLiteral("it names the database "));
    first(FQualified, QStringLiteral("it writes into a table of the database "));
    for (const char c : name)
        if (!(Digit(c) || (c >= 'a' && c <= 'z') || c == '_'))
            throw TqoDbStop{QStringLiteral("the name of its database cannot be read: ") + Said(name)};
    if (!FInserts) throw TqoDbStop{QStringLiteral("it holds no rows (a dump written without its data, --no-data?)")};
    bool data = false;
    for (const QByteArray& t : FFilled) data = data || !FBookkeeping.contains(t);
    if (!data) {
        QStringList kept;
        for (const QByteArray& t : FBookkeeping) kept << QString::fromUtf8(t);
        kept.sort();
        throw TqoDbStop{QStringLiteral("it holds no rows but the program's own bookkeeping (%1): no data of a company "
                                       "(the backup of a database just created?)")
                            .arg(kept.join(QStringLiteral(", ")))};
    }
    return QString::fromUtf8(name);
}

TqoBackupText CheckBackupText(const QString& File, const QStringList& OtherDatabases, const QStringList& BookkeepingTables)
{
    TqoBackupLines lines(File);
    TqoBackupScan scan(TqoBackupScan::Check, OtherDatabases, BookkeepingTables);
    QByteArray line;
    qint64 nul = 0;
    std::optional<TqoDbStop> refused;
    while (lines.Next(line)) {
        // A dump writes a NUL byte of a value as \0: a raw one is no dump's, and is said before
        // anything else the file holds.
        if (std::memchr(line.constData(), 0, size_t(line.size()))) {
            nul = lines.Number();
            break;
        }
        if (refused) continue;
        try {
            scan.Add(line, lines.Number());
        } catch (const TqoDbStop& Stop) {
            refused = Stop;
        }
    }
    if (nul)
        throw TqoDbStop{QStringLiteral("it holds a raw NUL byte, which a dump writes as \\0 (a file changed after its dump?) "
                                       "(line %1)").arg(nul)};
    if (refused) throw *refused;
    return {scan.Finish()};
}
