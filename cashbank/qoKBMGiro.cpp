#include "cashbank/qoKBMGiro.h"

#include "foundation/qoGlobal.h"

const TqoGiroSide& TqoGiroSide::Masuk()
{
    static const TqoGiroSide side{
        .MK = 1,
        .Label = QStringLiteral("Giro Masuk"),
        .Table = QStringLiteral("qoKBMGiroM"),
        .Alias = QStringLiteral("MGiroM"),
        .IdField = QStringLiteral("IdMGiroM"),
        .KodeField = QStringLiteral("KdMGiroM"),
        .NamaField = QStringLiteral("NmMGiroM"),
        .DrawnOnField = QStringLiteral("IdMBank"),
        .PartyField = QStringLiteral("IdMCust"),
        .SATable = QStringLiteral("qoKBTSAGiroM"),
        .SAAlias = QStringLiteral("TSAGiroM"),
        .SAIdField = QStringLiteral("IdTSAGiroM"),
        .SADateField = QStringLiteral("TglTSAGiroM"),
        .PayLines = QStringLiteral("qoARTBPiutDB"),
        .PayHeader = QStringLiteral("qoARTBPiut"),
        .PayId = QStringLiteral("IdTBPiut"),
        .PayBukti = QStringLiteral("BuktiTBPiut"),
        .PayTail = QStringLiteral(" sudah pernah digunakan pada transaksi detail pembayaran piutang customer "),
        .SANames = QStringLiteral("MBank.KdMBank, MBank.NmMBank\n"
                                  ", MCust.KdMCust, MCust.NmMCust\n"
                                  ", MRekCair.KdMRek as KdMRekCair, MRekCair.NmMRek as NmMRekCair"),
        .SAJoins = QStringLiteral("LEFT OUTER JOIN qoKBMBank MBank ON (MGiroM.IdMBank = MBank.IdMBank)\n"
                                  "LEFT OUTER JOIN qoARMCust MCust ON (MGiroM.IdMCust = MCust.IdMCust)\n"
                                  "LEFT OUTER JOIN qoKBMRek MRekCair ON (TSAGiroM.IdMRekCair = MRekCair.IdMRek)"),
        .SAWhere = QStringLiteral("MBank.Hapus = 0 AND MCust.Hapus = 0"),
    };
    return side;
}

const TqoGiroSide& TqoGiroSide::Keluar()
{
    static const TqoGiroSide side{
        .MK = 0,
        .Label = QStringLiteral("Giro Keluar"),
        .Table = QStringLiteral("qoKBMGiroK"),
        .Alias = QStringLiteral("MGiroK"),
        .IdField = QStringLiteral("IdMGiroK"),
        .KodeField = QStringLiteral("KdMGiroK"),
        .NamaField = QStringLiteral("NmMGiroK"),
        .DrawnOnField = QStringLiteral("IdMRek"),
        .PartyField = QStringLiteral("IdMSup"),
        .SATable = QStringLiteral("qoKBTSAGiroK"),
        .SAAlias = QStringLiteral("TSAGiroK"),
        .SAIdField = QStringLiteral("IdTSAGiroK"),
        .SADateField = QStringLiteral("TglTSAGiroK"),
        .PayLines = QStringLiteral("qoAPTBHutDB"),
        .PayHeader = QStringLiteral("qoAPTBHut"),
        .PayId = QStringLiteral("IdTBHut"),
        .PayBukti = QStringLiteral("BuktiTBHut"),
        .PayTail = QStringLiteral(" sudah pernah digunakan pada transaksi detail pembayaran hutang supplier "),
        .SANames = QStringLiteral("MRek.KdMRek, MRek.NmMRek\n"
                                  ", MSup.KdMSup, MSup.NmMSup"),
        .SAJoins = QStringLiteral("LEFT OUTER JOIN qoKBMRek MRek ON (MGiroK.IdMRek = MRek.IdMRek)\n"
                                  "LEFT OUTER JOIN qoAPMSup MSup ON (MGiroK.IdMSup = MSup.IdMSup)"),
        .SAWhere = QStringLiteral("MRek.Hapus = 0 AND MSup.Hapus = 0"),
    };
    return side;
}

