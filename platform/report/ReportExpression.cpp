/*
 * Turns expression text into a tree of ReportExpr nodes and computes values from that tree. Parser
 * reads one token ahead: next() loads `tok`, and the parse methods, one per level of precedence,
 * call each other from the loosest operator down to single values and build nodes on the way back.
 * The first error ends the parse and the tree built so far is dropped. parseText() cuts a text
 * into literals and bracketed expressions and hands the latter to parse(). evaluate() walks a
 * finished tree and asks the ReportEvalContext for fields, variables and aggregates, so it holds
 * no report data itself.
 */
#include "platform/report/ReportExpression.h"

#include "platform/report/ReportEnvironment.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportValue.h"

#include <QDateTime>

namespace {

struct Token {
    enum Type { End, Number, String, Ident, FieldRef, Op } type = End;
    QString text;        // identifier, operator or string value
    QString field;       // FieldRef
    QVariant number;
};

// Keeps a reference to the text, so the text must outlive the parser. The constructor loads the
// first token. Each parse method expects `tok` to be the first token not yet used and leaves it on
// the one after its own part.
class Parser {
public:
    explicit Parser(const QString& s) : src(s) { next(); }

    std::unique_ptr<ReportExpr> parseAll()
    {
        // After an error a node may hold a null operand, as binary() stores whatever the right
        // side returned. Giving null for the whole tree keeps such nodes away from evaluate(),
        // which dereferences its operands unchecked.
        auto e = parseOr();
        // In "1 2" the 1 is a full expression and the 2 is left over, which is reported with the
        // rest of the text from tokStart on.
        if (ok() && tok.type != Token::End) fail(QStringLiteral("sisa teks tidak terbaca: \"%1\"").arg(src.mid(tokStart)));
        return ok() ? std::move(e) : nullptr;
    }
    QString error;

private:
    const QString& src;
    int pos = 0, tokStart = 0;
    Token tok;

    bool ok() const { return error.isEmpty(); }
    std::unique_ptr<ReportExpr> fail(const QString& m)
    {
        // Only the first message is kept, since a later one may be just a consequence of it. The
        // null result lets a caller report and return in one statement.
        if (error.isEmpty()) error = m;
        return nullptr;
    }

