#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One side of the down payment: a customer's received ("RDP", qoARTDPCust with its lines
// qoARTDPCustD) or a supplier's paid ("PDP", qoAPTDPSup). What uses one up: the means lines
// of the side's settlements (PayLines of PayHeader, caller PayCaller), cash and bank lines of
// direction TransferMK (refunds) and replacements of giros of direction GantiMK.
struct TqoDPSide {
    QString Module;  // "AR"
    QString Party;   // "Cust": the document is TDPCust, its party qoARMCust MCust
    QString Code;    // "RDP"
    QString Prefix;  // "DPM/"
    QString Noun;    // "DP customer"
    QString PostedText;  // "Penerimaan DP customer %1 sudah diposting."
    QString UsedText;    // "Penerimaan DP customer No. %1 sudah pernah digunakan pada transaksi "
    QString PayLines, PayHeader, PayId, PayBukti, PayCaller;
    QString PayTail;  // the in-use message's end after UsedText, for a settlement
    int TransferMK = 0;
    int GantiMK = 1;
    // A void giro replacement still locks the down payment, also against a void.
    bool GantiLocksVoid = false;

    QString Alias() const { return QStringLiteral("TDP") + Party; }
    QString Table() const { return QStringLiteral("qo") + Module + Alias(); }
    QString Id() const { return QStringLiteral("Id") + Alias(); }

    static const TqoDPSide& Customer();
};

// The statements of a side's down payments (see TDBTDPCust) and its uses.
QString DownPaymentListSql(const TqoDPSide& Side, bool LeaveOutVoid, bool Joined);
QString DownPaymentDetailSql(const TqoDPSide& Side);
QString DownPaymentLineSql(const TqoDPSide& Side);
void DefineDownPaymentFields(const TqoDPSide& Side, TqoMemDataSet& Lines);
QString DownPaymentUseJoinsOf(const TqoDPSide& Side, const QString& Jenis, const QString& On);

// The header table of a side's down payments; numbers Prefix + yy/mm/NNNN drawn inside the
// saving transaction.
template <class R>
class TqoDownPaymentTableOf : public TqoDocTableOf<R> {
public:
    TqoDownPaymentTableOf(QObject* Owner, TqoGlobal* Global, const TqoDPSide& Side_, int R::*IdMember,
                          QString R::*BuktiMember)
        : TqoDocTableOf<R>(Owner, Global,
                           {.Table = Side_.Table(), .Alias = Side_.Alias(), .IdField = Side_.Id(),
                            .KodeField = QStringLiteral("Bukti") + Side_.Alias(), .Noun = Side_.Noun,
                            .KodeCaption = QStringLiteral("No. Bukti"), .HasAktif = false, .HasVoid = true},
                           {Side_.Prefix, QStringLiteral("Tgl") + Side_.Alias(), Side_.PostedText}, IdMember,
                           BuktiMember),
          Side(Side_)
    {
    }

    const TqoDPSide& Side;

