/*
 * Defines the supplier's down payments as one TqoDPSide record and passes it to the shared
 * down-payment code, which produces the list, detail and line SQL. The header class adds only its
 * column list, and the line class its select and fields.
 */
#include "payables/qoAPTDPSup.h"

const QString TDBTDPSup::JenisTrans = QStringLiteral("PDP");

const TqoDPSide& TDBTDPSup::Side()
{
    // The Pay entries name the tables and fields of supplier payments, where a down payment is
    // used as a means; they must match TDBTBHut. UsedText ends in a space so that text such as
    // PayTail can follow it.
    static const TqoDPSide side{
        .Module = QStringLiteral("AP"),
        .Party = QStringLiteral("Sup"),
        .Code = QStringLiteral("PDP"),
        .Prefix = QStringLiteral("DPK/"),
        .Noun = QStringLiteral("DP supplier"),
        .PostedText = QStringLiteral("Pembayaran DP Supplier %1 sudah diposting."),
        .UsedText = QStringLiteral("Pembayaran DP Supplier No. %1 sudah pernah digunakan pada transaksi "),
        .PayLines = QStringLiteral("qoAPTBHutDB"),
        .PayHeader = QStringLiteral("qoAPTBHut"),
        .PayId = QStringLiteral("IdTBHut"),
        .PayBukti = QStringLiteral("BuktiTBHut"),
        .PayCaller = QStringLiteral("PBH"),
        .PayTail = QStringLiteral("detail pembayaran hutang supplier %2."),
        .TransferMK = 1,
        .GantiMK = 0,
        .GantiLocksVoid = true};
    return side;
}

TDBTDPSup::TDBTDPSup(QObject* Owner, TqoGlobal* Global)
    : TqoDownPaymentTableOf(Owner, Global, Side(), &TTDPSup::IdTDPSup, &TTDPSup::BuktiTDPSup)
{
}

QList<TqoColumn<TTDPSup>> TDBTDPSup::Columns() const
{
    using R = TTDPSup;
    // Has a single Total, unlike a payment, which keeps TotalNota and TotalBayar apart.
    return QList<TqoColumn<R>>{Col("BuktiTDPSup", &R::BuktiTDPSup), Col("TglTDPSup", &R::TglTDPSup),
                               Col("IdMSup", &R::IdMSup),           Col("Total", &R::Total),
                               Col("IdMCurrency", &R::IdMCurrency), Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QString TDBTDPSup::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    return DownPaymentListSql(Side(), LeaveOutVoid, Joined);
}

QString TDBTDPSup::BuildDetailSql()
{
    return DownPaymentDetailSql(Side());
}

TDBTDPSupD::TDBTDPSupD(QObject* Owner, TqoGlobal* Global) : TqoDownPaymentLinesOf(Owner, Global, TDBTDPSup::Side())
{
}

QString TDBTDPSupD::BuildSelectSql()
{
    return DownPaymentLineSql(TDBTDPSup::Side());
}

void TDBTDPSupD::DefineFields(TqoMemDataSet& L)
{
    DefineDownPaymentFields(TDBTDPSup::Side(), L);
}
