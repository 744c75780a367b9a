#include "tests/receivables_settle/SettleData.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

void MakeSettleBook()
{
    for (const char* t : {"qoARMCust", "qoKBMKas", "qoKBMBank", "qoKBMRek", "qoKBMGiroM", "qoKBTSAGiroM",
                          "qoARTSACust", "qoARTDPCust", "qoARTDPCustD", "qoARTJual", "qoARTRJual", "qoARTKorPiut",
                          "qoARTKorPiutD", "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB", "qoKBTTransfer",
                          "qoKBTTransferD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoKBTCairGiro", "qoKBTCairGiroD",
                          "qoGLMCurrency"})
        clearTable(QLatin1String(t));
    for (const char* s : {
             "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', 'Rupiah', 1)",
             "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMCurrencyDefault, Aktif) VALUES "
             "(1, 'C-1', 'Toko Satu', 1, 1), (2, 'C-2', 'Toko Dua', 1, 1)",
             "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1)",
             "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')",
             "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (1, 'REK-1', 'PT Kita', 1, 1)",
             "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMCust, IdMBank, Nominal, TglJT) VALUES "
             "(1, 'G-1', 'Giro Satu', 1, 1, 1000, '2024-07-01')",
             "INSERT INTO qoKBTSAGiroM (IdMGiroM) VALUES (1)",
             "INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust, TglTDPCust, IdMCust, Total, IdMCurrency, Kurs) VALUES "
             "(1, 'DPM-1', '2024-05-02', 1, 500, 1, 1)",
             "INSERT INTO qoARTSACust (IdTSACust, BuktiTSACust, IdMCust, IsDP, Jml, IdMCurrency, Kurs, TglNota, TglJT) "
             "VALUES (1, 'SA-DP', 1, 1, 300, 1, 1, '2024-01-01', '2024-01-31'), "
             "(2, 'SA-N', 1, 0, 800, 1, 1, '2024-01-01', '2024-01-31')",
             "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, Netto, IdMCust, IdMCurrency, Kurs, CaraBayar, "
             "CaraBayarTempo) VALUES (1, 'INV-1', '2024-06-01', 1000, 1, 1, 1, 2, 30), "
             "(2, 'INV-2', '2024-06-01', 700, 2, 1, 1, 2, 30)",
             "INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, IdTJual, Netto, IdMCust, IdMCurrency, Kurs) "
             "VALUES (1, 'RJ-1', '2024-06-02', 1, 200, 1, 1, 1)",
             "INSERT INTO qoARTKorPiut (IdTKorPiut, BuktiTKorPiut, TglTKorPiut, TotalKoreksi, IdMCust, IdMCurrency, "
             "Kurs) VALUES (1, 'KP-1', '2024-06-03', 100, 1, 1, 1)"})
        exec(QString::fromLatin1(s));
}

namespace {
void fill(TqoMemDataSet& L, const std::vector<TLine>& Lines, const char* Kind, const char* Ref)
{
    for (const TLine& l : Lines) {
        L.Append();
        L.SetValue(L.FieldIndex("IsNew"), 1);
        L.SetValue(L.FieldIndex(QLatin1String(Kind)), QString::fromLatin1(l.Jenis));
        L.SetValue(L.FieldIndex(QLatin1String(Ref)), l.Id);
        L.SetValue(L.FieldIndex("Jml"), l.Jml.toSql());
        L.Post();
    }
}
}  // namespace

namespace {
// A receipt's tables and its lines as the entry window holds them at its save.
struct TReceiptSave {
    TDBTBPiut table;
    TDBTBPiutDI itemLines;
    TDBTBPiutDB meansLines;
    TqoMemDataSet items, means;
    Currency total;

    TReceiptSave(TqoGlobal& Global, const std::vector<TLine>& Items, const std::vector<TLine>& Means)
        : table(nullptr, &Global), itemLines(nullptr, &Global), meansLines(nullptr, &Global)
    {
        TDBTBPiutDI::DefineFields(items);
        TDBTBPiutDB::DefineFields(means);
        fill(items, Items, "JenisTRef", "IdTRef");
        fill(means, Means, "JenisMRef", "IdMRef");
        for (const TLine& l : Items)
            total += l.Jml;
    }
    bool insertLines(int Id) { return itemLines.InsertLines(Id, items) && meansLines.InsertLines(Id, means); }
};
}  // namespace

int SaveReceipt(TqoGlobal& Global, int IdMCust, const std::vector<TLine>& Items, const std::vector<TLine>& Means,
                QString& Message, const QString& Bukti)
{
    TReceiptSave save(Global, Items, Means);
    TTBPiut r;
    r.TglTBPiut = QDateTime(QDate(2024, 6, 10), QTime());
    r.IdMCust = IdMCust;
    r.IdMCurrency = 1;
    r.TotalNota = r.TotalBayar = save.total;
    Message.clear();
    const bool saved = RunInTransaction(Global.Connection, [&] {
        QString numbering;
        r.BuktiTBPiut = Bukti.isEmpty() ? save.table.NextBukti(r.TglTBPiut, numbering) : Bukti;
        return !r.BuktiTBPiut.isEmpty() && save.table.InsertRow(r) && save.insertLines(r.IdTBPiut) &&
               save.table.CheckSettlement(r, Message);
    });
    return saved ? r.IdTBPiut : 0;
}

bool ResaveReceipt(TqoGlobal& Global, int Id, const std::vector<TLine>& Items, const std::vector<TLine>& Means,
                   QString& Message)
{
    TReceiptSave save(Global, Items, Means);
    TTBPiut r;
    Message.clear();
    if (!save.table.GetById(Id, r))
        return false;
    r.TotalNota = r.TotalBayar = save.total;
    return RunInTransaction(Global.Connection, [&] {
        return save.table.UpdateRow(r) && save.itemLines.DeleteLines(Id) && save.meansLines.DeleteLines(Id) &&
               save.insertLines(Id) && save.table.CheckSettlement(r, Message);
    });
}

}  // namespace ombrit::test
