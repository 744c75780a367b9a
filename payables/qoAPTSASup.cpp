/*
 * Describes the suppliers' opening notes and advances to the shared opening balance code.
 * SupplierSide() names the tables and holds the SQL pieces for what is left of an advance; the
 * summary statement, the row statement and the table object are all built from it. OpeningUses
 * lists the documents that can use a row, with the message for each. Both places describe how
 * advances are used, so they have to agree.
 */
#include "payables/qoAPTSASup.h"

#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGlobal.h"

const TqoOpeningSide& TDBTSASup::SupplierSide()
{
    // DPSaldo and DPJoins belong together: both are built on the payment lines in qoAPTBHutDB, and
    // the balance expression relies on the joins for its amounts. A change of that table has to be
    // made in both.
    static const TqoOpeningSide side{
        .Table = "qoAPTSASup",
        .Alias = "TSASup",
        .Party = "qoAPMSup",
        .PartyAlias = "MSup",
        .PartyKey = "MSup",
        .Credit = "Hut",
        .Payment = "qoAPTBHut",
        .Noun = "supplier",
        .DPSaldo = AdvanceSaldoSql(QStringLiteral("TSASup.Jml"), QStringLiteral("qoAPTBHutDB")),
        // A supplier refunds an advance by a receipt (MK 1); an outgoing giro (MK 0) that
        // bounced may be replaced by it.
        .DPJoins = AdvanceUseJoins(QStringLiteral("qoAPTBHutDB"), QStringLiteral("qoAPTBHut"), QStringLiteral("PBH"),
                                   1, 0, QStringLiteral("S"), QStringLiteral("TSASup.IdTSASup"))};
    return side;
}

TDBTSASup::TDBTSASup(QObject* Owner, TqoGlobal* Global_)
    : TqoOpeningTableOf(SupplierSide(), Owner, Global_,
                        TqoTableInfo{.Table = "qoAPTSASup", .Alias = "TSASup", .IdField = "IdTSASup",
                                     .KodeField = "BuktiTSASup", .Noun = "saldo awal supplier",
                                     .KodeCaption = "No. Bukti", .HasAktif = false},
                        &TTSASup::IdTSASup, &TTSASup::BuktiTSASup)
{
}

QString TDBTSASup::BuildSummarySql(bool ActiveOnly)
{
    // Gives one row per supplier, while BuildListSql below gives the single opening rows behind
    // those sums.
    return OpeningSummarySql(SupplierSide(), ActiveOnly);
}

QString TDBTSASup::BuildListSql(bool ActiveOnly)
{
    return OpeningDetailSql(SupplierSide(), ActiveOnly);
}

QList<TqoColumn<TTSASup>> TDBTSASup::Columns() const
{
    using R = TTSASup;
    // The last four fields are columns of the supplier and currency tables, so they go through
    // Shown and not through plain Col like the row's own columns.
    return QList<TqoColumn<R>>{Col("IdMSup", &R::IdMSup),
                               Kept(Col("TglTSASup", &R::TglTSASup)),
                               Col("IsDP", &R::IsDP),
                               Col("BuktiTSASup", &R::BuktiTSASup),
                               Col("TglNota", &R::TglNota),
                               Col("TglJT", &R::TglJT),
                               Col("Jml", &R::Jml),
                               Col("IdMCurrency", &R::IdMCurrency),
                               Rate("Kurs", &R::Kurs)} +
           Stamps() +
           QList<TqoColumn<R>>{Col("Keterangan", &R::Keterangan),
                               Shown(Col("KdMSup", &R::KdMSup)),
                               Shown(Col("NmMSup", &R::NmMSup)),
                               Shown(Col("KdMCurrency", &R::KdMCurrency)),
                               Shown(Col("NmMCurrency", &R::NmMCurrency))};
}

QList<TqoInUse> TDBTSASup::OpeningUses(bool CountVoid) const
{
    // Binds CountVoid once, so that all entries below treat void documents the same way. MRef
    // entries look for the row used as a means of payment, TRef entries for the row settled or
    // corrected as an item. The MK values 1 and 0 are the ones given to AdvanceUseJoins in
    // SupplierSide(): if they differed, an advance could have its balance lowered by a document
    // that this check doesn't find. A new kind of document that uses opening rows needs an entry
    // here too.
    const auto use = [CountVoid](const char* Lines, const char* Header, const char* Ref, const char* Extra,
                                 const QString& Message) {
        return OpeningUse(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Ref), QLatin1String(Extra),
                          Message, CountVoid);
    };
    // These are only the first halves of the messages. Each entry adds its document's name and the
    // %2 placeholder, and the choice between the two tells the user whether an advance or a note
    // is in use.
    const QString dp = QStringLiteral("Saldo awal DP No. %1 sudah pernah digunakan pada transaksi ");
    const QString hut = QStringLiteral("Saldo awal hutang %1 sudah pernah digunakan pada transaksi ");
    // An advance is used only as a means, a note only as an item: the kind of the row plays
    // no part.
    return {use("qoKBTTransferD", "qoKBTTransfer", "MRef", " and m.MK = 1",
                dp + QStringLiteral("detail penerimaan / pembayaran kas bank %2.")),
            use("qoKBTGantiGiroD", "qoKBTGantiGiro", "MRef", " and m.MK = 0", dp + QStringLiteral("penggantian giro %2.")),
            use("qoAPTBHutDB", "qoAPTBHut", "MRef", "", dp + QStringLiteral("detail pembayaran hutang supplier %2.")),
            use("qoAPTBHutDI", "qoAPTBHut", "TRef", "", hut + QStringLiteral("detail pembayaran hutang supplier %2.")),
            use("qoAPTKorHutD", "qoAPTKorHut", "TRef", "", hut + QStringLiteral("detail CN/DN hutang supplier %2."))};
}
