#include "receivables/qoARTBPiut.h"

#include <map>

#include "cashbank/qoKBMRef.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARTRef.h"

const QString TDBTBPiut::JenisTrans = QStringLiteral("RBP");

namespace {

const QString kNames = QStringLiteral(
    "Coalesce(MCust.KdMCust, '') as KdMCust, Coalesce(MCust.NmMCust, '') as NmMCust, "
    "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency");
const QString kNameJoins = QStringLiteral(
    "LEFT OUTER JOIN qoARMCust MCust ON (TBPiut.IdMCust = MCust.IdMCust)\n"
    "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TBPiut.IdMCurrency = MCurrency.IdMCurrency)\n");

// The settled item of a line: its number, as stored amount and due date, by kind.
const QString kItemColumns = QStringLiteral(
    "(CASE TBPiutDI.JenisTRef WHEN 'T' THEN TJual.BuktiTJual WHEN 'R' THEN TRJual.BuktiTRJual "
    "WHEN 'S' THEN TSACust.BuktiTSACust WHEN 'K' THEN TKorPiut.BuktiTKorPiut ELSE '' END) as BuktiTRef");
const QString kItemJoins = QStringLiteral(
    "LEFT OUTER JOIN qoARTJual TJual ON (TBPiutDI.JenisTRef = 'T' AND TBPiutDI.IdTRef = TJual.IdTJual)\n"
    "LEFT OUTER JOIN qoARTRJual TRJual ON (TBPiutDI.JenisTRef = 'R' AND TBPiutDI.IdTRef = TRJual.IdTRJual)\n"
    "LEFT OUTER JOIN qoARTSACust TSACust ON (TBPiutDI.JenisTRef = 'S' AND TBPiutDI.IdTRef = TSACust.IdTSACust)\n"
    "LEFT OUTER JOIN qoARTKorPiut TKorPiut ON (TBPiutDI.JenisTRef = 'K' AND TBPiutDI.IdTRef = "
    "TKorPiut.IdTKorPiut)\n");

// The means of a line: code and name by kind.
const QString kMeansColumns = QStringLiteral(
    "(CASE TBPiutDB.JenisMRef WHEN 'K' THEN MKas.KdMKas WHEN 'B' THEN MRek.KdMRek WHEN 'G' THEN MGiroM.KdMGiroM "
    "WHEN 'S' THEN TSACust.BuktiTSACust WHEN 'D' THEN TDPCust.BuktiTDPCust ELSE '' END) as KdMRef");
const QString kMeansJoins = QStringLiteral(
    "LEFT OUTER JOIN qoKBMKas MKas ON (TBPiutDB.JenisMRef = 'K' AND TBPiutDB.IdMRef = MKas.IdMKas)\n"
    "LEFT OUTER JOIN qoKBMRek MRek ON (TBPiutDB.JenisMRef = 'B' AND TBPiutDB.IdMRef = MRek.IdMRek)\n"
    "LEFT OUTER JOIN qoKBMGiroM MGiroM ON (TBPiutDB.JenisMRef = 'G' AND TBPiutDB.IdMRef = MGiroM.IdMGiroM)\n"
    "LEFT OUTER JOIN qoARTSACust TSACust ON (TBPiutDB.JenisMRef = 'S' AND TBPiutDB.IdMRef = TSACust.IdTSACust)\n"
    "LEFT OUTER JOIN qoARTDPCust TDPCust ON (TBPiutDB.JenisMRef = 'D' AND TBPiutDB.IdMRef = "
    "TDPCust.IdTDPCust)\n");

// The row a spent means lives in, locked while the balance is weighed.
struct TLockedRow {
    const char* Table;
    const char* Id;
};
const std::map<QString, TLockedRow> kMeansRows{{"G", {"qoKBMGiroM", "IdMGiroM"}},
                                               {"S", {"qoARTSACust", "IdTSACust"}},
                                               {"D", {"qoARTDPCust", "IdTDPCust"}}};

}  // namespace

// ---- header ------------------------------------------------------------------------------

TDBTBPiut::TDBTBPiut(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoARTBPiut", .Alias = "TBPiut", .IdField = "IdTBPiut", .KodeField = "BuktiTBPiut",
                     .Noun = "pembayaran piutang", .KodeCaption = "No. Bukti", .HasAktif = false, .HasVoid = true},
                    {"BP/", "TglTBPiut", "Pembayaran piutang %1 sudah diposting."}, &TTBPiut::IdTBPiut,
                    &TTBPiut::BuktiTBPiut)
{
}