    QString SelectSql() const override { return DownPaymentListSql(Side, false, true); }
    // Read from the joined list, void rows included.
    bool GetById(int Id, R& Record) override
    {
        return this->ReadListed(DownPaymentListSql(Side, false, true), this->idIs(Id), QString(), Record);
    }
    void SetupBrowse(TFormqoBrowse& B) const override
    {
        const QString a = Side.Alias();
        B.FromText = QStringLiteral("( ") + DownPaymentListSql(Side, true, true) + QStringLiteral(" ) ") + a;
        B.Fields.Clear();
        B.Fields.AddEx(QStringLiteral("Id"), Side.Id(), Side.Id(), 3, 0, false);
        const QString party = QStringLiteral("NmM") + Side.Party;
        const QString cols[][3] = {{"No. Bukti", "Bukti" + a, "100"},     {"Tanggal", "Tgl" + a, "80"},
                                   {Side.Party == u"Sup" ? "Supplier" : "Customer", party, "120"},
                                   {"Total", "Total", "80"},               {"Keterangan", "Keterangan", "200"}};
        const int types[] = {1, 9, 1, 7, 1};
        for (int i = 0; i < 5; ++i)
            B.Fields.Add(cols[i][0], cols[i][1], cols[i][1], types[i], cols[i][2].toInt());
        B.IdFieldName = Side.Id();
        B.KodeFieldName = QStringLiteral("Bukti") + a;
        B.DefaultFilterFieldIdx = 0;
        B.DefaultOrderFieldIdx = 0;
    }

protected:
    QList<TqoInUse> InUse() const override
    {
        // Each use names the down payment on a line; the document's number is the message's %2.
        const auto use = [this](const char* Lines, const char* Header, const char* Id, const char* Bukti,
                                const QString& Extra, const QString& Message) {
            return this->LineReferrer(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Id),
                                      QLatin1String(Bukti), QStringLiteral("d.JenisMRef = 'D' and d.IdMRef = %1") + Extra,
                                      Message);
        };
        TqoInUse ganti = use("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro", "BuktiTGantiGiro",
                             QStringLiteral(" and m.MK = ") + SqlInt(Side.GantiMK),
                             Side.UsedText + QStringLiteral("penggantian giro %2."));
        if (Side.GantiLocksVoid)
            ganti.Statement.replace(this->LiveReferrer(), QStringLiteral("m.Hapus = 0"));
        return {use("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer", "BuktiTTransfer",
                    QStringLiteral(" and m.MK = ") + SqlInt(Side.TransferMK),
                    Side.UsedText + QStringLiteral("detail penerimaan / pembayaran kas bank %2.")),
                ganti,
                this->LineReferrer(Side.PayLines, Side.PayHeader, Side.PayId, Side.PayBukti,
                                   QStringLiteral("d.JenisMRef = 'D' and d.IdMRef = %1"), Side.UsedText + Side.PayTail)};
    }
};

// One customer down payment ("RDP"): money handed over before any invoice, kept as the
// customer's credit until receipts, refunds or giro replacements use it up.
struct TTDPCust {
    int IdTDPCust = 0;
    QString BuktiTDPCust;
    QDateTime TglTDPCust = QDate::currentDate().startOfDay();
    int IdMCust = 0;
    Currency Total;
    int IdMCurrency = 0;
    double Kurs = 1;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TTDPCust(); }
};

// One cash ("K") or bank ("B") account the down payment went into.
struct TTDPCustD {
    int IdTDPCustD = 0;
    int IdTDPCust = 0;
    QString JenisMRef = QStringLiteral("K");
    int IdMRef = 0;
    Currency Jml;
    int IsNew = 1;

    void Clear() { *this = TTDPCustD(); }
};

// The down-payment headers; numbers DPM/yy/mm/NNNN drawn inside the saving transaction.
class TDBTDPCust : public TqoDownPaymentTableOf<TTDPCust> {
    Q_OBJECT
public:
    TDBTDPCust(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "RDP"

    // Plain: the live headers; Joined adds the customer's and currency's code and name and
    // Saldo, what receipts, refunds and replacements of incoming giros left of Total.
    static QString BuildListSql(bool LeaveOutVoid, bool Joined);
    // Every line of the live headers with their number, date, Void, customer and currency.
    static QString BuildDetailSql();

protected:
    QList<TqoColumn<TTDPCust>> Columns() const override;
};

// The lines of a side's down payment (cash or bank accounts, no remark).
class TqoDownPaymentLinesOf : public TqoDocLines {
    Q_OBJECT
public:
    TqoDownPaymentLinesOf(QObject* Owner, TqoGlobal* Global, const TqoDPSide& Side);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};

class TDBTDPCustD : public TqoDownPaymentLinesOf {
    Q_OBJECT
public:
    TDBTDPCustD(QObject* Owner, TqoGlobal* Global);

    // The lines with the account's code, name and description; no WHERE clause.
    static QString BuildSelectSql();
    // The line data set's fields: IsNew, the columns, KdMRef, NmMRef, Keterangan.
    static void DefineFields(TqoMemDataSet& Lines);
};

// The three uses of a customer's down payment of kind Jenis ("D" a document, "S" an opening
// row), joined on On as TBPiutDB, TTransferD and TGantiGiroD, each with its sum Jml: live
// receipts, refunds (cash/bank payments, MK 0) and replacements of incoming giros (MK 1),
// the last two at the line's rate (0 for a rate of 0).
QString DownPaymentUseJoins(const QString& Jenis, const QString& On);
// What those uses leave of Amount.
QString DownPaymentSaldoSql(const QString& Amount);
