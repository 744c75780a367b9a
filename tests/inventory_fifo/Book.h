#pragma once
// A small book of stock documents written straight into the tables, for the stock summary
// and the cost run: each call saves one header with one line and answers their ids.
#include <QDateTime>
#include <QString>

namespace ombrit::test::book {

// A kind of document: header and line tables, header key and date column.
struct Kind {
    const char* Header;
    const char* Lines;
    const char* Key;
    const char* Tgl;
};
extern const Kind LPB, SJ, Beli, RBeli, Jual, RJual, Adj;

struct Saved {
    int Id = 0;   // the header
    int IdD = 0;  // the line
};

QDateTime at(int Month, int Day, int Hour = 9);

// Empties every document, layer, piece and item table, and makes the unit.
void clear();
// A stocked item of that code; its id.
int item(const QString& Kode);
// A header of Kind dated Tgl (Head: more header columns, "Void = 1, Kurs = 2") with one line
// of Item and Qty (Line: more line columns, "HPPTotal = 100").
Saved doc(const Kind& K, const QDateTime& Tgl, int Item, int Qty, const QString& Line = QString(),
          const QString& Head = QString());
// An opening-stock row of Item; its id.
int opening(int Item, const QDateTime& Tgl, int Qty, const char* HPP);

}  // namespace ombrit::test::book
