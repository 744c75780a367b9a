/*
 * Puts the payable side of corrections in front of the shared correction code. The single
 * TqoCorrectionSide returned by Payable() feeds the list, detail and line statements as well as
 * the in-use and line checks, so a change to it reaches all of them. The header class adds its
 * column bindings, its picker and the document settings, while the line class only passes the same
 * side on.
 */
#include "payables/qoAPTKorHut.h"

#include "foundation/qoGlobal.h"
#include "payables/qoAPTRef.h"

const QString TDBTKorHut::JenisTrans = QStringLiteral("PKH");
const QString TDBTKorHut::MissingText =
    QStringLiteral("Nota yang dikoreksi tidak ada atau bukan milik supplier ini.");

const TqoCorrectionSide& TqoCorrectionSide::Payable()
{
    // Built on the first call and shared from then on. Refs keeps the address of the static
    // returned by Supplier(), which lives until the program ends. Missing is taken from
    // MissingText, so nothing may call Payable() before the static strings of this file are set
    // up.
    static const TqoCorrectionSide side{
        .Module = QStringLiteral("AP"),
        .Object = QStringLiteral("KorHut"),
        .Code = QStringLiteral("PKH"),
        .Refs = &qoAP::TDBTRef::Supplier(),
        .KindLabels = QStringLiteral("WHEN 'T' THEN 'Pembelian' WHEN 'R' THEN 'Retur Beli' WHEN 'S' THEN 'Saldo Awal'"),
        .UsedText = QStringLiteral("CN/DN hutang No. %1 sudah pernah digunakan pada transaksi detail pembayaran "
                                   "hutang supplier %2."),
        .Missing = TDBTKorHut::MissingText,
        .DebitLowers = true};
    return side;
}

TDBTKorHut::TDBTKorHut(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoAPTKorHut", .Alias = "TKorHut", .IdField = "IdTKorHut",
                     .KodeField = "BuktiTKorHut", .Noun = "CN/DN hutang", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"KH/", "TglTKorHut", "CN/DN hutang No. %1 sudah diposting."}, &TTKorHut::IdTKorHut,
                    &TTKorHut::BuktiTKorHut)
{
}

QList<TqoColumn<TTKorHut>> TDBTKorHut::Columns() const
{
    using R = TTKorHut;
    return QList<TqoColumn<R>>{Col("BuktiTKorHut", &R::BuktiTKorHut), Col("TglTKorHut", &R::TglTKorHut),
                               Col("IdMSup", &R::IdMSup),             Col("TotalKoreksi", &R::TotalKoreksi),
                               Col("IdMCurrency", &R::IdMCurrency),   Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QList<TqoInUse> TDBTKorHut::InUse() const
{
    const TqoCorrectionSide& s = TqoCorrectionSide::Payable();
    // The referring tables come from the open item side: lines qoAPTBHutDI, header qoAPTBHut, key
    // IdTBHut and number column BuktiTBHut. The test on 'K' is needed because IdTRef holds ids of
    // several tables: a payment line for purchase 12 also has IdTRef 12 and must not lock
    // correction 12.
    return {LineReferrer(s.Refs->Lines, s.Refs->Header, s.Refs->IdPaid, QStringLiteral("Bukti") + s.Refs->PaidAlias,
                         QStringLiteral("d.JenisTRef = 'K' and d.IdTRef = %1"), s.UsedText)};
}

QString TDBTKorHut::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    return CorrectionListSql(TqoCorrectionSide::Payable(), LeaveOutVoid, Joined);
}

QString TDBTKorHut::BuildDetailSql()
{
    return CorrectionDetailSql(TqoCorrectionSide::Payable());
}

QString TDBTKorHut::SelectSql() const
{
    return BuildListSql(false, true);
}

bool TDBTKorHut::GetById(int Id, TTKorHut& Record)
{
    // Reads through the joined list with void corrections kept, so a voided one can still be
    // opened.
    return ReadListed(BuildListSql(false, true), idIs(Id), QString(), Record);
}

void TDBTKorHut::SetupBrowse(TFormqoBrowse& B) const
{
    // Unlike SelectSql, the picker leaves void corrections out. The statement is wrapped as a
    // derived table named TKorHut, so its computed and joined columns, such as NmMSup, can be
    // addressed like columns of one table.
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TKorHut");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTKorHut", 100, 1},
                      {"Tanggal", "TglTKorHut", 80, 9},
                      {"Supplier", "NmMSup", 120, 1},
                      {"Mata Uang", "KdMCurrency", 60, 1},
                      {"Total", "TotalKoreksi", 80, 7},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

bool TDBTKorHut::CheckLines(const TTKorHut& R, QString& Message)
{
    return CheckCorrectionOf(*this, Global, TqoCorrectionSide::Payable(), R.IdTKorHut, R.IdMSup, Message);
}

TDBTKorHutD::TDBTKorHutD(QObject* Owner, TqoGlobal* Global)
    : TqoCorrectionLinesOf(Owner, Global, TqoCorrectionSide::Payable())
{
}

QString TDBTKorHutD::BuildSelectSql()
{
    return CorrectionSelectSql(TqoCorrectionSide::Payable());
}

void TDBTKorHutD::DefineFields(TqoMemDataSet& L)
{
    DefineCorrectionFields(TqoCorrectionSide::Payable(), L);
}
