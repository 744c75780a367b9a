#include "receivables/qoARTKorPiut.h"


#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARTRef.h"

const QString TDBTKorPiut::JenisTrans = QStringLiteral("RKP");
const QString TDBTKorPiut::MissingText =
    QStringLiteral("Nota yang dikoreksi tidak ada atau bukan milik customer ini.");

// ---- the sides ---------------------------------------------------------------------------

const TqoCorrectionSide& TqoCorrectionSide::Receivable()
{
    static const TqoCorrectionSide side{
        .Module = QStringLiteral("AR"),
        .Object = QStringLiteral("KorPiut"),
        .Code = QStringLiteral("RKP"),
        .Refs = &qoAR::TRefSide::Customer(),
        .KindLabels = QStringLiteral("WHEN 'T' THEN 'Penjualan' WHEN 'R' THEN 'Retur Jual' WHEN 'S' THEN 'Saldo Awal'"),
        .UsedText = QStringLiteral("CN/DN piutang No.  %1 sudah pernah digunakan pada transaksi detail pembayaran "
                                   "piutang customer %2."),
        .Missing = TDBTKorPiut::MissingText,
        .DebitLowers = false};
    return side;
}

namespace {

// The line alias, and the suffix of the corrected items' aliases (the header's own alias is
// taken by the correction's header).
QString lineAlias(const TqoCorrectionSide& S)
{
    return S.Alias() + QStringLiteral("D");
}
const QString kRef = QStringLiteral("Ref");

QString names(const TqoCorrectionSide& S)
{
    return QStringLiteral("Coalesce(M%1.KdM%1, '') as KdM%1, Coalesce(M%1.NmM%1, '') as NmM%1, "
                          "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as "
                          "NmMCurrency")
        .arg(S.Refs->Party);
}
QString nameJoins(const TqoCorrectionSide& S)
{
    return QStringLiteral("LEFT OUTER JOIN %1 M%2 ON (%3.IdM%2 = M%2.IdM%2)\n"
                          "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%3.IdMCurrency = MCurrency.IdMCurrency)\n")
        .arg(S.Refs->PartyTable, S.Refs->Party, S.Alias());
}
QString accountColumns()
{
    return QStringLiteral("Coalesce(MPrk.KdMPrk, '') as KdMPrk, Coalesce(MPrk.NmMPrk, '') as NmMPrk");
}
QString accountJoin(const TqoCorrectionSide& S)
{
    return QStringLiteral("LEFT OUTER JOIN qoGLMPrk MPrk ON (%1.IdMPrk = MPrk.IdMPrk AND MPrk.Periode = 0)\n")
        .arg(lineAlias(S));
}
// The corrected item's number ('' for none), amount as stored and due date.
QString itemColumns(const TqoCorrectionSide& S, bool WithAmounts)
{
    const QString all = S.Refs->ItemColumns(lineAlias(S), kRef);
    const QString sep = QStringLiteral(" as BuktiTRef");
    QString s = QStringLiteral("Coalesce(") + all.section(sep, 0, 0) + QStringLiteral(", '')") + sep;
    if (WithAmounts)
        s += all.section(sep, 1);
    return s;
}
QString halves(const TqoCorrectionSide& S)
{
    return QStringLiteral("IF(%1.Jml >= 0, %1.Jml, 0) as JmlDebit, IF(%1.Jml < 0, -1 * %1.Jml, 0) as JmlKredit")
        .arg(lineAlias(S));
}

}  // namespace

