/*
 * Describes the supplier side of settlements once, in Side, and hands that description to the
 * shared settlement code, which builds the list, detail and line SQL from it. The header table
 * supplies its own columns, picker and final check, and the two line tables cover paid items and
 * means of payment. On saving, CheckSettlement has to run after the header and its lines are
 * written, since its update reads both from the database.
 */
#include "payables/qoAPTBHut.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "payables/qoAPTRef.h"
#include "platform/data/qoMemDataSet.h"

const QString TDBTBHut::JenisTrans = QStringLiteral("PBH");

const TqoSettleSide& TDBTBHut::Side()
{
    // Built on the first call and shared by reference afterwards. GiroText uses the alias MRekGiro
    // that GiroJoin brings in, so the two must change together. KindLabels holds only the WHEN
    // branches of a CASE: kind 'R' reads 'Retur Beli'.
    static const TqoSettleSide side{
        .Module = QStringLiteral("AP"),
        .Object = QStringLiteral("BHut"),
        .Code = QStringLiteral("PBH"),
        .MeansSide = 0,
        .Refs = &qoAP::TDBTRef::Supplier(),
        .KindLabels = QStringLiteral("WHEN 'T' THEN 'Pembelian' WHEN 'R' THEN 'Retur Beli' WHEN 'S' THEN 'Saldo Awal' "
                                     "WHEN 'K' THEN 'CN/DN'"),
        .GiroText = QStringLiteral("Concat('Dari Rekening No. ', MRekGiro.KdMRek, ' ', %1.Keterangan)"),
        .GiroJoin = QStringLiteral("LEFT OUTER JOIN qoKBMRek MRekGiro ON (MGiroK.IdMRek = MRekGiro.IdMRek)\n"),
        .Owner = QStringLiteral("supplier"),
        .Balance = QStringLiteral("hutang")};
    return side;
}

TDBTBHut::TDBTBHut(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoAPTBHut", .Alias = "TBHut", .IdField = "IdTBHut", .KodeField = "BuktiTBHut",
                     .Noun = "pembayaran hutang", .KodeCaption = "No. Bukti", .HasAktif = false, .HasVoid = true},
                    {"BH/", "TglTBHut", "Pembayaran hutang %1 sudah diposting."}, &TTBHut::IdTBHut,
                    &TTBHut::BuktiTBHut)
{
}

QList<TqoColumn<TTBHut>> TDBTBHut::Columns() const
{
    using R = TTBHut;
    // The rate goes through Rate instead of Col, and DocTailColumns appends the columns that
    // documents share.
    return QList<TqoColumn<R>>{Col("BuktiTBHut", &R::BuktiTBHut), Col("TglTBHut", &R::TglTBHut),
                               Col("IdMSup", &R::IdMSup),         Col("TotalNota", &R::TotalNota),
                               Col("TotalBayar", &R::TotalBayar), Col("IdMCurrency", &R::IdMCurrency),
                               Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QString TDBTBHut::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    return SettleListSql(Side(), LeaveOutVoid, Joined);
}

QString TDBTBHut::BuildDetailSql()
{
    return SettleDetailSql(Side());
}

QString TDBTBHut::BuildDetailBayarSql()
{
    return SettleDetailBayarSql(Side());
}

QString TDBTBHut::SelectSql() const
{
    return BuildListSql(false, true);
}

// Reads through the joined list query with void payments kept in, so a voided payment can still be
// opened.
bool TDBTBHut::GetById(int Id, TTBHut& Record)
{
    return ReadListed(BuildListSql(false, true), idIs(Id), QString(), Record);
}

void TDBTBHut::SetupBrowse(TFormqoBrowse& B) const
{
    // The list query becomes a derived table under the header's own alias, TBHut. Void payments
    // are left out here, and the join is needed because NmMSup and KdMCurrency are among the
    // picker's columns.
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TBHut");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTBHut", 100, 1},
                      {"Tanggal", "TglTBHut", 80, 9},
                      {"Supplier", "NmMSup", 120, 1},
                      {"Mata Uang", "KdMCurrency", 60, 1},
                      {"Total", "TotalBayar", 80, 7},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

bool TDBTBHut::CheckSettlement(const TTBHut& R, QString& Message)
{
    // A refused settlement ends here, before any rate is written to the lines.
    if (!CheckSettlementOf(*this, Global, Side(), R.IdTBHut, R.IdMSup, R.Kurs, Message))
        return false;
    // Kurs is copied from the stored header, not from R. For a payment at 15500 of a purchase
    // booked at 15000, the line keeps Kurs 15500 and KursTRef 15000. The WHERE clause limits this
    // to the lines of this payment.
    return ExecSQL(QStringLiteral("UPDATE qoAPTBHutDI TBHutDI\nJOIN qoAPTBHut TBHut ON (TBHutDI.IdTBHut = TBHut.IdTBHut)\n") +
                   Side().Refs->ItemJoins(QStringLiteral("TBHutDI")) +
                   QStringLiteral("SET TBHutDI.Kurs = TBHut.Kurs, TBHutDI.KursTRef = ") +
                   Side().Refs->ItemRate(QStringLiteral("TBHutDI")) +
                   QStringLiteral("\nWHERE TBHutDI.IdTBHut = ") + SqlInt(R.IdTBHut));
}

// ---- lines -------------------------------------------------------------------------------

TDBTBHutDI::TDBTBHutDI(QObject* Owner, TqoGlobal* Global) : TqoSettleLinesOf(Owner, Global, TDBTBHut::Side(), false)
{
}

QString TDBTBHutDI::BuildSelectSql()
{
    return SettleItemSelectSql(TDBTBHut::Side());
}

void TDBTBHutDI::DefineFields(TqoMemDataSet& L)
{
    DefineSettleItemFields(TDBTBHut::Side(), L);
    // Added on top of the shared item fields, to hold the paid document's rate that
    // CheckSettlement stores.
    L.AddField(QStringLiteral("KursTRef"), TqoFieldKind::Float);
}

TDBTBHutDB::TDBTBHutDB(QObject* Owner, TqoGlobal* Global) : TqoSettleLinesOf(Owner, Global, TDBTBHut::Side(), true)
{
}

QString TDBTBHutDB::BuildSelectSql()
{
    return SettleMeansSelectSql(TDBTBHut::Side());
}

void TDBTBHutDB::DefineFields(TqoMemDataSet& L)
{
    DefineSettleMeansFields(TDBTBHut::Side(), L);
}
