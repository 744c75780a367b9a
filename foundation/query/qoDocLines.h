#pragma once
#include <QString>
#include <initializer_list>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"

class TqoMemDataSet;

// The lines table of a document, written from the entry window's line data set. A save
// deletes the document's lines and inserts them again: the new lines (IsNew 1) first, with
// fresh keys, then the loaded ones under their own keys, so the lines of later documents that
// point at a kept line stay linked.
//
//     class TDBTJurnalD : public TqoDocLines {
//     public:
//         TDBTJurnalD(QObject* Owner, TqoGlobal* Global)
//             : TqoDocLines(Owner, Global->Connection, "qoGLTJurnalD", "IdTJurnalD", "IdTJurnal") {}
//     protected:
//         QString LineColumns() const override { return "IdMPrkD, IdMPrkK, JmlD, ..."; }
//         QString LineValues(const TqoMemDataSet& L, int Row) const override { ... }
//     };
class TqoDocLines : public TqoQuery {
    Q_OBJECT
public:
    TqoDocLines(QObject* Owner, TqoDBMySQL* Connection, QString Table, QString IdField,
                QString HeaderIdField);

    const QString Table;          // "qoGLTJurnalD"
    const QString IdField;        // "IdTJurnalD"
    const QString HeaderIdField;  // "IdTJurnal"

    // Two inserts at most (new lines, then kept ones), the second only after the first
    // succeeded; true for no lines.
    bool InsertLines(int IdHeader, const TqoMemDataSet& Lines);
    // "DELETE FROM <Table> WHERE <HeaderIdField> = " id
    bool DeleteLines(int IdHeader);

    // A line's value as a SQL literal.
    static QString IntAt(const TqoMemDataSet& Lines, int Row, const QString& Field);
    static QString CurrAt(const TqoMemDataSet& Lines, int Row, const QString& Field);
    static QString StrAt(const TqoMemDataSet& Lines, int Row, const QString& Field);
    static Currency MoneyAt(const TqoMemDataSet& Lines, int Row, int Field);
    // The values of a costed item line: the integer columns Ids, HrgStn, DiscP, DiscV,
    // SubTotal, then HPP and HPPTotal at the cost run's four decimals; joined by ", ".
    static QString CostedLineValues(const TqoMemDataSet& Lines, int Row, std::initializer_list<const char*> Ids);

protected:
    // The written columns after the header's id, in order ("IdMPrkD, IdMPrkK, ...").
    virtual QString LineColumns() const = 0;
    // Their values for one line, joined by ", ".
    virtual QString LineValues(const TqoMemDataSet& Lines, int Row) const = 0;
};