QString CorrectionListSql(const TqoCorrectionSide& S, bool LeaveOutVoid, bool Joined)
{
    const QString a = S.Alias();
    QString s;
    if (!Joined)
        s = QStringLiteral("SELECT %1.*\nFROM %2 %1\n").arg(a, S.Table());
    else
        s = QStringLiteral("SELECT %1.*, ").arg(a) + names(S) +
            QStringLiteral(", Coalesce(%3.JmlBayar, 0) as JmlBayar, "
                           "CAST(%1.TotalKoreksi - Coalesce(%3.JmlBayar, 0) AS DECIMAL(19,4)) as Saldo\n"
                           "FROM %2 %1\n")
                .arg(a, S.Table(), S.Refs->PaidAlias) +
            nameJoins(S) +
            QStringLiteral("LEFT OUTER JOIN (SELECT d.IdTRef, sum(d.Jml) as JmlBayar FROM %1 d "
                           "JOIN %2 m ON (d.%3 = m.%3)\n"
                           "  WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = 'K' GROUP BY d.IdTRef) %4 "
                           "ON (%5.%6 = %4.IdTRef)\n")
                .arg(S.Refs->Lines, S.Refs->Header, S.Refs->IdPaid, S.Refs->PaidAlias, a, S.Id());
    s += QStringLiteral("WHERE %1.Hapus = 0\n").arg(a);
    if (LeaveOutVoid)
        s += QStringLiteral("AND %1.Void = 0\n").arg(a);
    return s;
}

QString CorrectionDetailSql(const TqoCorrectionSide& S)
{
    const QString a = S.Alias(), d = lineAlias(S);
    return QStringLiteral("SELECT %1.*, ").arg(d) + halves(S) +
           QStringLiteral(", %1.Bukti%1, %1.Tgl%1, %1.Void, ").arg(a) + names(S) + QStringLiteral(", ") +
           accountColumns() + QStringLiteral(", (CASE %1.JenisTRef ").arg(d) + S.KindLabels +
           QStringLiteral(" ELSE '' END) as JenisTRefStr, ") + itemColumns(S, false) +
           QStringLiteral("\nFROM %1D %2\nJOIN %3 %4 ON (%2.%5 = %4.%5)\n").arg(S.Table(), d, S.Table(), a, S.Id()) +
           nameJoins(S) + accountJoin(S) + S.Refs->ItemJoins(d, kRef) + QStringLiteral("WHERE %1.Hapus = 0\n").arg(a);
}

QString CorrectionSelectSql(const TqoCorrectionSide& S)
{
    const QString d = lineAlias(S);
    return QStringLiteral("SELECT %1.*, 0 as IsNew, ").arg(d) + halves(S) + QStringLiteral(", ") + accountColumns() +
           QStringLiteral(", ") + itemColumns(S, true) + QStringLiteral("\nFROM %1D %2\n").arg(S.Table(), d) +
           accountJoin(S) + S.Refs->ItemJoins(d, kRef);
}

void DefineCorrectionFields(const TqoCorrectionSide& S, TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(S.Id() + QStringLiteral("D"), TqoFieldKind::Integer, 0, true);
    L.AddField(S.Id(), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrk"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JenisTRef"), TqoFieldKind::String, 1);
    L.AddField(QStringLiteral("IdTRef"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("BuktiTRef"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NominalTRef"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("JmlDebit"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("JmlKredit"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("KdMPrk"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrk"), TqoFieldKind::String, 255);
}

bool CheckCorrectionOf(TqoQuery& Q, TqoGlobal* Global, const TqoCorrectionSide& S, int IdDoc, int IdParty,
                       QString& Message)
{
    Message.clear();
    if (!Q.OpenSQL(QStringLiteral("SELECT DISTINCT JenisTRef, IdTRef FROM %1D WHERE %2 = %3 "
                                  "ORDER BY JenisTRef, IdTRef")
                       .arg(S.Table(), S.Id(), SqlInt(IdDoc))))
        return false;
    QList<std::pair<QString, int>> items;
    for (; !Q.Eof(); Q.Next())
        items.append({Q.Field(0).AsString(), Q.Field(1).AsInteger()});
    Q.Close();
    qoAR::TDBTRef refs(&Q, Global, false, *S.Refs);
    for (const auto& [jenis, id] : items) {
        qoAR::TTRef item;
        if (!refs.LockOfParty(jenis, id, S.Code, IdDoc, IdParty, S.Missing, item, Message))
            return false;
    }
    return true;
}