QList<TqoInUse> TqoGiroSide::InUse(bool Posted, bool CountVoid) const
{
    // The referring document's header: live, and not void unless void ones count.
    const auto live = [CountVoid](const QString& Header) {
        return Header + QStringLiteral(".Hapus = 0") +
               (CountVoid ? QString() : QStringLiteral(" AND ") + Header + QStringLiteral(".Void = 0"));
    };
    const QString mk = SqlInt(MK);
    const QString otherMk = SqlInt(1 - MK);
    const QString no = Label + QStringLiteral(" No. %1");
    // A line (d) of a document whose header (m) names the giro.
    const auto lines = [&](const QString& Lines, const QString& Header, const QString& Id, const QString& Bukti,
                           const QString& Where) {
        return QStringLiteral("SELECT m.") + Bukti + QStringLiteral(" FROM ") + Lines +
               QStringLiteral(" d LEFT OUTER JOIN ") + Header + QStringLiteral(" m ON (d.") + Id +
               QStringLiteral(" = m.") + Id + QStringLiteral(") WHERE ") + live(QStringLiteral("m")) +
               QStringLiteral(" AND ") + Where + QStringLiteral(" LIMIT 1");
    };
    QList<TqoInUse> rules;
    if (Posted)
        rules << TqoInUse{QStringLiteral("SELECT ") + SAIdField + QStringLiteral(" FROM ") + SATable +
                              QStringLiteral(" WHERE ") + IdField +
                              QStringLiteral(" = %1 AND ((JmlPakai <> 0) OR (JmlGanti <> 0)) LIMIT 1"),
                          QStringLiteral("Saldo awal Giro No. %1 sudah diposting.")};
    rules << TqoInUse{lines(PayLines, PayHeader, PayId, PayBukti,
                            QStringLiteral("d.IdMRef = %1 AND d.JenisMRef = 'G'")),
                      no + PayTail + QStringLiteral("%2.")}
          // The header means of a receipt (incoming) or payment (outgoing).
          << TqoInUse{QStringLiteral("SELECT m.BuktiTTransfer FROM qoKBTTransfer m WHERE ") + live(QStringLiteral("m")) +
                          QStringLiteral(" AND m.MK = ") + mk +
                          QStringLiteral(" AND m.IdMRef = %1 AND m.JenisMRef = 'G' LIMIT 1"),
                      no + QStringLiteral(" sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank %2.")}
          // The lines of the other direction pass the giro on.
          << TqoInUse{lines(QStringLiteral("qoKBTTransferD"), QStringLiteral("qoKBTTransfer"),
                            QStringLiteral("IdTTransfer"), QStringLiteral("BuktiTTransfer"),
                            QStringLiteral("m.MK = ") + otherMk + QStringLiteral(" AND d.IdMRef = %1 AND d.JenisMRef = 'G'")),
                      no + QStringLiteral(" sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank %2.")}
          << TqoInUse{lines(QStringLiteral("qoKBTCairGiroD"), QStringLiteral("qoKBTCairGiro"),
                            QStringLiteral("IdTCairGiro"), QStringLiteral("BuktiTCairGiro"),
                            QStringLiteral("m.MK = ") + mk + QStringLiteral(" AND d.IdMGiro = %1")),
                      no + QStringLiteral(" sudah pernah dicairkan pada transaksi pencairan giro %2.")}
          << TqoInUse{lines(QStringLiteral("qoKBTTolakGiroD"), QStringLiteral("qoKBTTolakGiro"),
                            QStringLiteral("IdTTolakGiro"), QStringLiteral("BuktiTTolakGiro"),
                            QStringLiteral("m.MK = ") + mk + QStringLiteral(" AND d.IdMGiro = %1")),
                      no + QStringLiteral(" sudah pernah ditolak pada transaksi tolak giro %2.")}
          << TqoInUse{QStringLiteral("SELECT m.BuktiTGantiGiro FROM qoKBTGantiGiro m WHERE ") + live(QStringLiteral("m")) +
                          QStringLiteral(" AND m.MK = ") + mk + QStringLiteral(" AND m.IdMGiro = %1 LIMIT 1"),
                      no + QStringLiteral(" sudah pernah diganti pada transaksi penggantian giro %2.")}
          << TqoInUse{lines(QStringLiteral("qoKBTGantiGiroD"), QStringLiteral("qoKBTGantiGiro"),
                            QStringLiteral("IdTGantiGiro"), QStringLiteral("BuktiTGantiGiro"),
                            QStringLiteral("m.MK = ") + mk + QStringLiteral(" AND d.IdMRef = %1 AND d.JenisMRef = 'G'")),
                      no + QStringLiteral(" sudah pernah digunakan pada transaksi detail penggantian giro %2.")};
    return rules;
}

