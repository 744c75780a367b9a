#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct ReportEnvironment;

// One node of a parsed expression. The layout resolves data-set fields and aggregates once
// before a run and keeps what it found in the node.
struct ReportExpr {
    enum Kind { Constant, Field, Variable, Unary, Binary, Call, Aggregate };
    Kind kind = Constant;
    QVariant value;     // Constant
    QString name;       // operator, function (upper case), variable, or SUM / COUNT
    QString dataset;    // Field
    QString field;      // Field
    QString band;       // Aggregate: the data band whose rows it counts (empty: chosen by the layout)
    int flags = 0;      // Aggregate: 2 = running total, never reset
    std::vector<std::unique_ptr<ReportExpr>> args;
    // resolved by the layout
    int slot = -1, fieldIndex = -1, aggregate = -1;
};

// A text object's text: literal parts and bracketed expressions.
struct ReportTextPart {
    QString literal;
    std::unique_ptr<ReportExpr> expr;  // null for a literal part
};

class ReportEvalContext {
public:
    virtual ~ReportEvalContext() = default;
    virtual QVariant field(const ReportExpr& node) = 0;
    virtual QVariant variable(const ReportExpr& node) = 0;
    virtual QVariant aggregate(const ReportExpr& node) = 0;
    virtual const ReportEnvironment& environment() const = 0;
    // A value the expression cannot give (an amount too large to say in words).
    virtual void evaluationError(const QString& message) { Q_UNUSED(message); }
};

// Expressions: Dataset."Field", numbers, 'text', + - * / div mod, = <> < > <= >=, and or not,
// IIF(c, a, b), SUM(expr [, Band [, flags]]), COUNT([Band [, flags]]), Terbilang(x),
// FormatFloat('fmt', x), FormatDateTime('fmt', x), Trim(s), UpperCase(s), and the variables
// Page#, TotalPages#, Line#, Date, Time. No other names exist: a template cannot run code.
namespace ReportExpression {
std::unique_ptr<ReportExpr> parse(const QString& text, QString* error);
// Splits "Total [a."b"] dari [c]" into parts; false with a message on a bad expression.
bool parseText(const QString& text, std::vector<ReportTextPart>& parts, QString* error);
QVariant evaluate(const ReportExpr& node, ReportEvalContext& context);
// Visits every node of the tree.
template <typename F> void forEach(ReportExpr& node, F&& f)
{
    f(node);
    for (auto& a : node.args) forEach(*a, f);
}
}  // namespace ReportExpression
