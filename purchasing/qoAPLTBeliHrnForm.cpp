/*
 * Builds the daily purchase report, which shows either purchases or purchase returns through one
 * window. The choice in ComboBoxJenis is read through returns() each time a caption, picker, query
 * or template is needed, so no copy of it can go stale. GetMasterSQL() yields the documents and
 * GetDetail1SQL() their lines; both wrap a list query in an outer SELECT and then add the same
 * shared filters and order. The return queries are written here, while the purchase ones come from
 * TDBTBeli.
 */
#include "purchasing/qoAPLTBeliHrnForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINTLPB.h"
#include "inventory/qoINTSJ.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoAPMSup.h"
#include "purchasing/qoAPTBeli.h"
#include "purchasing/qoAPTPO.h"
#include "sales/qoARDocText.h"

namespace {

// The joins and select lists below spell this alias out as TRBeli, so the constant and those texts
// have to change together.
const QString kReturnAlias = QStringLiteral("TRBeli");
const QString kReturnJoins = QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (TRBeli.IdMSup = MSup.IdMSup)\n");
const QString kSupplierNames =
    QStringLiteral(", Coalesce(MSup.KdMSup, '') as KdMSup, Coalesce(MSup.NmMSup, '') as NmMSup\n");

}  // namespace

TFormqoAPLTBeliHrn::TFormqoAPLTBeliHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoDocReport(Owner, Global, User, MenuId),
      DBMSup(new TDBMSup(this, Global)),
      DBTBeli(new TDBTBeli(this, Global)),
      DBTPO(new TDBTPO(this, Global)),
      DBTLPB(new TDBTLPB(this, Global)),
      DBTSJ(new TDBTSJ(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPLTBeliHrn"));
    setWindowTitle(QStringLiteral("Laporan Pembelian Harian"));
    GroupBox1->setTitle(QStringLiteral("Supplier"));
    AsNumberGroup(GroupBox2, QStringLiteral("Pembelian"));
    // The captions given here fit the purchase choice; ComboBoxJenisChange() retitles both groups
    // when returns are chosen.
    EditKodeRel1 = NumberGroup("EditKodeRel1", QStringLiteral("PO Out"), ButtonBrowseKodeRel1, 0, 2);
    EditKodeRel2 = NumberGroup("EditKodeRel2", QStringLiteral("Penerimaan Barang"), ButtonBrowseKodeRel2, 1, 0);

    auto sup = [this] { return DBMSup->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sup, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sup, 1, true);
    // The purchase-return picker is the return document's; until then its number is typed.
    AddPicker(EditKode2, ButtonBrowseKode2, [this] { return returns() ? nullptr : DBTBeli->Browse(); });
    // The lambda asks returns() when it runs, not when it is connected, so one button browses
    // purchase orders or purchases according to the current choice.
    AddPicker(EditKodeRel1, ButtonBrowseKodeRel1, [this] { return returns() ? DBTBeli->Browse() : DBTPO->Browse(); });
    AddPicker(EditKodeRel2, ButtonBrowseKodeRel2, [this] { return returns() ? DBTSJ->Browse() : DBTLPB->Browse(); });
    connect(ComboBoxJenis, &QComboBox::currentIndexChanged, this, &TFormqoAPLTBeliHrn::ComboBoxJenisChange);
}

void TFormqoAPLTBeliHrn::FormShow()
{
    // The item order is a contract: returns() takes index 1 to mean purchase returns.
    SetJenisItems(QStringLiteral("Tampilkan :"), {QStringLiteral("Pembelian"), QStringLiteral("Retur Pembelian")});
    SetGroupItems({QStringLiteral("Tanggal"), QStringLiteral("Supplier")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    TFormqoDocReport::FormShow();
    // Called directly because the combo box signals only a change of index; if the index ends
    // where it was, the captions would otherwise not be brought in line with it.
    ComboBoxJenisChange();
}

bool TFormqoAPLTBeliHrn::returns() const
{
    return ComboBoxJenis->currentIndex() == 1;
}

void TFormqoAPLTBeliHrn::ComboBoxJenisChange()
{
    const bool r = returns();
    const auto title = [](TqoEdit* Edit, const QString& Text) {
        if (auto* group = qobject_cast<QGroupBox*>(Edit->parentWidget())) group->setTitle(Text);
    };
    title(EditKode2, r ? QStringLiteral("Retur Pembelian") : QStringLiteral("Pembelian"));
    title(EditKodeRel1, r ? QStringLiteral("Pembelian") : QStringLiteral("PO Out"));
    title(EditKodeRel2, r ? QStringLiteral("Surat Jalan") : QStringLiteral("Penerimaan Barang"));
}

QString TFormqoAPLTBeliHrn::ReturnListSql()
{
    // Sums the payments that refer to this return, skipping deleted and void payment documents.
    // The sum is NULL when there are none, and Coalesce makes it 0 so that Saldo does not become
    // NULL as well. With a Netto of 1000, live payments of 300 and 200 and a void one of 100,
    // JmlBayar is 500 and Saldo is 500.
    const QString paid = QStringLiteral(
        "Coalesce((SELECT sum(d.Jml) FROM qoAPTBHutDI d INNER JOIN qoAPTBHut m ON (d.IdTBHut = m.IdTBHut) "
        "WHERE d.JenisTRef = 'R' AND d.IdTRef = TRBeli.IdTRBeli AND m.Hapus = 0 AND m.Void = 0), 0)");
    // The payment subquery is pasted in twice because a select list cannot refer to its own alias
    // JmlBayar. The left joins keep a return that has no purchase or delivery note, with an empty
    // number in place of NULL so the text filters can compare it.
    return QStringLiteral("SELECT TRBeli.*\n"
                          ", Coalesce(TBeli.BuktiTBeli, '') as BuktiTBeli, Coalesce(TSJ.BuktiTSJ, '') as BuktiTSJ\n") +
           kSupplierNames + CurrencyNamesSql() + QStringLiteral(", ") +
           CaraBayarStrSql(kReturnAlias, QStringLiteral("Cash"), QStringLiteral(" days"), false) +
           QStringLiteral(" as CaraBayarStr\n, ") + paid + QStringLiteral(" as JmlBayar\n, TRBeli.Netto - ") + paid +
           QStringLiteral(" as Saldo\n"
                          "FROM qoAPTRBeli TRBeli\n"
                          "LEFT OUTER JOIN qoAPTBeli TBeli ON (TRBeli.IdTBeli = TBeli.IdTBeli)\n"
                          "LEFT OUTER JOIN qoINTSJ TSJ ON (TRBeli.IdTSJ = TSJ.IdTSJ)\n") +
           kReturnJoins + CurrencyJoinSql(kReturnAlias) + QStringLiteral("WHERE TRBeli.Hapus = 0\n");
}

QString TFormqoAPLTBeliHrn::ReturnDetailSql()
{
    // The header is left joined, yet the condition on TRBeli.Hapus also drops a line whose header
    // is missing, since NULL = 0 is not true.
    return QStringLiteral("SELECT TRBeliD.*, TRBeli.BuktiTRBeli, TRBeli.TglTRBeli, TRBeli.Void\n") + kSupplierNames +
           CurrencyNamesSql() + ItemNamesSql() +
           QStringLiteral("FROM qoAPTRBeliD TRBeliD\n"
                          "LEFT OUTER JOIN qoAPTRBeli TRBeli ON (TRBeliD.IdTRBeli = TRBeli.IdTRBeli)\n") +
           kReturnJoins + CurrencyJoinSql(kReturnAlias) + ItemJoinsSql(QStringLiteral("TRBeliD")) +
           QStringLiteral("WHERE TRBeli.Hapus = 0\n");
}

void TFormqoAPLTBeliHrn::sharedLines(QStringList& Sql) const
{
    // The void line has to stay first: it follows directly on the derived table, and the supplier
    // and date lines only extend the condition it begins.
    Sql << VoidLine();
    LikeLines(Sql, {{QStringLiteral("KdMSup"), EditKode1}, {QStringLiteral("NmMSup"), EditNama1}});
    // The date column carries the name of the document kind, so this choice must agree with the
    // inner query that the caller picked by the same returns().
    Sql << DateRangeLine(returns() ? QStringLiteral("TglTRBeli") : QStringLiteral("TglTBeli"), EditTglAwal->date(),
                         EditTglAkhir->date());
}

QString TFormqoAPLTBeliHrn::order() const
{
    const bool r = returns();
    return OrderLine({QStringLiteral("KdMSup")}, r ? QStringLiteral("BuktiTRBeli") : QStringLiteral("BuktiTBeli"),
                     r ? QStringLiteral("TglTRBeli") : QStringLiteral("TglTBeli"));
}

void TFormqoAPLTBeliHrn::GetMasterSQL(QStringList& Sql)
{
    const bool r = returns();
    // The list query becomes a derived table so that the filters can name computed columns such as
    // KdMSup directly, which a WHERE in the same SELECT could not do.
    Sql << QStringLiteral("SELECT * FROM ( ") + (r ? ReturnListSql() : TDBTBeli::BuildListSql(false)) +
               (r ? QStringLiteral(") TRBeli") : QStringLiteral(") TBeli"));
    sharedLines(Sql);
    // The edits change meaning with the kind. EditKodeRel1 searches the purchase order number for
    // purchases but the purchase number for returns, and EditKodeRel2 the goods receipt or the
    // delivery note, matching the captions and pickers.
    LikeLines(Sql, {{r ? QStringLiteral("BuktiTRBeli") : QStringLiteral("BuktiTBeli"), EditKode2},
                    {r ? QStringLiteral("BuktiTBeli") : QStringLiteral("BuktiTPO"), EditKodeRel1},
                    {r ? QStringLiteral("BuktiTSJ") : QStringLiteral("BuktiTLPB"), EditKodeRel2}});
    Sql << order();
}

void TFormqoAPLTBeliHrn::GetDetail1SQL(QStringList& Sql)
{
    const bool r = returns();
    // The document numbers narrow the documents; their lines follow them through the link.
    Sql << QStringLiteral("SELECT * FROM ( ") + (r ? ReturnDetailSql() : TDBTBeli::BuildDetailSql()) +
               (r ? QStringLiteral(") TRBeliD") : QStringLiteral(") TBeliD"));
    sharedLines(Sql);
    // Uses the same order line as the master query, so both inner queries must deliver the
    // supplier code, document number and date under the same names.
    Sql << order();
}

void TFormqoAPLTBeliHrn::GetSettingSQL(QStringList& Sql)
{
    SettingLine(Sql, {QStringLiteral("Tgl"), QStringLiteral("MSup")});
    // The leading comma continues the select list that SettingLine() began, so this line cannot
    // come before it.
    Sql << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoAPLTBeliHrn::BeforeShow()
{
    // The template is picked from the same choice as the SQL, because the two kinds deliver
    // differently named columns, such as BuktiTBeli and BuktiTRBeli.
    LoadTemplateOrBuiltIn(returns() ? QStringLiteral("qoAPLTRBeliHrn") : QStringLiteral("qoAPLTBeliHrn"));
    SetCompanyTexts();
    SetPeriodText();
}
