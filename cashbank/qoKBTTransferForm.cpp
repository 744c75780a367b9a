/*
 * Lists the receipts or payments of one direction and ties the list's commands to TDBTTransfer,
 * which builds the SQL and does the writes. MK, fixed by the constructor, decides the columns, the
 * locks, the queries and the record given to the entry window. GetSQL supplies the rows, and
 * printing and the change of number start from the current one. Voiding and deleting read the
 * document again by id.
 */
#include "cashbank/qoKBTTransferForm.h"

#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBTTransferInputForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoReportWords.h"
#include "foundation/query/qoSQLFormat.h"

TFormqoKBTTransfer::TFormqoKBTTransfer(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK_)
    : TFormqoMaster(Owner, Global, User, MenuId,
                    MK_ == 1 ? QStringLiteral("FormqoKBTTransferMasuk") : QStringLiteral("FormqoKBTTransferKeluar")),
      MK(MK_),
      DBTTransfer(new TDBTTransfer(this, Global, MK_))
{
    const QString caption = TFormqoKBTTransferInput::Caption(MK);
    setWindowTitle(caption);
    LogJenisTrans = TDBTTransfer::JenisTrans;
    // The entry window takes its direction from the record.
    ListOfDocument<TFormqoKBTTransferInput>(DBTTransfer, &TTTransfer::IdTTransfer, caption + QStringLiteral(" No."),
                                            [this](TTTransfer& Record, int&) {
                                                // Needed before the entry window is built, because
                                                // its constructor takes its direction and lookups
                                                // from Record_->MK. TTTransfer starts with MK 0, so
                                                // a new receipt would otherwise open as a payment.
                                                Record.MK = MK;
                                                return true;
                                            });
    // The giros and down payments the document spends, as its entry window's save locks them:
    // its header's of its own direction, its lines' of the other.
    EffectLocks = [this](int Id, QStringList& Names) {
        const QString of = QStringLiteral(" WHERE IdTTransfer = ") + SqlInt(Id);
        // For a receipt (MK 1) the header is looked up with direction 1 and the lines with 0; for
        // a payment the reverse. If either call fails, the whole result is false.
        return TDBMRef::LockNamesOfMeans(*DBTTransfer, MK, QStringLiteral("SELECT JenisMRef, IdMRef FROM qoKBTTransfer") + of,
                                         Names) &&
               TDBMRef::LockNamesOfMeans(*DBTTransfer, 1 - MK,
                                         QStringLiteral("SELECT JenisMRef, IdMRef FROM qoKBTTransferD") + of, Names);
    };
    QList<TqoDataGridColumn> columns{{QStringLiteral("Void"), QStringLiteral("Void"), 2, 40},
                                 {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTTransfer"), 1, 120},
                                 {QStringLiteral("Tanggal"), QStringLiteral("TglTTransfer"), 9, 80,
                                  QStringLiteral("dd/mm/yyyy")},
                                 {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 120},
                                 {QStringLiteral("Kode Akun"), QStringLiteral("KdMRef"), 1, 90},
                                 {QStringLiteral("Kas/Bank/Giro"), QStringLiteral("NmMRef"), 1, 150},
                                 {QStringLiteral("Total"), QStringLiteral("Total"), 6, 100, QStringLiteral("#,##0.##")},
                                 {QStringLiteral("Keterangan"), QStringLiteral("KeteranganNota"), 1, 200},
                                 {QStringLiteral("Kode Akun Detail"), QStringLiteral("KdMRefD"), 1, 150},
                                 {QStringLiteral("Nama Akun Detail"), QStringLiteral("NmMRefD"), 1, 200}};
    // Receipts are booked for no salesman.
    if (MK == 1)
        columns.removeAt(3);
    DataSource->SetColumns(columns);
}

void TFormqoKBTTransfer::FormShow()
{
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    AllowChangeCode = true;
    ChangeCodeColumn = QStringLiteral("No. Bukti");
    // Indexes count from 0, so 1 is "No. Bukti". "Keterangan" is 7 in the full column set and 6
    // for receipts, which lose "Sales" at 3; a column moved in the constructor must be followed
    // here.
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = MK == 1 ? 6 : 7;  // "Keterangan"
    DefaultOrderFieldIdx = 1;
    TFormqoMaster::FormShow();
    setWindowTitle(TFormqoKBTTransferInput::Caption(MK));
}

void TFormqoKBTTransfer::GetSQL(QStringList& SQL)
{
    QString list;
    DBTTransfer->BuildGroupedListSql(list);
    SQL = QStringList{list};
}

bool TFormqoKBTTransfer::VoidRow(int Id)
{
    TTTransfer record;
    // The chain stops at the first failure, so SetVoid is not reached when the document can't be
    // read or the hook refuses.
    return DBTTransfer->GetById(Id, record) && DBTTransfer->UnpostHook(record) &&
           DBTTransfer->SetVoid(Id, ActiveUser.IdMUser);
}

bool TFormqoKBTTransfer::DeleteRow(int Id)
{
    TTTransfer record;
    // For a void document the || passes over the hook and still goes on to SetHapus.
    return DBTTransfer->GetById(Id, record) && (record.Void || DBTTransfer->UnpostHook(record)) &&
           DBTTransfer->SetHapus(Id, ActiveUser.IdMUser);
}

void TFormqoKBTTransfer::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    const int id = CurrentField(QStringLiteral("IdTTransfer")).AsInteger();
    if (id <= 0)
        return;
    QString list, lines;
    DBTTransfer->BuildListSql(false, true, list);
    TDBTTransferD(this, Global, MK).BuildSelectSql(lines);
    // The total in words, as the slip shows it, beside the document's columns.
    const Currency total = CurrentField(QStringLiteral("Total")).AsCurrency();
    // The words enter the SQL as a quoted constant. The outer query takes the alias TTransfer
    // again, matching the name given to OpenSlipQueries.
    list = QStringLiteral("SELECT TTransfer.*, ") + SqlStr(TerbilangText(total, CurrentField(QStringLiteral("NmMCurrency")).AsString())) +
           QStringLiteral(" as TerbilangTotal FROM (") + list + QStringLiteral(") TTransfer");
    if (!OpenSlipQueries(QStringLiteral("TTransfer"), list, lines, id))
        return;
    // The print is counted only when PrintSlipReport returns true.
    if (PrintSlipReport(Mode, QStringLiteral("TTransfer")))
        CountPrint(QStringLiteral("qoKBTTransfer"), QStringLiteral("IdTTransfer"), id, TDBTTransfer::JenisTrans);
}

QString TFormqoKBTTransfer::TerbilangText(Currency Total, const QString& NmMCurrency)
{
    // For 1500, "seribu lima ratus" gets capitals at indexes 0, 7 and 12: the first letter and
    // each one after a space.
    QString words = AmountInWordsText(Total.toSql());
    // Each word with a capital, as names are written.
    for (qsizetype i = 0; i < words.size(); ++i)
        if (i == 0 || words.at(i - 1) == u' ')
            words[i] = words.at(i).toUpper();
    return NmMCurrency.isEmpty() ? words : words + u' ' + NmMCurrency;
}

void TFormqoKBTTransfer::ChangeCode(const QString& NewCode)
{
    const int id = CurrentField(QStringLiteral("IdTTransfer")).AsInteger();
    if (id <= 0)
        return;
    QString message;
    // The row is found again by id, since its number has just changed. False with an empty message
    // needs no warning: the error was already shown or the document is gone.
    if (DBTTransfer->ChangeBukti(id, NewCode, ActiveUser.IdMUser, message))
        RefreshLocate(QStringLiteral("IdTTransfer"), id);
    else if (!message.isEmpty())
        Global->ShowWarning(message);
}