QString TqoGiroSide::OpeningListSql(bool ExcludeVoid) const
{
    const QString sa = SAAlias, g = Alias;
    QString sql =
        QStringLiteral("SELECT ") + sa + QStringLiteral(".*\r\n") +
        QStringLiteral(", IF(%1.IsTolak = 1, 'Tolak', IF(%1.IsCair = 1, 'Cair', '')) as StatusGiro\r\n").arg(sa) +
        QStringLiteral(", IF((%1.IsCair = 0) AND (%1.IsTolak = 0), %2.Nominal - %1.JmlPakai, 0) as SaldoGiro\r\n")
            .arg(sa, g) +
        QStringLiteral(", IF((%1.IsTolak = 1), %2.Nominal - %1.JmlGanti, 0) as KurangGanti\r\n").arg(sa, g) +
        QStringLiteral(", %1.%2, %1.%3, %1.%4, %1.%5, %1.Nominal\r\n")
            .arg(g, KodeField, NamaField, DrawnOnField, PartyField) +
        QStringLiteral(", ") + QString(SANames).replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
        QStringLiteral("FROM ") + SATable + u' ' + sa + QStringLiteral("\r\n") +
        QStringLiteral("LEFT OUTER JOIN %1 %2 ON (%3.%4 = %2.%4)\r\n").arg(Table, g, sa, IdField) +
        QString(SAJoins).replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
        QStringLiteral("WHERE ") + g + QStringLiteral(".Hapus = 0 AND ") + SAWhere;
    if (ExcludeVoid)
        sql += QStringLiteral(" AND ") + g + QStringLiteral(".Void = 0");
    return sql;
}

TDBTSAGiroM::TDBTSAGiroM(QObject* Owner, TqoGlobal* Global)
    : TDBTSAGiroOf(Owner, Global, TqoGiroSide::Masuk(),
                   {.Id = &TTSAGiroM::IdTSAGiroM, .IdMGiro = &TTSAGiroM::IdMGiroM,
                    .Tgl = &TTSAGiroM::TglTSAGiroM, .KdMGiro = &TTSAGiroM::KdMGiroM,
                    .NmMGiro = &TTSAGiroM::NmMGiroM, .KdDrawnOn = &TTSAGiroM::KdMBank,
                    .NmDrawnOn = &TTSAGiroM::NmMBank, .KdParty = &TTSAGiroM::KdMCust,
                    .NmParty = &TTSAGiroM::NmMCust, .IdMRekCair = &TTSAGiroM::IdMRekCair,
                    .KdMRekCair = &TTSAGiroM::KdMRekCair, .NmMRekCair = &TTSAGiroM::NmMRekCair})
{
}

TDBTSAGiroK::TDBTSAGiroK(QObject* Owner, TqoGlobal* Global)
    : TDBTSAGiroOf(Owner, Global, TqoGiroSide::Keluar(),
                   {.Id = &TTSAGiroK::IdTSAGiroK, .IdMGiro = &TTSAGiroK::IdMGiroK,
                    .Tgl = &TTSAGiroK::TglTSAGiroK, .KdMGiro = &TTSAGiroK::KdMGiroK,
                    .NmMGiro = &TTSAGiroK::NmMGiroK, .KdDrawnOn = &TTSAGiroK::KdMRek,
                    .NmDrawnOn = &TTSAGiroK::NmMRek, .KdParty = &TTSAGiroK::KdMSup,
                    .NmParty = &TTSAGiroK::NmMSup})
{
}

TDBMGiroM::TDBMGiroM(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet)
    : TDBMGiroOf(Owner, Global, TqoGiroSide::Masuk(),
                 {&TMGiroM::IdMGiroM, &TMGiroM::KdMGiroM, &TMGiroM::NmMGiroM, &TMGiroM::IdMBank,
                  &TMGiroM::IdMCust},
                 TargetDataSet)
{
}

TDBMGiroK::TDBMGiroK(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet)
    : TDBMGiroOf(Owner, Global, TqoGiroSide::Keluar(),
                 {&TMGiroK::IdMGiroK, &TMGiroK::KdMGiroK, &TMGiroK::NmMGiroK, &TMGiroK::IdMRek,
                  &TMGiroK::IdMSup},
                 TargetDataSet)
{
}