QList<TqoColumn<TTBPiut>> TDBTBPiut::Columns() const
{
    using R = TTBPiut;
    return QList<TqoColumn<R>>{Col("BuktiTBPiut", &R::BuktiTBPiut), Col("TglTBPiut", &R::TglTBPiut),
                               Col("IdMCust", &R::IdMCust),         Col("TotalNota", &R::TotalNota),
                               Col("TotalBayar", &R::TotalBayar),   Col("IdMCurrency", &R::IdMCurrency),
                               Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QString TDBTBPiut::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    QString s = Joined ? QStringLiteral("SELECT TBPiut.*, ") + kNames +
                             QStringLiteral("\nFROM qoARTBPiut TBPiut\n") + kNameJoins
                       : QStringLiteral("SELECT TBPiut.*\nFROM qoARTBPiut TBPiut\n");
    s += QStringLiteral("WHERE TBPiut.Hapus = 0\n");
    if (LeaveOutVoid)
        s += QStringLiteral("AND TBPiut.Void = 0\n");
    return s;
}

QString TDBTBPiut::BuildDetailSql()
{
    return QStringLiteral("SELECT TBPiutDI.*, TBPiut.BuktiTBPiut, TBPiut.TglTBPiut, TBPiut.Void, ") + kNames +
           QStringLiteral(", (CASE TBPiutDI.JenisTRef WHEN 'T' THEN 'Penjualan' WHEN 'R' THEN 'Retur Jual' "
                          "WHEN 'S' THEN 'Saldo Awal' WHEN 'K' THEN 'CN/DN' ELSE '' END) as JenisTRefStr, ") +
           kItemColumns +
           QStringLiteral("\nFROM qoARTBPiutDI TBPiutDI\n"
                          "JOIN qoARTBPiut TBPiut ON (TBPiutDI.IdTBPiut = TBPiut.IdTBPiut)\n") +
           kNameJoins + kItemJoins + QStringLiteral("WHERE TBPiut.Hapus = 0\n");
}

QString TDBTBPiut::BuildDetailBayarSql()
{
    const QString longDate = QStringLiteral("DATE_FORMAT(%1, '%d %M %Y')");
    return QStringLiteral("SELECT TBPiutDB.*, TBPiut.BuktiTBPiut, TBPiut.TglTBPiut, TBPiut.Void, ") + kNames +
           QStringLiteral(", (CASE TBPiutDB.JenisMRef WHEN 'K' THEN 'Kas' WHEN 'B' THEN 'Bank' WHEN 'G' THEN "
                          "'Giro' WHEN 'S' THEN 'DP' WHEN 'D' THEN 'DP' ELSE '' END) as JenisMRefStr, ") +
           kMeansColumns +
           QStringLiteral(", Cast((CASE TBPiutDB.JenisMRef "
                          "WHEN 'K' THEN Concat(MKas.NmMKas, ' ', TBPiutDB.Keterangan) "
                          "WHEN 'B' THEN Concat(MBank.NmMBank, ' a.n ', MRek.NmMRek, ' ', TBPiutDB.Keterangan) "
                          "WHEN 'G' THEN Concat('Giro Bank ', MBankGiro.KdMBank, ' ', TBPiutDB.Keterangan) "
                          "WHEN 'S' THEN Concat('DP Tgl ', ") +
           longDate.arg(QStringLiteral("TSACust.TglTSACust")) +
           QStringLiteral(", ' ', TBPiutDB.Keterangan) WHEN 'D' THEN Concat('DP Tgl ', ") +
           longDate.arg(QStringLiteral("TDPCust.TglTDPCust")) +
           QStringLiteral(", ' ', TBPiutDB.Keterangan) ELSE '' END) as char(500)) as KeteranganMRef\n"
                          "FROM qoARTBPiutDB TBPiutDB\n"
                          "JOIN qoARTBPiut TBPiut ON (TBPiutDB.IdTBPiut = TBPiut.IdTBPiut)\n") +
           kNameJoins + kMeansJoins +
           QStringLiteral("LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)\n"
                          "LEFT OUTER JOIN qoKBMBank MBankGiro ON (MGiroM.IdMBank = MBankGiro.IdMBank)\n"
                          "WHERE TBPiut.Hapus = 0\n");
}

QString TDBTBPiut::SelectSql() const
{
    return BuildListSql(false, true);
}

bool TDBTBPiut::GetById(int Id, TTBPiut& Record)
{
    return ReadListed(BuildListSql(false, true), idIs(Id), QString(), Record);
}

void TDBTBPiut::SetupBrowse(TFormqoBrowse& B) const
{
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TBPiut");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTBPiut", 100, 1},
                      {"Tanggal", "TglTBPiut", 80, 9},
                      {"Customer", "NmMCust", 120, 1},
                      {"Total", "TotalBayar", 80, 7},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

bool TDBTBPiut::CheckSettlement(const TTBPiut& R, QString& Message)
{
    Message.clear();
    struct TUse {
        QString Jenis;
        int Id;
        Currency Jml;
    };
    // The receipt's lines, those of one item or means added up, in key order.
    const auto sums = [this, &R](const QString& Table, const QString& Kind, const QString& Ref,
                                 QList<TUse>& Uses) {
        if (!OpenSQL(QStringLiteral("SELECT %1, %2, sum(Jml) as Jml FROM %3 WHERE IdTBPiut = %4 GROUP BY %1, %2 "
                                    "ORDER BY %1, %2")
                         .arg(Kind, Ref, Table, SqlInt(R.IdTBPiut))))
            return false;
        for (; !Eof(); Next())
            Uses.append({Field(0).AsString(), Field(1).AsInteger(), Field(2).AsCurrency()});
        Close();
        return true;
    };
    const auto lock = [this](const TLockedRow& Row, int Id) {
        if (!OpenSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = %3 FOR UPDATE")
                         .arg(QLatin1String(Row.Id), QLatin1String(Row.Table), SqlInt(Id))))
            return false;
        Close();
        return true;
    };
    const QString ofCustomer = QStringLiteral("IdMCust = ") + SqlInt(R.IdMCust);
    const auto amount = [](const Currency& C) {
        return TqoDataGridModel::FormatDisplay(C.toSql(), QStringLiteral("#,##0.##"));
    };

    QList<TUse> items, means;
    if (!sums(QStringLiteral("qoARTBPiutDI"), QStringLiteral("JenisTRef"), QStringLiteral("IdTRef"), items) ||
        !sums(QStringLiteral("qoARTBPiutDB"), QStringLiteral("JenisMRef"), QStringLiteral("IdMRef"), means))
        return false;

    qoAR::TDBTRef refs(this, Global, true);
    for (const TUse& u : items) {
        qoAR::TTRef item;
        if (!refs.LockOfCustomer(u.Jenis, u.Id, JenisTrans, R.IdTBPiut, R.IdMCust,
                                 QStringLiteral("Nota yang dibayar tidak ada atau bukan milik customer ini."), item,
                                 Message))
            return false;
        // Within the item's balance on its own side: a positive item is paid up to what is
        // left of it, a negative one (a return, a credit note) used up to its credit.
        const bool within = item.Saldo >= Currency() ? (u.Jml >= Currency() && u.Jml <= item.Saldo)
                                                     : (u.Jml <= Currency() && u.Jml >= item.Saldo);
        if (!within) {
            Message = QStringLiteral("Saldo piutang %1 saat ini %2, jumlah bayar %3 melebihi saldo.")
                          .arg(item.BuktiTRef, amount(item.Saldo), amount(u.Jml));
            return false;
        }
    }
    TDBMRef refsM(this, Global, 1, true, true, false);
    for (const TUse& u : means) {
        const auto row = kMeansRows.find(u.Jenis);
        const bool counted = row != kMeansRows.end();
        if (counted && !lock(row->second, u.Id))
            return false;
        TMRef m;
        const QString whose = counted ? ofCustomer : QStringLiteral("IdMCust = -1");
        const TqoFind found = refsM.GetById(u.Jenis, u.Id, JenisTrans, R.IdTBPiut, whose, m);
        if (found != TqoFind::Found) {
            if (found == TqoFind::NotFound)
                Message = QStringLiteral("Kas / Bank / Giro / DP yang dipakai tidak ada atau bukan milik customer ini.");
            return false;
        }
        if (counted && (u.Jml < Currency() || u.Jml > m.Saldo)) {
            Message = QStringLiteral("Saldo %1 saat ini %2, jumlah %3 melebihi saldo.")
                          .arg(m.KdMRef, amount(m.Saldo), amount(u.Jml));
            return false;
        }
    }
    return true;
}

