/*
 * Binds the customer record TMCust to its table qoARMCust: the field list, the SELECTs behind
 * loading and the picker, the in-use checks and the balance statements. SelectSql and Columns have
 * to agree, since the currency's code and name can be filled only when the SELECT carries the
 * join. The balance methods build no SQL themselves: they hand side(), the names and switches that
 * describe a customer, to the Party functions of qoPartyBalance. Each balance statement has two
 * overloads, one reading the documents alone and one taking a connection to start from a posted
 * closing.
 */
#include "parties/qoARMCust.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoPartyText.h"
#include "parties/qoPartyBalance.h"

// Entry i stands for the columns CP<i+1>, because Columns() derives the names from the position.
// Reordering the rows would load and store a contact under another number.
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

// Each row gives a table, one of its columns and the words that name that kind of record to the
// user. The opening balances are not in this list: InUse() passes their table qoARTSACust
// separately.
const QList<TqoPartyUsage> kUsages = {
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

void TDBMCust::BuildListSql(bool ActiveOnly, bool Joined, QString& SQL)
{
    SQL = PartyListSql(QStringLiteral("qoARMCust"), QStringLiteral("MCust"), QStringLiteral("Piut"),
                       QStringLiteral("Piutang"), true, ActiveOnly, Joined);
}

QString TDBMCust::SelectSql() const
{
    // ActiveOnly is false so that a customer who has been switched off can still be loaded, and
    // Joined is true because Columns() also reads the currency's code and name.
    QString list;
    BuildListSql(false, true, list);
    return list;
}

TFormqoBrowse* TDBMCust::Browse()
{
    // Joined has to stay true here: CaraBayarStr, KdMPrkPiut and KdMPrkDP, which the picker shows,
    // come from the joined list and are not fields of the customer's own row.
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
    // The column names follow from the index: i = 0 gives CP1, CP1Phone and CP1Email, i = 9 gives
    // CP10, CP10Phone and CP10Email. The loop takes its length from the array, so the names and
    // the member pointers stay in step.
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
    // These two belong to the joined currency and not to qoARMCust, hence the Shown wrapper that
    // sets them apart from the customer's own columns above.
    c << Shown(Col("KdMCurrencyDefault", &TMCust::KdMCurrencyDefault))
      << Shown(Col("NmMCurrencyDefault", &TMCust::NmMCurrencyDefault));
    return c;
}

QList<TqoInUse> TDBMCust::InUse() const
{
    return PartyInUse(QStringLiteral("Customer"), QStringLiteral("IdMCust"), QStringLiteral("qoARTSACust"), QStringLiteral("dp / piutang"),
                      kUsages);
}

namespace {

// The values steer members() in qoPartyBalance: GantiMK -1 leaves out the giro replacements, and
// Def false drops the default currency columns. DPText carries its own SQL quotes because it is
// used as a finished expression, while the other texts are plain words that are quoted, or placed
// inside a literal, where they are used.
const TqoBalanceSide& side()
{
    // A customer's down payment goes back by an outgoing cash or bank document.
    static const TqoBalanceSide s{.Mod = "AR", .Party = "Cust", .Credit = "Piut", .Word = "Piutang", .Sale = "Jual",
                                  .Return = "RJual", .Kor = "KorPiut", .Pay = "BPiut", .RefundMK = 0, .GantiMK = -1,
                                  .Def = false, .DPText = "'Pembayaran DP dari Customer '",
                                  .SaleText = "Penjualan kepada ", .ReturnText = "Retur penjualan dari ",
                                  .ReturnRefText = " untuk Invoice No. ", .KorText = "CN/DN Piutang dari ",
                                  .SaleDoc = "Invoice No. ", .Closing = "Saldo Customer"};
    return s;
}

}  // namespace

void TDBMCust::BuildPosisiSql(int IdMCust, const QDate& Tgl, QString& SQL)
{
    SQL = PartyPosisiSql(side(), IdMCust, Tgl);
}

void TDBMCust::BuildKartuSql(int IdMCust, bool DP, const QDate& TglAwal, const QDate& TglAkhir, bool Piut, QString& SQL)
{
    // The order of the switches changes on the way: Piut comes last in this signature but directly
    // after DP in PartyKartuSql. Both are bool, so the compiler would not notice if they were
    // swapped.
    SQL = PartyKartuSql(side(), IdMCust, DP, Piut, TglAwal, TglAkhir);
}

void TDBMCust::BuildRekapSql(bool DP, bool Piut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL)
{
    SQL = PartyRekapSql(side(), DP, Piut, TglAwal, TglAkhir);
}

QString TDBMCust::ClosingTable()
{
    // The name is composed from Mod and Party, which gives qoARSaldoAkhirCust for this side.
    return PartyClosingTable(side());
}

bool TDBMCust::WriteClosing(TqoQuery& Query, int Periode, const QDate& End)
{
    return PartyWriteClosing(side(), Query, Periode, End);
}

QString TDBMCust::ClosingName()
{
    return side().Closing;
}

void TDBMCust::BuildPosisiSql(TqoDBMySQL* Connection, int IdMCust, const QDate& Tgl, QString& SQL)
{
    // The last posted closing is looked up now, while the text is built, so the statement fits the
    // postings as they stand at this moment and is best built anew for each read.
    SQL = PartyPosisiSql(side(), Connection, IdMCust, Tgl);
}

void TDBMCust::BuildKartuSql(TqoDBMySQL* Connection, int IdMCust, bool DP, const QDate& TglAwal, const QDate& TglAkhir, bool Piut, QString& SQL)
{
    SQL = PartyKartuSql(side(), Connection, IdMCust, DP, Piut, TglAwal, TglAkhir);
}

void TDBMCust::BuildRekapSql(TqoDBMySQL* Connection, bool DP, bool Piut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL)
{
    SQL = PartyRekapSql(side(), Connection, DP, Piut, TglAwal, TglAkhir);
}
