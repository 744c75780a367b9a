/*
 * Writes rows to the transaction log and builds the SQL that turns them back into a readable
 * history. A row keeps just a short code and a document id, so reading it needs the table of codes
 * below, which gives the label and the document table that go with a code. One loop over that
 * table generates the history text, so the label, the number and the join of a code stay in step.
 */
#include "foundation/qoSYLogTrans.h"

#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

// A row either has a table, and then needs alias, key and number too, or has none of the four.
// GetHistorySQL tests table alone before it uses the others.
struct TransCode {
    const char* code;
    const char* label;
    const char* table;  // nullptr: no document table
    const char* alias;
    const char* key;
    const char* number;
};

// In the order the history tests them.
const TransCode kCodes[] = {
    {"ISA", "Saldo Awal Barang", nullptr, nullptr, nullptr, nullptr},
    {"IPB", "Penerimaan Barang", "qoINTLPB", "TLPB", "IdTLPB", "BuktiTLPB"},
    {"ISJ", "Surat Jalan", "qoINTSJ", "TSJ", "IdTSJ", "BuktiTSJ"},
    {"IPY", "Penyesuaian Stock", "qoINTPenyesuaian", "TPenyesuaian", "IdTPenyesuaian",
     "BuktiTPenyesuaian"},
    {"PSA", "Saldo Awal UM / DP Supplier", nullptr, nullptr, nullptr, nullptr},
    {"PPO", "PO Out", "qoAPTPO", "TPO", "IdTPO", "BuktiTPO"},
    {"PBL", "Pembelian", "qoAPTBeli", "TBeli", "IdTBeli", "BuktiTBeli"},
    {"PRB", "Retur Pembelian", "qoAPTRBeli", "TRBeli", "IdTRBeli", "BuktiTRBeli"},
    {"PDP", "Pembayaran DP Supplier", "qoAPTDPSup", "TDPSup", "IdTDPSup", "BuktiTDPSup"},
    {"PBH", "Pembayaran Hutang", "qoAPTBHut", "TBHut", "IdTBHut", "BuktiTBHut"},
    {"PKH", "CN/DN Hutang", "qoAPTKorHut", "TKorHut", "IdTKorHut", "BuktiTKorHut"},
    {"RSA", "Saldo Awal UM / DP Customer", nullptr, nullptr, nullptr, nullptr},
    {"RTW", "Surat Penawaran", "qoARTPenawaran", "TPenawaran", "IdTPenawaran",
     "BuktiTPenawaran"},
    {"RSO", "PO In", "qoARTSO", "TSO", "IdTSO", "BuktiTSO"},
    {"RJL", "Penjualan", "qoARTJual", "TJual", "IdTJual", "BuktiTJual"},
    {"RRJ", "Retur Penjualan", "qoARTRJual", "TRJual", "IdTRJual", "BuktiTRJual"},
    {"RDP", "Terima DP Customer", "qoARTDPCust", "TDPCust", "IdTDPCust", "BuktiTDPCust"},
    {"RBP", "Pembayaran Piutang", "qoARTBPiut", "TBPiut", "IdTBPiut", "BuktiTBPiut"},
    {"RKP", "CN/DN Piutang", "qoARTKorPiut", "TKorPiut", "IdTKorPiut", "BuktiTKorPiut"},
    {"KTR", "Terima Kas/Bank/Giro", "qoKBTTransfer", "TTransfer", "IdTTransfer",
     "BuktiTTransfer"},
    {"KCG", "Pencairan Giro", "qoKBTCairGiro", "TCairGiro", "IdTCairGiro", "BuktiTCairGiro"},
    {"KTG", "Tolakan Giro", "qoKBTTolakGiro", "TTolakGiro", "IdTTolakGiro", "BuktiTTolakGiro"},
    {"KGG", "Penggantian Tolakan Giro", "qoKBTGantiGiro", "TGantiGiro", "IdTGantiGiro",
     "BuktiTGantiGiro"},
    {"GTJ", "Jurnal Memo", "qoGLTJurnal", "TJurnal", "IdTJurnal", "BuktiTJurnal"},
    {"GPO", "Posting", nullptr, nullptr, nullptr, nullptr},
};