// ---- lines -------------------------------------------------------------------------------

TDBTBPiutDI::TDBTBPiutDI(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTBPiutDI"), QStringLiteral("IdTBPiutDI"),
                  QStringLiteral("IdTBPiut"))
{
}

QString TDBTBPiutDI::BuildSelectSql()
{
    return QStringLiteral("SELECT TBPiutDI.*, 0 as IsNew, ") + kItemColumns +
           QStringLiteral(", (CASE TBPiutDI.JenisTRef WHEN 'T' THEN TJual.Netto WHEN 'R' THEN TRJual.Netto "
                          "WHEN 'S' THEN TSACust.Jml WHEN 'K' THEN TKorPiut.TotalKoreksi ELSE 0 END) as NominalTRef"
                          ", (CASE TBPiutDI.JenisTRef WHEN 'T' THEN ") +
           qoAR::DueDateSql(QStringLiteral("TJual"), QStringLiteral("TglTJual")) + QStringLiteral(" WHEN 'R' THEN ") +
           qoAR::DueDateSql(QStringLiteral("TRJual"), QStringLiteral("TglTRJual")) +
           QStringLiteral(" WHEN 'S' THEN TSACust.TglJT WHEN 'K' THEN TKorPiut.TglTKorPiut ELSE 0 END) as TglJT\n"
                          "FROM qoARTBPiutDI TBPiutDI\n") +
           kItemJoins;
}

