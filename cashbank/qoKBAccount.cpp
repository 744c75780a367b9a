#include "cashbank/qoKBAccount.h"

#include "foundation/query/qoSQLFormat.h"

namespace {

// One rule: the statement ("{J}" stands for the quoted means kind) and the message of either
// kind; a null message leaves the rule out for that kind.
struct TAccountUse {
    const char* Sql;
    const char* Kas;
    const char* Rek;
};

// Lines of a document count through their live header.
#define LINES(Lines, Header, Key)                                                             \
    "Select d." Key " from " Lines " d left outer join " Header " m on (d." Key " = m." Key \
    ") where (m.Hapus = 0) and (d.JenisMRef = {J}) and (d.IdMRef = %1) limit 1"

const TAccountUse kUses[] = {
    {"Select IdTSAKas from qoKBTSAKas where (IdMKas = %1) and (Jml <> 0) limit 1",
     "Saldo awal kas %1 sudah diposting.", nullptr},
    {"Select IdTSARek from qoKBTSARek where (IdMRek = %1) and (Jml <> 0) limit 1", nullptr,
     "Saldo awal Rekening No. %1 sudah diposting."},
    {LINES("qoAPTDPSupD", "qoAPTDPSup", "IdTDPSup"),
     "Kas %1 sudah pernah digunakan pada transaksi detail pembayaran DP Supplier.",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail pembayaran DP supplier."},
    {LINES("qoAPTBHutDB", "qoAPTBHut", "IdTBHut"),
     "Kas %1 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier"},
    {LINES("qoARTDPCustD", "qoARTDPCust", "IdTDPCust"),
     "Kas %1 sudah pernah digunakan pada transaksi detail penerimaan DP customer.",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail penerimaan DP customer."},
    {LINES("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut"),
     "Kas %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer"},
    {"Select IdMGiroK from qoKBMGiroK where (Hapus = 0) and (IdMRek = %1) limit 1", nullptr,
     "Rekening No. %1 sudah pernah digunakan pada master giro keluar."},
    {"Select IdTTransfer from qoKBTTransfer where (Hapus = 0) and (JenisMRef = {J}) and "
     "(IdMRef = %1) limit 1",
     "Kas %1 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank.",
     "Rekening No. %1 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank."},
    {LINES("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer"),
     "Kas %1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank.",
     "Rekening No. %1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas "
     "bank."},
    {"Select IdTCairGiro from qoKBTCairGiro where (Hapus = 0) and (IdMRek = %1) limit 1", nullptr,
     "Rekening No. %1 sudah pernah digunakan pada transaksi pencairan giro."},
    {LINES("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro"),
     "Kas %1 sudah pernah digunakan pada transaksi penggantian giro.",
     "Rekening No. %1 sudah pernah digunakan pada transaksi penggantian giro."},
};

#undef LINES

}  // namespace

QList<TqoInUse> AccountInUse(char Jenis)
{
    const bool rek = Jenis == 'B';
    const QString jenis = SqlStr(QString(QLatin1Char(Jenis)));
    QList<TqoInUse> uses;
    for (const TAccountUse& u : kUses) {
        const char* message = rek ? u.Rek : u.Kas;
        if (!message)
            continue;
        TqoInUse use{QString::fromUtf8(u.Sql).replace(QStringLiteral("{J}"), jenis),
                     QString::fromUtf8(message)};
        // Only a booked opening balance keeps its account.
        use.OncePosted = uses.isEmpty();
        uses << use;
    }
    return uses;
}
