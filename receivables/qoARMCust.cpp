/*
 * Maps the customer master table to TMCust records and supplies the SQL around it. BuildListSql is
 * the common source of the list statements: SelectSql and Browse both take its joined form and
 * differ in whether inactive customers appear. Columns ties the field names to the record's
 * members, and InUse gives the queries that find a customer still named elsewhere.
 */
#include "receivables/qoARMCust.h"

#include "foundation/qoGlobal.h"

// Pointers to members, so that code can walk the ten contacts by index instead of naming thirty
// fields. Entry i belongs to the columns numbered i + 1: entry 0 is CP1, CP1Phone and CP1Email.
// The input form uses the same index for its boxes, so a changed order would put values under the
// wrong contact.
const std::array<TMCust::Contact, 10> TMCust::Contacts = {{
    {&TMCust::CP1, &TMCust::CP1Phone, &TMCust::CP1Email},
    {&TMCust::CP2, &TMCust::CP2Phone, &TMCust::CP2Email},
    {&TMCust::CP3, &TMCust::CP3Phone, &TMCust::CP3Email},
    {&TMCust::CP4, &TMCust::CP4Phone, &TMCust::CP4Email},
    {&TMCust::CP5, &TMCust::CP5Phone, &TMCust::CP5Email},
    {&TMCust::CP6, &TMCust::CP6Phone, &TMCust::CP6Email},
    {&TMCust::CP7, &TMCust::CP7Phone, &TMCust::CP7Email},
    {&TMCust::CP8, &TMCust::CP8Phone, &TMCust::CP8Email},
    {&TMCust::CP9, &TMCust::CP9Phone, &TMCust::CP9Email},
    {&TMCust::CP10, &TMCust::CP10Phone, &TMCust::CP10Email},
}};

namespace {

// A document or master that names the customer: its table, the column whose value the
// message quotes, and what the message calls it.
struct Usage {
    const char* table;
    const char* number;
    const char* what;
};

// InUse builds one query from each row with a fixed pattern, so a table added here needs the
// columns Hapus and IdMCust besides its number column.
const Usage kUsages[] = {
    {"qoINTSJ", "BuktiTSJ", "transaksi surat jalan"},
    {"qoINTLPB", "BuktiTLPB", "transaksi penerimaan barang"},
    {"qoARTPenawaran", "BuktiTPenawaran", "transaksi penawaran harga"},
    {"qoARTSO", "BuktiTSO", "transaksi PO In"},
    {"qoARTJual", "BuktiTJual", "transaksi invoice"},
    {"qoARTRJual", "BuktiTRJual", "transaksi retur penjualan"},
    {"qoARTDPCust", "BuktiTDPCust", "transaksi penerimaan DP customer"},
    {"qoARTBPiut", "BuktiTBPiut", "transaksi penerimaan pembayaran piutang customer"},
    {"qoARTKorPiut", "BuktiTKorPiut", "transaksi CN/DN piutang customer"},
    {"qoKBMGiroM", "KdMGiroM", "master giro masuk"},
};

}  // namespace

TDBMCust::TDBMCust(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoARMCust", .Alias = "MCust", .IdField = "IdMCust",
                  .KodeField = "KdMCust", .NamaField = "NmMCust", .Noun = "customer",
                  .KodeCaption = "Kode Customer"},
                 &TMCust::IdMCust, &TMCust::KdMCust, &TMCust::NmMCust)
{
}

// Both forms leave out deleted customers. The joined one adds the currency and account names and
// spells out the payment terms in CaraBayarStr: kind 1 with 30 percent, 14 days and the remark
// "COD" reads "DP 30% Pelunasan 14 hari COD", kind 2 with 30 days reads "Piutang 30 hari", and a
// kind outside 0 to 2 gives an empty text.
void TDBMCust::BuildListSql(bool ActiveOnly, bool Joined, QString& SQL)
{
    // Outer joins keep a customer whose currency or account is not found, with empty names. The
    // Periode = 0 tests stand in the ON clauses for the same reason: in the WHERE clause they
    // would drop such customers. Without them, an account with rows for several periods would
    // repeat the customer.
    if (Joined)
        SQL = QStringLiteral(
            "SELECT MCust.* , IF(CaraBayar = 0, 'Tunai', IF(CaraBayar = 1, "
            "Concat('DP ', cast(CaraBayarDPP as char), '%', "
            "IF(CaraBayarTempo = 0, '', Concat(' Pelunasan ', cast(CaraBayarTempo as char), ' hari')), "
            "IF(CaraBayarKeterangan = '', '', Concat(' ', CaraBayarKeterangan))), "
            "IF(CaraBayar = 2, Concat('Piutang ', cast(CaraBayarTempo as char), ' hari'), ''))) "
            "as CaraBayarStr\n"
            ", Coalesce(MCurrencyDefault.KdMCurrency, '') as KdMCurrencyDefault, "
            "Coalesce(MCurrencyDefault.NmMCurrency, '') as NmMCurrencyDefault\n"
            ", Coalesce(MPrkPiut.KdMPrk, '') as KdMPrkPiut, Coalesce(MPrkPiut.NmMPrk, '') as NmMPrkPiut\n"
            ", Coalesce(MPrkDP.KdMPrk, '') as KdMPrkDP, Coalesce(MPrkDP.NmMPrk, '') as NmMPrkDP\n"
            "FROM qoARMCust MCust\n"
            "LEFT OUTER JOIN qoGLMCurrency MCurrencyDefault ON (MCust.IdMCurrencyDefault = "
            "MCurrencyDefault.IdMCurrency)\n"
            "LEFT OUTER JOIN qoGLMPrk MPrkPiut ON (MCust.IdMPrkPiut = MPrkPiut.IdMPrk AND "
            "MPrkPiut.Periode = 0)\n"
            "LEFT OUTER JOIN qoGLMPrk MPrkDP ON (MCust.IdMPrkDP = MPrkDP.IdMPrk AND "
            "MPrkDP.Periode = 0)\n"
            " WHERE MCust.Hapus = 0 \n");
    else
        SQL = QStringLiteral("SELECT MCust.* \n"
                             "  FROM qoARMCust MCust \n"
                             " WHERE MCust.Hapus = 0 \n");
    // Both statements end inside their WHERE clause, which is why a further AND can simply be
    // appended.
    if (ActiveOnly)
        SQL += QStringLiteral("   AND MCust.Aktif = 1 \n");
}