void TDBTBPiutDI::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTBPiutDI"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdTBPiut"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JenisTRef"), TqoFieldKind::String, 1);
    L.AddField(QStringLiteral("IdTRef"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("BuktiTRef"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NominalTRef"), TqoFieldKind::Currency);
}

QString TDBTBPiutDI::LineColumns() const
{
    return QStringLiteral("JenisTRef, IdTRef, Jml, Keterangan");
}

QString TDBTBPiutDI::LineValues(const TqoMemDataSet& L, int Row) const
{
    return StrAt(L, Row, QStringLiteral("JenisTRef")) + QStringLiteral(", ") + IntAt(L, Row, QStringLiteral("IdTRef")) +
           QStringLiteral(", ") + CurrAt(L, Row, QStringLiteral("Jml")) + QStringLiteral(", ") +
           StrAt(L, Row, QStringLiteral("Keterangan"));
}

TDBTBPiutDB::TDBTBPiutDB(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTBPiutDB"), QStringLiteral("IdTBPiutDB"),
                  QStringLiteral("IdTBPiut"))
{
}

QString TDBTBPiutDB::BuildSelectSql()
{
    return QStringLiteral("SELECT TBPiutDB.*, 0 as IsNew, ") + kMeansColumns +
           QStringLiteral(", (CASE TBPiutDB.JenisMRef WHEN 'K' THEN MKas.NmMKas WHEN 'B' THEN MRek.NmMRek "
                          "WHEN 'G' THEN MGiroM.NmMGiroM WHEN 'S' THEN TSACust.BuktiTSACust WHEN 'D' THEN "
                          "TDPCust.BuktiTDPCust ELSE '' END) as NmMRef\nFROM qoARTBPiutDB TBPiutDB\n") +
           kMeansJoins;
}

void TDBTBPiutDB::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTBPiutDB"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdTBPiut"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JenisMRef"), TqoFieldKind::String, 1);
    L.AddField(QStringLiteral("IdMRef"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("KdMRef"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMRef"), TqoFieldKind::String, 358);
}

QString TDBTBPiutDB::LineColumns() const
{
    return QStringLiteral("JenisMRef, IdMRef, Jml, Keterangan");
}

QString TDBTBPiutDB::LineValues(const TqoMemDataSet& L, int Row) const
{
    return StrAt(L, Row, QStringLiteral("JenisMRef")) + QStringLiteral(", ") + IntAt(L, Row, QStringLiteral("IdMRef")) +
           QStringLiteral(", ") + CurrAt(L, Row, QStringLiteral("Jml")) + QStringLiteral(", ") +
           StrAt(L, Row, QStringLiteral("Keterangan"));
}
