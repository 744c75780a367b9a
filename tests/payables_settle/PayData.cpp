/*
 * Fills the payables tables with a fixed set of documents and saves payments against them without
 * a window. MakePayBook() runs first, because SavePayment() refers to its rows by id. A payment's
 * lines go through fill() into in-memory data sets, and then number, header, lines and balance
 * check run in one transaction. The check comes last and weighs what has already been written, so
 * a refusal has to undo the inserts.
 */
#include "tests/payables_settle/PayData.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "payables/qoAPTBHut.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

void MakePayBook()
{
    // Also empties tables the book never fills, such as transfers and giro replacements: their
    // lines use up down payments and would change the starting balances.
    for (const char* t : {"qoAPMSup", "qoKBMKas", "qoKBMBank", "qoKBMRek", "qoKBMGiroK", "qoAPTSASup", "qoAPTDPSup",
                          "qoAPTDPSupD", "qoAPTBeli", "qoAPTRBeli", "qoAPTKorHut", "qoAPTKorHutD", "qoAPTBHut",
                          "qoAPTBHutDI", "qoAPTBHutDB", "qoKBTTransfer", "qoKBTTransferD", "qoKBTGantiGiro",
                          "qoKBTGantiGiroD", "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD",
                          "qoGLMCurrency", "qoGLTKurs"})
        clearTable(QLatin1String(t));
    // The balances that follow are PB-1 1,000, RB-1 -300, KH-1 100 and SA-H 800. The return and
    // the correction are items of their own and do not lower PB-1. KH-1's lines, 60 and 40, add up
    // to its total.
    for (const char* s : {
             "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', 'Rupiah', 1), "
             "(2, 'USD', 'Dolar', 0)",
             "INSERT INTO qoGLTKurs (IdMCurrency, IdMCurrencyDefault, TglTKurs, Kurs) VALUES (2, 1, '2024-06-01', 15000)",
             "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault, Aktif) VALUES "
             "(1, 'S-1', 'PT Satu', 1, 1), (2, 'S-2', 'Two Ltd', 2, 1)",
             "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1)",
             "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')",
             "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (1, 'REK-1', 'PT Kita', 1, 1)",
             "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT) VALUES "
             "(1, 'GK-1', 'Giro Keluar', 1, 2, 15000000, '2024-07-01')",
             "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, TglTDPSup, IdMSup, Total, IdMCurrency, Kurs) VALUES "
             "(1, 'DPK-1', '2024-05-02', 1, 500, 1, 1)",
             "INSERT INTO qoAPTSASup (IdTSASup, BuktiTSASup, IdMSup, TglTSASup, IsDP, Jml, IdMCurrency, Kurs, TglNota, "
             "TglJT) VALUES (1, 'SA-DP', 1, '2024-01-01', 1, 300, 1, 1, '2023-12-20', '2024-01-31'), "
             "(2, 'SA-H', 1, '2024-01-01', 0, 800, 1, 1, '2023-12-20', '2024-01-31')",
             "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, Netto, IdMSup, IdMCurrency, Kurs, CaraBayar, "
             "CaraBayarTempo) VALUES (1, 'PB-1', '2024-06-01', 1000, 1, 1, 1, 1, 30), "
             "(2, 'PB-2', '2024-06-01', 1000, 2, 2, 15000, 1, 30)",
             "INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, IdTBeli, Netto, IdMSup, IdMCurrency, Kurs) "
             "VALUES (1, 'RB-1', '2024-06-02', 1, 300, 1, 1, 1)",
             "INSERT INTO qoAPTKorHut (IdTKorHut, BuktiTKorHut, TglTKorHut, TotalKoreksi, IdMSup, IdMCurrency, Kurs) "
             "VALUES (1, 'KH-1', '2024-06-03', 100, 1, 1, 1)",
             "INSERT INTO qoAPTKorHutD (IdTKorHut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 1, 60), (1, 'S', 2, 40)"})
        exec(QString::fromLatin1(s));
}

namespace {
// Kind and Ref name the columns to fill, since item lines use JenisTRef and IdTRef but means lines
// JenisMRef and IdMRef.
void fill(TqoMemDataSet& L, const std::vector<TPayLine>& Lines, const char* Kind, const char* Ref)
{
    for (const TPayLine& l : Lines) {
        L.Append();
        L.SetValue(L.FieldIndex("IsNew"), 1);
        L.SetValue(L.FieldIndex(QLatin1String(Kind)), QString::fromLatin1(l.Jenis));
        L.SetValue(L.FieldIndex(QLatin1String(Ref)), l.Id);
        L.SetValue(L.FieldIndex("Jml"), l.Jml.toSql());
        L.Post();
    }
}
}  // namespace

int SavePayment(TqoGlobal& Global, int IdMSup, double Kurs, const std::vector<TPayLine>& Items,
                const std::vector<TPayLine>& Means, QString& Message, const QString& Bukti)
{
    TDBTBHut table(nullptr, &Global);
    TDBTBHutDI itemLines(nullptr, &Global);
    TDBTBHutDB meansLines(nullptr, &Global);
    TqoMemDataSet items, means;
    TDBTBHutDI::DefineFields(items);
    TDBTBHutDB::DefineFields(means);
    fill(items, Items, "JenisTRef", "IdTRef");
    fill(means, Means, "JenisMRef", "IdMRef");
    TTBHut r;
    r.TglTBHut = QDateTime(QDate(2024, 6, 10), QTime());
    r.IdMSup = IdMSup;
    // Follows the book's suppliers: S-2 pays in USD, others in rupiah. Kurs is not derived from
    // it, so the caller must pass a rate that fits.
    r.IdMCurrency = IdMSup == 2 ? 2 : 1;
    r.Kurs = Kurs;
    // Returns count negative: 1,000 - 300 + 100 + 800 = 1,600. TotalBayar copies this sum and is
    // not added up from Means, so callers pass means of the same total.
    for (const TPayLine& l : Items)
        r.TotalNota += l.Jml;
    r.TotalBayar = r.TotalNota;
    Message.clear();
    // Each step runs only if the one before succeeded. InsertRow() precedes the lines because they
    // are stored under r.IdTBHut. Only CheckSettlement() fills Message, so an earlier failure
    // returns 0 with it empty.
    const bool saved = RunInTransaction(Global.Connection, [&] {
        QString numbering;
        // With Bukti given, NextBukti() is not called, so two workstations saving at once meet
        // only at the purchase and not at the numbering.
        r.BuktiTBHut = Bukti.isEmpty() ? table.NextBukti(r.TglTBHut, numbering) : Bukti;
        return !r.BuktiTBHut.isEmpty() && table.InsertRow(r) && itemLines.InsertLines(r.IdTBHut, items) &&
               meansLines.InsertLines(r.IdTBHut, means) && table.CheckSettlement(r, Message);
    });
    // The id may already be set when the check refuses, so the transaction's result decides and
    // not the id.
    return saved ? r.IdTBHut : 0;
}

}  // namespace ombrit::test