// Inactive customers are included, so their records can still be read.
QString TDBMCust::SelectSql() const
{
    QString list;
    BuildListSql(false, true, list);
    return list;
}

// Offers active customers only. The joined form is needed because the extra columns show
// CaraBayarStr and the account codes, which the plain form does not select.
TFormqoBrowse* TDBMCust::Browse()
{
    QString list;
    BuildListSql(true, true, list);
    return FBrowse.Get(*this, list,
                       {{QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 120},
                        {QStringLiteral("Akun Piutang"), QStringLiteral("KdMPrkPiut"), 1, 120},
                        {QStringLiteral("Akun Uang Muka"), QStringLiteral("KdMPrkDP"), 1, 120},
                        {QStringLiteral("Kota"), QStringLiteral("Kota"), 1, 90}});
}

QList<TqoColumn<TMCust>> TDBMCust::Columns() const
{
    QList<TqoColumn<TMCust>> c{
        Col("KdMCust", &TMCust::KdMCust),
        Col("NmMCust", &TMCust::NmMCust),
        Col("Alamat", &TMCust::Alamat),
        Col("Kel", &TMCust::Kel),
        Col("Kec", &TMCust::Kec),
        Col("Kota", &TMCust::Kota),
        Col("KodePos", &TMCust::KodePos),
        Col("Phone1", &TMCust::Phone1),
        Col("Phone2", &TMCust::Phone2),
        Col("Email", &TMCust::Email),
        Col("AlamatKirim", &TMCust::AlamatKirim),
        Col("KelKirim", &TMCust::KelKirim),
        Col("KecKirim", &TMCust::KecKirim),
        Col("KotaKirim", &TMCust::KotaKirim),
        Col("KodePosKirim", &TMCust::KodePosKirim),
        Col("AlamatSurat", &TMCust::AlamatSurat),
        Col("AutoRefreshAlamatSurat", &TMCust::AutoRefreshAlamatSurat),
        Col("AlamatGudang", &TMCust::AlamatGudang),
        Col("AutoRefreshAlamatGudang", &TMCust::AutoRefreshAlamatGudang),
    };
    // The column names are made from the position, so i = 1 yields CP2, CP2Phone and CP2Email,
    // matched with the members in Contacts[1].
    for (int i = 0; i < int(TMCust::Contacts.size()); ++i) {
        const QString cp = QStringLiteral("CP") + QString::number(i + 1);
        const TMCust::Contact& contact = TMCust::Contacts[i];
        c << Col(cp, contact.Nama) << Col(cp + QStringLiteral("Phone"), contact.Phone)
          << Col(cp + QStringLiteral("Email"), contact.Email);
    }
    c << Col("CaraBayar", &TMCust::CaraBayar) << Col("CaraBayarDPP", &TMCust::CaraBayarDPP)
      << Col("CaraBayarTempo", &TMCust::CaraBayarTempo)
      << Col("CaraBayarKeterangan", &TMCust::CaraBayarKeterangan)
      << Col("IdMCurrencyDefault", &TMCust::IdMCurrencyDefault)
      << Col("IdMPrkPiut", &TMCust::IdMPrkPiut) << Col("IdMPrkDP", &TMCust::IdMPrkDP);
    c << Stamps();
    c << Col("Aktif", &TMCust::Aktif) << Col("Keterangan", &TMCust::Keterangan);
    // These two are aliases from the currency join in BuildListSql, not fields of the customer's
    // own row, so they depend on the joined statement.
    c << Shown(Col("KdMCurrencyDefault", &TMCust::KdMCurrencyDefault))
      << Shown(Col("NmMCurrencyDefault", &TMCust::NmMCurrencyDefault));
    return c;
}

// Rows marked as deleted do not count as use, since each query asks for Hapus = 0.
QList<TqoInUse> TDBMCust::InUse() const
{
    // The opening balance message quotes no document number, so its query selects just the id. In
    // the loop the three arguments are replaced in one pass, and the "%1" put in for %3 survives
    // as the place for the customer's id: the first row ends as "Select BuktiTSJ, IdMCust from
    // qoINTSJ where (Hapus = 0) and (IdMCust = %1)".
    QList<TqoInUse> uses{
        {QStringLiteral("Select IdMCust from qoARTSACust where (Hapus = 0) and (IdMCust = %1)"),
         QStringLiteral("Customer %1 sudah mempunyai saldo awal dp / piutang.")}};
    // The number first: the message quotes the first column of the row found.
    for (const Usage& u : kUsages)
        uses << TqoInUse{QStringLiteral("Select %1, IdMCust from %2 where (Hapus = 0) and (IdMCust = %3)")
                             .arg(QLatin1String(u.number), QLatin1String(u.table), QStringLiteral("%1")),
                         QStringLiteral("Customer %1 sudah pernah digunakan pada ") +
                             QLatin1String(u.what) + QStringLiteral(" %2.")};
    return uses;
}