    void next()
    {
        while (pos < src.size() && src[pos].isSpace()) ++pos;
        tokStart = pos;
        // The fresh token has type End, so running out of text needs no case of its own.
        tok = Token();
        if (pos >= src.size()) return;
        const QChar c = src[pos];
        if (c.isDigit() || (c == QLatin1Char('.') && pos + 1 < src.size() && src[pos + 1].isDigit())) {
            // Takes the whole run of digits and points and lets fromDecimalText() judge it, so
            // 1.2.3 goes there as one text and is not split into two numbers.
            int e = pos;
            while (e < src.size() && (src[e].isDigit() || src[e] == QLatin1Char('.'))) ++e;
            tok.type = Token::Number;
            tok.number = ReportValue::fromDecimalText(src.mid(pos, e - pos));
            if (!tok.number.isValid()) fail(QStringLiteral("angka \"%1\" tidak sah").arg(src.mid(pos, e - pos)));
            pos = e;
        } else if (c == QLatin1Char('\'')) {
            QString s;
            ++pos;
            for (;;) {
                if (pos >= src.size()) { fail(QStringLiteral("teks tanpa tanda kutip penutup")); break; }
                if (src[pos] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'a''b' gives a'b.
                    if (pos + 1 < src.size() && src[pos + 1] == QLatin1Char('\'')) { s += QLatin1Char('\''); pos += 2; continue; }
                    ++pos;
                    break;
                }
                s += src[pos++];
            }
            tok.type = Token::String;
            tok.text = s;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int e = pos;
            while (e < src.size() && (src[e].isLetterOrNumber() || src[e] == QLatin1Char('_'))) ++e;
            // A closing # is part of the name, which makes Page# one word. Such a name takes no
            // field part.
            if (e < src.size() && src[e] == QLatin1Char('#')) ++e;
            tok.type = Token::Ident;
            tok.text = src.mid(pos, e - pos);
            pos = e;
            // A point directly after the name makes it a field reference: Sales."Net Total" gives
            // the data set Sales and the field Net Total. The quoted form ends at the next double
            // quote, so a column name cannot contain one.
            if (pos < src.size() && src[pos] == QLatin1Char('.') && !tok.text.endsWith(QLatin1Char('#'))) {
                ++pos;
                tok.type = Token::FieldRef;
                if (pos < src.size() && src[pos] == QLatin1Char('"')) {
                    const int close = src.indexOf(QLatin1Char('"'), pos + 1);
                    if (close < 0) { fail(QStringLiteral("nama kolom tanpa tanda kutip penutup")); return; }
                    tok.field = src.mid(pos + 1, close - pos - 1);
                    pos = close + 1;
                } else {
                    int f = pos;
                    while (f < src.size() && (src[f].isLetterOrNumber() || src[f] == QLatin1Char('_'))) ++f;
                    tok.field = src.mid(pos, f - pos);
                    pos = f;
                }
                if (tok.field.isEmpty()) fail(QStringLiteral("nama kolom kosong setelah %1.").arg(tok.text));
            }
        } else {
            static const char* two[] = {"<>", "<=", ">="};
            tok.type = Token::Op;
            // The two-character operators are tried first; otherwise <= would be read as < and
            // leave a stray = behind.
            for (const char* t : two)
                if (src.mid(pos, 2) == QLatin1String(t)) { tok.text = QLatin1String(t); pos += 2; return; }
            if (QStringLiteral("+-*/(),=<>").contains(c)) { tok.text = c; ++pos; return; }
            fail(QStringLiteral("karakter \"%1\" tidak dikenal").arg(c));
            tok.type = Token::End;
        }
    }