TqoCorrectionLinesOf::TqoCorrectionLinesOf(QObject* Owner, TqoGlobal* Global, const TqoCorrectionSide& S)
    : TqoDocLines(Owner, Global->Connection, S.Table() + QStringLiteral("D"), S.Id() + QStringLiteral("D"), S.Id())
{
}

QString TqoCorrectionLinesOf::LineColumns() const
{
    return QStringLiteral("IdMPrk, JenisTRef, IdTRef, Jml, Keterangan");
}

QString TqoCorrectionLinesOf::LineValues(const TqoMemDataSet& L, int Row) const
{
    return IntAt(L, Row, QStringLiteral("IdMPrk")) + QStringLiteral(", ") + StrAt(L, Row, QStringLiteral("JenisTRef")) +
           QStringLiteral(", ") + IntAt(L, Row, QStringLiteral("IdTRef")) + QStringLiteral(", ") +
           CurrAt(L, Row, QStringLiteral("Jml")) + QStringLiteral(", ") + StrAt(L, Row, QStringLiteral("Keterangan"));
}

// ---- header ------------------------------------------------------------------------------

TDBTKorPiut::TDBTKorPiut(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoARTKorPiut", .Alias = "TKorPiut", .IdField = "IdTKorPiut",
                     .KodeField = "BuktiTKorPiut", .Noun = "CN/DN piutang", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"KP/", "TglTKorPiut", "CN/DN piutang No. %1 sudah diposting."}, &TTKorPiut::IdTKorPiut,
                    &TTKorPiut::BuktiTKorPiut)
{
}

QList<TqoColumn<TTKorPiut>> TDBTKorPiut::Columns() const
{
    using R = TTKorPiut;
    return QList<TqoColumn<R>>{Col("BuktiTKorPiut", &R::BuktiTKorPiut), Col("TglTKorPiut", &R::TglTKorPiut),
                               Col("IdMCust", &R::IdMCust),             Col("TotalKoreksi", &R::TotalKoreksi),
                               Col("IdMCurrency", &R::IdMCurrency),     Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QList<TqoInUse> TDBTKorPiut::InUse() const
{
    const TqoCorrectionSide& s = TqoCorrectionSide::Receivable();
    return {LineReferrer(s.Refs->Lines, s.Refs->Header, s.Refs->IdPaid, QStringLiteral("Bukti") + s.Refs->PaidAlias,
                         QStringLiteral("d.JenisTRef = 'K' and d.IdTRef = %1"), s.UsedText)};
}

QString TDBTKorPiut::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    return CorrectionListSql(TqoCorrectionSide::Receivable(), LeaveOutVoid, Joined);
}

QString TDBTKorPiut::BuildDetailSql()
{
    return CorrectionDetailSql(TqoCorrectionSide::Receivable());
}

QString TDBTKorPiut::SelectSql() const
{
    return BuildListSql(false, true);
}

bool TDBTKorPiut::GetById(int Id, TTKorPiut& Record)
{
    return ReadListed(BuildListSql(false, true), idIs(Id), QString(), Record);
}

void TDBTKorPiut::SetupBrowse(TFormqoBrowse& B) const
{
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TKorPiut");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTKorPiut", 100, 1},
                      {"Tanggal", "TglTKorPiut", 80, 9},
                      {"Customer", "NmMCust", 120, 1},
                      {"Total", "TotalKoreksi", 80, 7},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

bool TDBTKorPiut::CheckLines(const TTKorPiut& R, QString& Message)
{
    return CheckCorrectionOf(*this, Global, TqoCorrectionSide::Receivable(), R.IdTKorPiut, R.IdMCust, Message);
}

// ---- lines -------------------------------------------------------------------------------

TDBTKorPiutD::TDBTKorPiutD(QObject* Owner, TqoGlobal* Global)
    : TqoCorrectionLinesOf(Owner, Global, TqoCorrectionSide::Receivable())
{
}

QString TDBTKorPiutD::BuildSelectSql()
{
    return CorrectionSelectSql(TqoCorrectionSide::Receivable());
}

void TDBTKorPiutD::DefineFields(TqoMemDataSet& L)
{
    DefineCorrectionFields(TqoCorrectionSide::Receivable(), L);
}
