#pragma once
#include <QDate>
#include <QString>

#include "foundation/qoGLPosting.h"

// The kinds of ledger card, in the order the card window offers them.
enum class TKartuKBKind { Kas = 0, Bank = 1, GiroMasuk = 2, GiroKeluar = 3 };

// The choices of the ledger card: the period (whole days), the texts as filters ("%text%";
// blank: no condition) on the account or giro (code, name), on its bank, customer or
// supplier (none for cash) and on the description or number of a row; ordered by the
// account's code, or by its name.
struct TKartuKBFilter {
    TKartuKBKind Kind = TKartuKBKind::Kas;
    QDate From, To;
    QString Kode1{}, Nama1{}, Kode2{}, Nama2{}, Keterangan{};
    bool ByName = false;
    // The opening starts from the figures kept at this posted month's end (none: from every
    // document): a giro card's from TqoGiroSide::LastClosing, a cash or bank card's from
    // AccountLastClosing, as of the day before From.
    TClosing Kept{};
};

// The ledger-card report of cash accounts, bank accounts, incoming or outgoing giros: per
// live account (a giro: live, not void, its customer or supplier live; a bank account: its
// bank live) an opening row (IdTrans 0, the balance of the day before From) and a row per
// movement, each with JmlDebit and JmlKredit and Jml, the signed amount (a giro's amount
// still outstanding: used and bounced less cleared and replaced), beside the four giro
// amounts; the account's own columns and those of its bank and party. Ordered by the
// account (code or name, then id, so each account stays one group), then date, time of the
// last update, document and line.
QString KartuKBReportSql(const TKartuKBFilter& Filter);