const QString kCrLf = QStringLiteral("\r\n");

// Opens one IF( and leaves it open: the caller adds the value and a comma, so the next test
// becomes the else branch. Each call needs one closing bracket at the end of the expression.
QString codeTest(const TransCode& c)
{
    return QStringLiteral("IF(LogTrans.JenisTrans = ") + SqlStr(QLatin1String(c.code)) +
           QStringLiteral(", ");
}

}  // namespace

TLogTrans::TLogTrans(TqoGlobal* Global_, TqoDBMySQL* Connection)
    : TqoQuery(Global_, Connection), Global(Global_)
{
}

bool TLogTrans::AddLog(const QString& JenisTrans, int IdTrans, int IdMUser,
                       const QString& Activity)
{
    return InsertLog(JenisTrans, IdTrans, IdMUser, Activity);
}

bool TLogTrans::InsertLog(const QString& JenisTrans, int IdTrans, int IdMUser,
                          const QString& Activity)
{
    // The values stand in the order of the column list passed to InsertInto. Now() goes in as bare
    // SQL rather than through SqlStr, so the database evaluates it.
    const QString values = SqlStr(JenisTrans) + QStringLiteral(" ,") + SqlInt(IdTrans) +
                           QStringLiteral(" ,") + SqlInt(IdMUser) + QStringLiteral(" ,") +
                           QStringLiteral(" Now() ") + QStringLiteral(" ,") + SqlStr(Activity);
    return InsertInto(QStringLiteral("qoSYLogTrans"),
                      QStringLiteral("JenisTrans, IdTrans, IdMUser, Tgl, Activity"), values);
}

QString TLogTrans::GetHistorySQL()
{
    QString label, number, joins;
    for (const TransCode& c : kCodes) {
        label += codeTest(c) + SqlStr(QLatin1String(c.label)) + QStringLiteral(", ");
        number += codeTest(c) +
                  (c.table ? QLatin1String(c.alias) + u'.' + QLatin1String(c.number)
                           : QStringLiteral("''")) +
                  QStringLiteral(", ");
        // The code is part of the join condition because ids of different document tables can be
        // equal: a log row with IPB and id 5 must meet TLPB row 5 and not TSJ row 5. The outer
        // join keeps a log row that has no matching document; its BuktiTrans is then NULL.
        if (c.table)
            joins += QStringLiteral("LEFT OUTER JOIN ") + QLatin1String(c.table) + u' ' +
                     QLatin1String(c.alias) + QStringLiteral(" ON (LogTrans.JenisTrans = ") +
                     SqlStr(QLatin1String(c.code)) + QStringLiteral(" AND LogTrans.IdTrans = ") +
                     QLatin1String(c.alias) + u'.' + QLatin1String(c.key) +
                     QStringLiteral(") ") + kCrLf;
    }
    // One bracket for each code, 25 with the present table, closes the nested IFs of either
    // column. A code that matches none ends in the innermost else: JenisTransStr shows the raw
    // code and BuktiTrans is empty.
    const QString close(std::size(kCodes), u')');
    return QStringLiteral("SELECT LogTrans.* ") + kCrLf +
           QStringLiteral(", MUser.KdMUser, MUser.NmMUser ") + kCrLf +
           QStringLiteral(", ") + label + QStringLiteral("LogTrans.JenisTrans") + close +
           QStringLiteral(" as JenisTransStr") + kCrLf +
           QStringLiteral(", ") + number + QStringLiteral("''") + close +
           QStringLiteral(" as BuktiTrans") + kCrLf +
           QStringLiteral("  FROM qoSYLogTrans LogTrans ") + kCrLf +
           QStringLiteral("LEFT OUTER JOIN qoSYMUser MUser ON (LogTrans.IdMUser = MUser.IdMUser) ") +
           kCrLf + joins;
}