    bool isOp(const char* op) const { return tok.type == Token::Op && tok.text == QLatin1String(op); }
    bool isWord(const char* w) const
    {
        return tok.type == Token::Ident && tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool expect(const char* op)
    {
        if (!isOp(op)) { fail(QStringLiteral("diharapkan \"%1\"").arg(QLatin1String(op))); return false; }
        next();
        return true;
    }

    static std::unique_ptr<ReportExpr> node(ReportExpr::Kind k, const QString& name = {})
    {
        auto n = std::make_unique<ReportExpr>();
        n->kind = k;
        n->name = name;
        return n;
    }
    static std::unique_ptr<ReportExpr> binary(const QString& op, std::unique_ptr<ReportExpr> a, std::unique_ptr<ReportExpr> b)
    {
        auto n = node(ReportExpr::Binary, op);
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<ReportExpr> parseOr()
    {
        auto l = parseAnd();
        while (ok() && isWord("or")) { next(); l = binary(QStringLiteral("OR"), std::move(l), parseAnd()); }
        return l;
    }
    std::unique_ptr<ReportExpr> parseAnd()
    {
        auto l = parseNot();
        while (ok() && isWord("and")) { next(); l = binary(QStringLiteral("AND"), std::move(l), parseNot()); }
        return l;
    }
    // NOT stands above the comparisons, so NOT a = b means NOT (a = b). Deeper levels do not know
    // the word: in 1 + NOT x it reaches parsePrimary() and is refused as an unknown name.
    std::unique_ptr<ReportExpr> parseNot()
    {
        if (isWord("not")) {
            next();
            auto n = node(ReportExpr::Unary, QStringLiteral("NOT"));
            n->args.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    std::unique_ptr<ReportExpr> parseCompare()
    {
        auto l = parseAdd();
        // Takes one comparison at most, as it returns at the first match; in a < b < c the second
        // < is left over and ends as an error. The order of this list does not matter, because
        // isOp() compares the whole token.
        for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
            if (ok() && isOp(op)) { next(); return binary(QLatin1String(op), std::move(l), parseAdd()); }
        return l;
    }
    std::unique_ptr<ReportExpr> parseAdd()
    {
        auto l = parseMul();
        while (ok() && (isOp("+") || isOp("-"))) {
            // The operator must be copied before next() replaces the token. Each turn puts the
            // tree so far on the left, so 10 - 4 - 3 is (10 - 4) - 3 = 3.
            const QString op = tok.text;
            next();
            l = binary(op, std::move(l), parseMul());
        }
        return l;
    }
    std::unique_ptr<ReportExpr> parseMul()
    {
        auto l = parseUnary();
        while (ok() && (isOp("*") || isOp("/") || isWord("div") || isWord("mod"))) {
            // In upper case because evaluate() compares with DIV and MOD, while a template may
            // write div.
            const QString op = tok.text.toUpper();
            next();
            l = binary(op, std::move(l), parseUnary());
        }
        return l;
    }
    std::unique_ptr<ReportExpr> parseUnary()
    {
        // A sign binds tighter than * and /, so -a * b is (-a) * b. A plus leaves no node in the
        // tree.
        if (isOp("-") || isOp("+")) {
            const bool neg = isOp("-");
            next();
            auto operand = parseUnary();
            if (!neg) return operand;
            auto n = node(ReportExpr::Unary, QStringLiteral("-"));
            n->args.push_back(std::move(operand));
            return n;
        }
        return parsePrimary();
    }

    // Starts after the opening bracket. SUM needs an expression first; COUNT goes straight to the
    // optional band and flags. SUM(x, Detail, 2) sets the band Detail and the flags 2. The band's
    // place may stay empty, as in COUNT(, 2), but a flag cannot take it: SUM(x, 2) fails where the
    // closing bracket is expected.
    std::unique_ptr<ReportExpr> parseAggregate(const QString& fn)
    {
        auto n = node(ReportExpr::Aggregate, fn);
        if (fn == QLatin1String("SUM")) {
            n->args.push_back(parseOr());
            if (!ok()) return nullptr;
            if (!isOp(",")) return expect(")") ? std::move(n) : nullptr;
            next();
        }
        if (tok.type == Token::Ident) { n->band = tok.text; next(); }
        if (isOp(",")) {
            next();
            if (tok.type != Token::Number) return fail(QStringLiteral("%1: flag harus angka").arg(fn));
            n->flags = int(ReportValue::toDouble(tok.number));
            next();
        }
        return expect(")") ? std::move(n) : nullptr;
    }

    std::unique_ptr<ReportExpr> parsePrimary()
    {
        // The token alone does not show an error: an unclosed text still arrives here with type
        // String.
        if (!ok()) return nullptr;
        switch (tok.type) {
        case Token::Number:
        case Token::String: {
            auto n = node(ReportExpr::Constant);
            n->value = tok.type == Token::Number ? tok.number : QVariant(tok.text);
            next();
            return n;
        }
        case Token::FieldRef: {
            auto n = node(ReportExpr::Field);
            n->dataset = tok.text;
            n->field = tok.field;
            next();
            return n;
        }
        case Token::Op:
            if (isOp("(")) {
                next();
                auto e = parseOr();
                return ok() && expect(")") ? std::move(e) : nullptr;
            }
            return fail(QStringLiteral("tanda \"%1\" tidak pada tempatnya").arg(tok.text));
        case Token::End:
            return fail(QStringLiteral("ekspresi tidak lengkap"));
        case Token::Ident:
            break;
        }
        // Names are compared in upper case, so the template may write them in either case. The
        // word is copied before next(), because the token after it decides whether it can be a
        // variable or a function.
        const QString word = tok.text.toUpper();
        next();
        if (word == QLatin1String("TRUE") || word == QLatin1String("FALSE")) {
            auto n = node(ReportExpr::Constant);
            n->value = word == QLatin1String("TRUE");
            return n;
        }
        static const QStringList variables{"PAGE#", "TOTALPAGES#", "LINE#", "DATE", "TIME"};
        if (variables.contains(word) && !isOp("("))
            return node(ReportExpr::Variable, word);
        static const QStringList functions{"IIF", "TERBILANG", "FORMATFLOAT", "FORMATDATETIME", "TRIM", "UPPERCASE"};
        // arity[i] belongs to functions[i]. A new function needs an entry at the same place in
        // both lists and a branch in evaluate().
        static const int arity[] = {3, 1, 2, 2, 1, 1};
        if (!isOp("("))
            return fail(QStringLiteral("nama \"%1\" tidak dikenal").arg(word));
        next();
        if (word == QLatin1String("SUM") || word == QLatin1String("COUNT"))
            return parseAggregate(word);
        const int fi = int(functions.indexOf(word));
        if (fi < 0)
            return fail(QStringLiteral("fungsi \"%1\" tidak dikenal").arg(word));
        auto n = node(ReportExpr::Call, word);
        // The number of arguments is exact: a missing one fails at the comma, an extra one at the
        // closing bracket.
        for (int i = 0; i < arity[fi]; ++i) {
            if (i > 0 && !expect(",")) return nullptr;
            n->args.push_back(parseOr());
            if (!ok()) return nullptr;
        }
        return expect(")") ? std::move(n) : nullptr;
    }
};

// The text form for joining, Trim and UpperCase. The empty format makes formatValue() use the
// plain form of the value's type, with the environment's decimal separator.
QVariant display(const QVariant& v, ReportEvalContext& ctx)
{
    return ReportFormat::formatValue(v, QString(), ctx.environment());
}

QDateTime asDateTime(const QVariant& v)
{
    // A plain date counts as midnight, so hours and minutes in a format print as zeros.
    return v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

}  // namespace

namespace ReportExpression {

// Returns null on failure, and only then writes `error`, which may itself be null. The caller owns
// the tree.
std::unique_ptr<ReportExpr> parse(const QString& text, QString* error)
{
    Parser p(text);
    auto e = p.parseAll();
    if (!e && error) *error = p.error;
    return e;
}

// "Hal [Page#]/[TotalPages#]" gives four parts: the literal "Hal ", an expression, the literal "/"
// and an expression. On failure `parts` keeps what was read before the bad expression, so use it
// only after true.
bool parseText(const QString& text, std::vector<ReportTextPart>& parts, QString* error)
{
    parts.clear();
    QString literal;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('[')) { literal += text[i]; continue; }
        int j = i + 1;
        // A ] inside quotes does not close the expression, as in [Sales."a]b"]. A doubled quote
        // closes and reopens at once, so it needs no case of its own.
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) { if (c == quote) quote = QChar(); }
            else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
            else if (c == QLatin1Char(']')) break;
        }
        if (j >= text.size()) {
            if (error) *error = QStringLiteral("\"[\" tanpa \"]\" penutup");
            return false;
        }
        // The literal goes in before the expression that follows it, as the order of the parts is
        // the order of the text.
        if (!literal.isEmpty()) { parts.push_back({literal, nullptr}); literal.clear(); }
        QString err;
        auto e = parse(text.mid(i + 1, j - i - 1), &err);
        if (!e) {
            if (error) *error = QStringLiteral("[%1]: %2").arg(text.mid(i + 1, j - i - 1), err);
            return false;
        }
        parts.push_back({QString(), std::move(e)});
        i = j;
    }
    if (!literal.isEmpty()) parts.push_back({literal, nullptr});
    return true;
}

QVariant evaluate(const ReportExpr& n, ReportEvalContext& ctx)
{
    using namespace ReportValue;
    switch (n.kind) {
    case ReportExpr::Constant: return n.value;
    case ReportExpr::Field: return ctx.field(n);
    case ReportExpr::Variable: return ctx.variable(n);
    case ReportExpr::Aggregate: return ctx.aggregate(n);
    case ReportExpr::Unary: {
        const QVariant a = evaluate(*n.args[0], ctx);
        return n.name == QLatin1String("NOT") ? QVariant(!toBool(a)) : negate(a);
    }
    case ReportExpr::Binary: {
        const QString& op = n.name;
        // AND and OR evaluate the right side only when the left has not settled the result.
        if (op == QLatin1String("AND"))
            return toBool(evaluate(*n.args[0], ctx)) && toBool(evaluate(*n.args[1], ctx));
        if (op == QLatin1String("OR"))
            return toBool(evaluate(*n.args[0], ctx)) || toBool(evaluate(*n.args[1], ctx));
        const QVariant a = evaluate(*n.args[0], ctx), b = evaluate(*n.args[1], ctx);
        if (op == QLatin1String("+")) {
            // One text or date operand turns + into joining: 'No ' + 1.5 gives "No 1,5" where the
            // decimal separator is a comma.
            if (isText(a) || isText(b) || isDate(a) || isDate(b))
                return display(a, ctx).toString() + display(b, ctx).toString();
            return add(a, b);
        }
        if (op == QLatin1String("-")) return subtract(a, b);
        if (op == QLatin1String("*")) return multiply(a, b);
        if (op == QLatin1String("/")) return divide(a, b);
        if (op == QLatin1String("DIV") || op == QLatin1String("MOD")) {
            // Both sides lose their fraction first: 7.9 div 2 is 3, and -7 mod 3 is -1. A divisor
            // that is zero, or becomes zero as 0.5 does, gives 0 instead of an undefined integer
            // division.
            const qlonglong x = qlonglong(toDouble(a)), y = qlonglong(toDouble(b));
            if (y == 0) return qlonglong(0);
            return op == QLatin1String("DIV") ? x / y : x % y;
        }
        const int c = compare(a, b);
        if (op == QLatin1String("=")) return c == 0;
        if (op == QLatin1String("<>")) return c != 0;
        if (op == QLatin1String("<")) return c < 0;
        if (op == QLatin1String(">")) return c > 0;
        if (op == QLatin1String("<=")) return c <= 0;
        return c >= 0;
    }
    case ReportExpr::Call: {
        const QString& f = n.name;
        if (f == QLatin1String("IIF"))
            return evaluate(*n.args[toBool(evaluate(*n.args[0], ctx)) ? 1 : 2], ctx);
        const QVariant a = evaluate(*n.args[0], ctx);
        const ReportEnvironment& env = ctx.environment();
        if (f == QLatin1String("TERBILANG")) {
            QString error;
            const QString words = env.inWords(a, &error);
            // The context decides what the error means; its default does nothing, and the words
            // are returned either way.
            if (!error.isEmpty()) ctx.evaluationError(error);
            return words;
        }
        if (f == QLatin1String("TRIM")) return display(a, ctx).toString().trimmed();
        if (f == QLatin1String("UPPERCASE")) return display(a, ctx).toString().toUpper();
        // Functions with one argument must have returned above, because args[1] does not exist for
        // them.
        const QVariant b = evaluate(*n.args[1], ctx);
        if (f == QLatin1String("FORMATFLOAT"))
            return ReportFormat::formatNumber(isNumber(b) ? b : QVariant(toDouble(b)), a.toString(),
                                              env.decimalSeparator, env.thousandSeparator);
        // A value that is not a date gives an empty text, not an error.
        if (f == QLatin1String("FORMATDATETIME"))
            return isDate(b) ? ReportFormat::formatDateTime(asDateTime(b), a.toString(), env) : QString();
        return {};
    }
    }
    return {};
}

}  // namespace ReportExpression
