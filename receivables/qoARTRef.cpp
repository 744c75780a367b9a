#include "receivables/qoARTRef.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

namespace qoAR {

namespace {

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// One kind of open item: its letter and label, its table, alias, key, number and date
// columns, the date the as-of filter reads, and how its amounts are taken.
struct TBranch {
    const char* Jenis;
    const char* Label;
    const char* Table;
    const char* Alias;
    const char* Id;
    const char* Bukti;
    const char* Tgl;
    const char* AsOfTgl;
    const char* Nominal;       // the item's amount, signed
    const char* NominalExc;    // without tax
    const char* Saldo;         // %1: what was paid
    bool ExcByNetto;           // SaldoExcPPN is Saldo scaled by (Netto - PPNV) / Netto
    const char* PaidSign;      // "-1 * " where receipt lines of the kind carry negatives
    const char* Live;          // the live rows of the kind
};

const TBranch kBranches[] = {
    // An opening note counts from the day it was entered; its age runs from its note date.
    {"S", "Saldo Awal", "qoARTSACust", "TSACust", "IdTSACust", "BuktiTSACust", "TglNota",
     "TglTSACust", "TSACust.Jml", "TSACust.Jml", "TSACust.Jml - %1", false, "",
     "TSACust.Hapus = 0 AND TSACust.IsDP = 0"},
    {"T", "Penjualan", "qoARTJual", "TJual", "IdTJual", "BuktiTJual", "TglTJual", "TglTJual",
     "TJual.Netto", "TJual.Netto - TJual.PPNV", "TJual.Netto - %1", true, "",
     "TJual.Hapus = 0 AND TJual.Void = 0"},
    {"R", "Retur", "qoARTRJual", "TRJual", "IdTRJual", "BuktiTRJual", "TglTRJual", "TglTRJual",
     "-1 * TRJual.Netto", "-1 * (TRJual.Netto - TRJual.PPNV)", "-1 * (TRJual.Netto - %1)", true,
     "-1 * ", "TRJual.Hapus = 0 AND TRJual.Void = 0"},
    {"K", "CN/DN", "qoARTKorPiut", "TKorPiut", "IdTKorPiut", "BuktiTKorPiut", "TglTKorPiut",
     "TglTKorPiut", "TKorPiut.TotalKoreksi", "TKorPiut.TotalKoreksi", "TKorPiut.TotalKoreksi - %1",
     false, "", "TKorPiut.Hapus = 0 AND TKorPiut.Void = 0"},
};

const QString kNoDate = QStringLiteral("STR_TO_DATE('2000-1-1', '%Y-%m-%d')");

// Per correction, the numbers of the documents its lines correct.
const QString kCorrected = QStringLiteral(
    "LEFT OUTER JOIN (SELECT d.IdTKorPiut, cast(GROUP_CONCAT(DISTINCT (CASE d.JenisTRef "
    "WHEN 'T' THEN TJual.BuktiTJual WHEN 'R' THEN TRJual.BuktiTRJual WHEN 'S' THEN "
    "TSACust.BuktiTSACust ELSE '' END) SEPARATOR ', ') as char(255)) as BuktiTRef\n"
    "  FROM qoARTKorPiutD d\n"
    "  LEFT OUTER JOIN qoARTJual TJual ON (d.JenisTRef = 'T' AND d.IdTRef = TJual.IdTJual)\n"
    "  LEFT OUTER JOIN qoARTRJual TRJual ON (d.JenisTRef = 'R' AND d.IdTRef = TRJual.IdTRJual)\n"
    "  LEFT OUTER JOIN qoARTSACust TSACust ON (d.JenisTRef = 'S' AND d.IdTRef = "
    "TSACust.IdTSACust)\n"
    "  GROUP BY d.IdTKorPiut) TKorPiutD ON (TKorPiut.IdTKorPiut = TKorPiutD.IdTKorPiut)\n");

// The live receipt lines of branch B's items, narrowed as its items are.
QString receiptsWhere(const TBranch& b, const QDate& AsOf, const QString& Code, int IdTBPiut,
                      const QString& ItemKey, const QString& ItemBukti, const QString& Customer)
{
    const QString jenis = L(b.Jenis), id = L(b.Id);
    QString receipts = QStringLiteral("m.Hapus = 0 AND m.Void = 0 ");
    if (AsOf.isValid())
        receipts += QStringLiteral("AND (m.TglTBPiut <= ") + SqlDate(AsOf) +
                    QStringLiteral(") ");
    receipts += QStringLiteral("AND d.JenisTRef = ") + SqlStr(jenis);
    if (Code == QStringLiteral("RBP"))
        receipts += QStringLiteral(" AND m.IdTBPiut <> ") + SqlInt(IdTBPiut);
    if (!ItemKey.isEmpty())
        receipts += QStringLiteral(" AND d.IdTRef = ") + ItemKey;
    else if (!ItemBukti.isEmpty() || !Customer.isEmpty())
        receipts += QStringLiteral(" AND d.IdTRef IN (SELECT ") + id +
                    QStringLiteral(" FROM ") + L(b.Table) + QStringLiteral(" WHERE ") +
                    (Customer.isEmpty() ? L(b.Bukti) + QStringLiteral(" = ") + ItemBukti
                                        : QStringLiteral("IdMCust = ") + Customer) +
                    u')';
    return receipts;
}

}  // namespace

QString DueDateSql(const QString& A, const QString& Tgl)
{
    return QStringLiteral("(CASE WHEN %1.CaraBayar IN (1, 2) THEN Date_Add(%1.%2, Interval "
                          "%1.CaraBayarTempo Day) ELSE %1.%2 END)")
        .arg(A, Tgl);
}

TDBTRef::TDBTRef(QObject* Owner, TqoGlobal* Global_, bool IncludeKoreksi_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_), IncludeKoreksi(IncludeKoreksi_)
{
}

TDBTRef::~TDBTRef()
{
    delete FBrowse;
    delete FBrowseDetail;
}

QString TDBTRef::buildUnion(const QString& Jenis, const QDate& AsOf, const QString& Code,
                            int IdTBPiut, const QString& ItemKey, const QString& ItemBukti,
                            const QString& Customer, bool Narrow) const
{
    QStringList branches;
    for (const TBranch& b : kBranches) {
        const QString jenis = L(b.Jenis), a = L(b.Alias), id = L(b.Id);
        if (!(Jenis.isEmpty() || Jenis == jenis))
            continue;
        if (jenis == QStringLiteral("K") && !IncludeKoreksi)
            continue;
        // The one item asked for, in the branch and in its receipts alike.
        QString item;
        if (!ItemKey.isEmpty())
            item = a + u'.' + id + QStringLiteral(" = ") + ItemKey;
        else if (!ItemBukti.isEmpty())
            item = a + u'.' + L(b.Bukti) + QStringLiteral(" = ") + ItemBukti;
        else if (!Customer.isEmpty())
            item = a + QStringLiteral(".IdMCust = ") + Customer;

        const QString receipts = receiptsWhere(b, AsOf, Code, IdTBPiut, ItemKey, ItemBukti, Customer);

        const QString paid = QStringLiteral("Coalesce(TBPiut.JmlBayar, 0)");
        const QString saldo = u'(' + L(b.Saldo).arg(paid) + u')';
        const QString saldoExc =
            b.ExcByNetto ? saldo + QStringLiteral(" * ((") + a + QStringLiteral(".Netto - ") + a +
                               QStringLiteral(".PPNV) / ") + a + QStringLiteral(".Netto)")
                         : saldo;
        QString tglJT, keterangan, sales, manager;
        if (jenis == QStringLiteral("S")) {
            tglJT = QStringLiteral("TSACust.TglJT");
            keterangan = QStringLiteral("''");
            sales = QStringLiteral("TSACust.IdMSales");
            manager = QStringLiteral("0");
        } else if (jenis == QStringLiteral("K")) {
            tglJT = QStringLiteral("TKorPiut.TglTKorPiut");
            keterangan = QStringLiteral("Coalesce(CONCAT('CN/DN Nota ', TKorPiutD.BuktiTRef), '')");
            sales = manager = QStringLiteral("0");
        } else {
            tglJT = DueDateSql(a, L(b.Tgl));
            keterangan = jenis == QStringLiteral("R")
                             ? QStringLiteral("Coalesce(CONCAT('Retur dari ', TJual.BuktiTJual), '')")
                             : QStringLiteral("''");
            sales = a + QStringLiteral(".IdMSales");
            manager = a + QStringLiteral(".IdMSalesManager");
        }

        QString s = Narrow ? QStringLiteral("SELECT ") + SqlStr(jenis) + QStringLiteral(" as JenisTRef, ") + a + u'.' +
                                 L(b.Bukti) + QStringLiteral(" as BuktiTRef, ") + a + u'.' + L(b.Tgl) +
                                 QStringLiteral(" as TglTRef, ") + tglJT + QStringLiteral(" as TglJT, ") + a +
                                 QStringLiteral(".IdMCurrency, ") + L(b.Nominal) + QStringLiteral(" as Nominal, ") + saldo +
                                 QStringLiteral(" as Saldo, ") + a + QStringLiteral(".IdMCust\nFROM ") + L(b.Table) + u' ' +
                                 a + u'\n'
                           : QStringLiteral("SELECT ") + SqlStr(jenis) + QStringLiteral(" as JenisTRef, ") +
                    SqlStr(L(b.Label)) + QStringLiteral(" as LabelTRef, ") + a + u'.' + id +
                    QStringLiteral(" as IdTRef, ") + a + u'.' + L(b.Bukti) +
                    QStringLiteral(" as BuktiTRef, ") + a + u'.' + L(b.Tgl) +
                    QStringLiteral(" as TglTRef, ") + tglJT + QStringLiteral(" as TglJT, ") +
                    keterangan + QStringLiteral(" as Keterangan, ") + a +
                    QStringLiteral(".IdMCurrency, ") + a + QStringLiteral(".Kurs, ") +
                    L(b.Nominal) + QStringLiteral(" as Nominal, ") + L(b.NominalExc) +
                    QStringLiteral(" as NominalExcPPN, ") + saldo + QStringLiteral(" as Saldo, ") +
                    saldoExc + QStringLiteral(" as SaldoExcPPN, IF(") + saldo +
                    QStringLiteral(" = 0, Coalesce(TBPiut.TglBayar, ") + kNoDate +
                    QStringLiteral("), ") + kNoDate + QStringLiteral(") as TglLunas, ") +
                    SqlOnOwnSide(L(b.Nominal), saldo) + QStringLiteral(" as IsAvailable, ") + sales +
                    QStringLiteral(" as IdMSales, ") + manager +
                    QStringLiteral(" as IdMSalesManager, ") + a +
                    QStringLiteral(".IdMCust, Coalesce(MCust.KdMCust, '') as KdMCust, "
                                   "Coalesce(MCust.NmMCust, '') as NmMCust\nFROM ") +
                    L(b.Table) + u' ' + a + QStringLiteral("\nLEFT OUTER JOIN qoARMCust MCust ON (") +
                    a + QStringLiteral(".IdMCust = MCust.IdMCust)\n");
        if (jenis == QStringLiteral("R") && !Narrow)
            s += QStringLiteral("LEFT OUTER JOIN qoARTJual TJual ON (TRJual.IdTJual = "
                                "TJual.IdTJual)\n");
        if (jenis == QStringLiteral("K") && !Narrow)
            s += kCorrected;
        s += QStringLiteral("LEFT OUTER JOIN (SELECT d.IdTRef, ") + L(b.PaidSign) +
             QStringLiteral("sum(d.Jml) as JmlBayar, max(m.TglTBPiut) as TglBayar\n"
                            "  FROM qoARTBPiutDI d LEFT OUTER JOIN qoARTBPiut m ON (d.IdTBPiut = "
                            "m.IdTBPiut)\n  WHERE ") +
             receipts + QStringLiteral("\n  GROUP BY d.IdTRef) TBPiut ON (") + a + u'.' + id +
             QStringLiteral(" = TBPiut.IdTRef)\nWHERE ") + L(b.Live);
        if (AsOf.isValid())
            s += QStringLiteral(" AND (") + a + u'.' + L(b.AsOfTgl) + QStringLiteral(" <= ") +
                 SqlDate(AsOf) + u')';
        if (!item.isEmpty())
            s += QStringLiteral(" AND ") + item;
        branches << s + u'\n';
    }
    return branches.join(QStringLiteral("UNION ALL "));
}

QString TDBTRef::BuildRefSqlAsOf(const QString& Jenis, int IdTRef, const QDate& AsOf,
                                 const QString& Code, int IdTBPiut) const
{
    return buildUnion(Jenis, AsOf, Code, IdTBPiut, Jenis.isEmpty() ? QString() : SqlInt(IdTRef),
                      QString());
}

QString TDBTRef::BuildOpenSqlAsOf(const QDate& AsOf) const
{
    return buildUnion(QString(), AsOf, QString(), -1, QString(), QString(), QString(), true);
}

QString TDBTRef::BuildRefSql(const QString& Jenis, int IdTRef, const QString& Code,
                             int IdTBPiut) const
{
    return BuildRefSqlAsOf(Jenis, IdTRef, QDate(), Code, IdTBPiut);
}

QString TDBTRef::BuildRefSqlOfCustomer(int IdMCust, const QString& Code, int IdTBPiut) const
{
    return buildUnion(QString(), QDate(), Code, IdTBPiut, QString(), QString(), SqlInt(IdMCust));
}

namespace {
// The kind as a filter: one of the four letters, else all kinds.
QString kindOf(const QString& Jenis)
{
    static const QStringList kinds = {"S", "T", "R", "K"};
    return kinds.contains(Jenis) ? Jenis : QString();
}
}  // namespace

bool TDBTRef::readOne(const QString& Union, const QString& Extra, TTRef& Record)
{
    QString sql = QStringLiteral("SELECT * FROM (") + Union + QStringLiteral(") TRef");
    if (!Extra.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Extra;
    if (!OpenSQL(sql))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(Record);
    Close();
    return found;
}

bool TDBTRef::GetByRef(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut,
                       const QString& Extra, TTRef& Record)
{
    return readOne(buildUnion(kindOf(Jenis), QDate(), Code, IdTBPiut, SqlInt(IdTRef), QString()),
                   Extra, Record);
}

bool TDBTRef::GetByBukti(const QString& Jenis, const QString& Bukti, const QString& Code,
                         int IdTBPiut, const QString& Extra, TTRef& Record)
{
    return readOne(buildUnion(kindOf(Jenis), QDate(), Code, IdTBPiut, QString(), SqlStr(Bukti)),
                   Extra, Record);
}

Currency TDBTRef::GetSaldo(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut,
                           bool* Ok)
{
    // The balance alone, what was paid as a subquery of the one row: a clerk's line check
    // waits for it, and the list's grouped receipts would be materialised first.
    QString one;
    for (const TBranch& b : kBranches) {
        if (Jenis != L(b.Jenis) || (Jenis == QStringLiteral("K") && !IncludeKoreksi))
            continue;
        const QString a = L(b.Alias), key = SqlInt(IdTRef);
        const QString paid =
            QStringLiteral("Coalesce((SELECT ") + L(b.PaidSign) +
            QStringLiteral("sum(d.Jml) FROM qoARTBPiutDI d LEFT OUTER JOIN qoARTBPiut m ON "
                           "(d.IdTBPiut = m.IdTBPiut) WHERE ") +
            receiptsWhere(b, QDate(), Code, IdTBPiut, key, QString(), QString()) +
            QStringLiteral("), 0)");
        one = QStringLiteral("SELECT ") + L(b.Saldo).arg(paid) +
                        QStringLiteral(" as Saldo FROM ") + L(b.Table) + u' ' + a +
                        QStringLiteral(" WHERE ") + L(b.Live) + QStringLiteral(" AND ") + a +
                        u'.' + L(b.Id) + QStringLiteral(" = ") + key;
    }
    const bool opened =
        one.isEmpty() ? OpenSQL(QStringLiteral("SELECT * FROM (") +
                                BuildRefSql(Jenis, IdTRef, Code, IdTBPiut) +
                                QStringLiteral(") TRef "))
                      : OpenSQL(one);
    if (Ok)
        *Ok = opened;
    if (!opened)
        return Currency();
    const Currency saldo = Eof() ? Currency() : FieldByName(QStringLiteral("Saldo")).AsCurrency();
    Close();
    return saldo;
}

bool TDBTRef::LockOfCustomer(const QString& Jenis, int IdTRef, const QString& Code, int IdDoc, int IdMCust,
                             const QString& Missing, TTRef& Item, QString& Message)
{
    Message.clear();
    const TBranch* branch = nullptr;
    for (const TBranch& b : kBranches)
        if (Jenis == L(b.Jenis) && (IncludeKoreksi || Jenis != QStringLiteral("K")))
            branch = &b;
    if (!branch) {
        Message = QStringLiteral("Jenis nota %1 tidak dikenal.").arg(Jenis);
        return false;
    }
    if (!OpenSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = %3 FOR UPDATE")
                     .arg(L(branch->Id), L(branch->Table), SqlInt(IdTRef))))
        return false;
    Close();
    const int errors = Connection->Errors();
    if (GetByRef(Jenis, IdTRef, Code, IdDoc, QStringLiteral("IdMCust = ") + SqlInt(IdMCust), Item))
        return true;
    // A read that failed (its error shown, or a conflict the save runs again for) found
    // nothing missing.
    if (Connection->Errors() == errors)
        Message = Missing;
    return false;
}

void TDBTRef::ReadRecord(TTRef& R)
{
    R.JenisTRef = FieldByName(QStringLiteral("JenisTRef")).AsString();
    R.LabelTRef = FieldByName(QStringLiteral("LabelTRef")).AsString();
    R.IdTRef = FieldByName(QStringLiteral("IdTRef")).AsInteger();
    R.BuktiTRef = FieldByName(QStringLiteral("BuktiTRef")).AsString();
    R.TglTRef = FieldByName(QStringLiteral("TglTRef")).AsDateTime();
    R.TglJT = FieldByName(QStringLiteral("TglJT")).AsDateTime();
    R.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
    R.IdMCurrency = FieldByName(QStringLiteral("IdMCurrency")).AsInteger();
    R.Kurs = FieldByName(QStringLiteral("Kurs")).AsFloat();
    R.Nominal = FieldByName(QStringLiteral("Nominal")).AsCurrency();
    R.Saldo = FieldByName(QStringLiteral("Saldo")).AsCurrency();
}

void TDBTRef::setupColumns(TFormqoBrowse& B) const
{
    B.Fields.Clear();
    B.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdTRef"), QStringLiteral("IdTRef"), 3, 0, false);
    B.Fields.AddEx(QStringLiteral("JenisTRef"), QStringLiteral("JenisTRef"), QStringLiteral("JenisTRef"), 1, 0,
                   false);
    struct Column {
        const char* Caption;
        const char* Field;
        int Width;
        int DataType;
    };
    static const Column columns[] = {
        {"Jenis", "LabelTRef", 80, 1},   {"No. Bukti", "BuktiTRef", 80, 1},
        {"Tgl", "TglTRef", 80, 9},       {"Customer", "NmMCust", 120, 1},
        {"Jatuh Tempo", "TglJT", 80, 9}, {"Keterangan", "Keterangan", 200, 1},
        {"Nominal", "Nominal", 80, 7},   {"Saldo", "Saldo", 80, 7}};
    for (const Column& c : columns)
        B.Fields.Add(L(c.Caption), L(c.Field), L(c.Field), c.DataType, c.Width);
    B.IdFieldName = QStringLiteral("IdTRef");
    B.KodeFieldName = QStringLiteral("BuktiTRef");
    B.DefaultFilterFieldIdx = 1;
    B.DefaultOrderFieldIdx = 1;
}

TFormqoBrowse* TDBTRef::Browse()
{
    if (!FBrowse) {
        FBrowse = new TFormqoBrowse(qobject_cast<QWidget*>(parent()), Global);
        FBrowse->FromText = QStringLiteral("( ") + BuildRefSql(QString(), -1, QString(), 0) +
                            QStringLiteral(" ) TRef");
        setupColumns(*FBrowse);
        FBrowse->Key2FieldName = QStringLiteral("JenisTRef");
        FBrowse->Key4FieldName = QStringLiteral("Keterangan");
    }
    return FBrowse;
}

QString TDBTRef::BrowseDetailFrom(int IdMCust, const QString& Code, int IdTBPiut) const
{
    // Each branch reads only this customer's items and their receipts.
    return QStringLiteral("( SELECT TRef.*, CONCAT(TRef.JenisTRef, ':', TRef.IdTRef) as KeyTRef FROM (") +
           BuildRefSqlOfCustomer(IdMCust, Code, IdTBPiut) + QStringLiteral(") TRef ) TRef");
}

QString TDBTRef::OpenOfCustomer(int IdMCust)
{
    return QStringLiteral("IsAvailable = ") + SqlInt(1) + QStringLiteral(" AND IdMCust = ") + SqlInt(IdMCust);
}

QList<TPickedRef> TDBTRef::BrowseDetail(int IdMCust, const QString& Code, int IdTBPiut)
{
    if (!FBrowseDetail) {
        // The picked rows land here: the item's number and its kind and id as one key,
        // since numbers of different kinds may be alike.
        if (!FPicked) {
            FPicked = new TqoMemDataSet(this);
            FPicked->AddField(QStringLiteral("BuktiTRef"), TqoFieldKind::String, 255);
            FPicked->AddField(QStringLiteral("KeyTRef"), TqoFieldKind::String, 40);
        }
        FBrowseDetail = new TFormqoBrowse(qobject_cast<QWidget*>(parent()), Global, FPicked);
        setupColumns(*FBrowseDetail);
        FBrowseDetail->IdFieldName = QStringLiteral("KeyTRef");
        FBrowseDetail->TargetIdFieldName = QStringLiteral("KeyTRef");
        FBrowseDetail->TargetKodeFieldName = QStringLiteral("BuktiTRef");
    }
    TFormqoBrowse& B = *FBrowseDetail;
    B.FromText = BrowseDetailFrom(IdMCust, Code, IdTBPiut);
    B.Where2Text = OpenOfCustomer(IdMCust);
    FPicked->EmptyDataSet();
    B.exec();
    QList<TPickedRef> picked;
    for (int r = 0; r < FPicked->RecordCount(); ++r) {
        const QString key = FPicked->Value(r, FPicked->FieldIndex(QStringLiteral("KeyTRef"))).toString();
        const int colon = key.indexOf(u':');
        picked.append({key.left(colon), key.mid(colon + 1).toInt(),
                       FPicked->Value(r, FPicked->FieldIndex(QStringLiteral("BuktiTRef"))).toString()});
    }
    FPicked->EmptyDataSet();
    return picked;
}

void TDBTRef::SetBrowseSql(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut)
{
    Browse()->FromText = QStringLiteral("( ") + BuildRefSql(Jenis, IdTRef, Code, IdTBPiut) +
                         QStringLiteral(" ) TRef");
}

}  // namespace qoAR
