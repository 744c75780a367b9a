#pragma once
#include <QDate>
#include <QString>

#include "foundation/qoGLPosting.h"

class TqoDBMySQL;
class TqoQuery;

// The balances of a business partner, computed from the documents, never stored: what is
// owed on the side's credit (receivable of a customer, payable to a supplier) and the down
// payments (DP). An opening row counts from the day it was entered (TglTSA<Party>), its note
// date only ageing it. One engine, a side descriptor each: the tables follow the names
// "qo" + Mod + "M" + Party, "qo" + Mod + "TSA" + Party, "qo" + Mod + "TDP" + Party,
// "qo" + Mod + "T" + Sale (Return, Kor, Pay), their lines "...D", "...DI", "...DB".
struct TqoBalanceSide {
    QString Mod;     // "AR", "AP"
    QString Party;   // "Cust", "Sup"
    QString Credit;  // the balance columns' word: "Piut", "Hut"
    QString Word;    // the same in texts: "Piutang", "Hutang"
    QString Sale, Return, Kor, Pay;  // "Jual", "RJual", "KorPiut", "BPiut"
    int RefundMK = 0;                // direction of a cash or bank document giving a DP back
    int GantiMK = -1;                // direction of giro replacements spending a DP; -1: none counted
    bool Def = false;                // Def columns beside every amount (default currency)
    // Texts of the card.
    QString DPText;          // the DP row, a SQL expression
    QString SaleText;        // + the partner's name
    QString ReturnText;      // + the partner's name
    QString ReturnRefText;   // + the returned document's number
    QString KorText;         // "CN/DN Piutang dari "
    QString SaleDoc;         // "Invoice No. "
    QString Closing;         // the name of the kept closing figures (TDBPosting::LastClosing)
    QString SaleBukti() const { return QStringLiteral("T") + Sale + QStringLiteral(".BuktiT") + Sale; }
};

// Position as of Tgl: IdM<Party>, JmlDP (held), [JmlDPDef], Jml<Credit> (owed), [Jml<Credit>Def],
// one row per partner (every live one, also at zero); Id -1 for all.
// Read from the closing figures of From and the documents after its month; From none (or
// ending after Tgl): from every document.
QString PartyPosisiSql(const TqoBalanceSide& Side, int Id, const QDate& Tgl, const TClosing& From = {});
// The closing figures of the partners: the position at a posted month's end, a row per partner
// with documents (the position's columns). The posting run writes them by PartyWriteClosing,
// for the month Periode ending on End (from the month before's, inside its transaction), and
// takes the period's rows out again when the period goes.
QString PartyClosingTable(const TqoBalanceSide& Side);
bool PartyWriteClosing(const TqoBalanceSide& Side, TqoQuery& Query, int Periode, const QDate& End);
// The kept month a position as of Tgl starts from (the card's and summary's: as of the day
// before their first); none when no month is kept. False when it could not be read.
bool PartyLastClosing(const TqoBalanceSide& Side, TqoDBMySQL* Connection, const QDate& Tgl, TClosing& From);
// The ledger card of the period: per partner an opening row (IdTrans 0, the position of the
// day before TglAwal, from From as the position reads it) and a row per movement of the
// chosen sides, the DP side negative.
QString PartyKartuSql(const TqoBalanceSide& Side, int Id, bool DP, bool Credit, const QDate& TglAwal,
                      const QDate& TglAkhir, const TClosing& From = {});
// The summary of the period, one row per partner, with the closing columns.
QString PartyRekapSql(const TqoBalanceSide& Side, bool DP, bool Credit, const QDate& TglAwal, const QDate& TglAkhir,
                      const TClosing& From = {});
// The same three read from the last kept month before their date through Connection (when it
// cannot be read, its error shown: from every document).
QString PartyPosisiSql(const TqoBalanceSide& Side, TqoDBMySQL* Connection, int Id, const QDate& Tgl);
QString PartyKartuSql(const TqoBalanceSide& Side, TqoDBMySQL* Connection, int Id, bool DP, bool Credit, const QDate& TglAwal,
                      const QDate& TglAkhir);
QString PartyRekapSql(const TqoBalanceSide& Side, TqoDBMySQL* Connection, bool DP, bool Credit, const QDate& TglAwal,
                      const QDate& TglAkhir);
