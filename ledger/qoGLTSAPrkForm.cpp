/*
 * Lists the opening balances and opens them for editing, or only for viewing once they are posted.
 * The table class decides whether a balance is posted and supplies the list's statement.
 */
#include "ledger/qoGLTSAPrkForm.h"

#include "foundation/qoGlobal.h"
#include "ledger/qoGLTSAPrk.h"
#include "ledger/qoGLTSAPrkInputForm.h"

TFormqoGLTSAPrk::TFormqoGLTSAPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBTSAPrk(new TDBTSAPrk(this, Global))
{
    setWindowTitle(QStringLiteral("Saldo Awal Akun"));
    // A balance already booked by the posting opens for viewing, also from Edit.
    ListOf<TFormqoGLTSAPrkInput>(DBTSAPrk, &TTSAPrk::IdTSAPrk, QString(), [this](TTSAPrk& Record, int& Mode) {
        QString message;
        // Mode is a reference, so OpenForViewing can change how the window opens; returning true
        // lets it open in either case. WriteRow asks CheckPosted again on saving, which catches a
        // posting done while the window was open.
        if (Mode == 2 && DBTSAPrk->CheckPosted(Record.IdTSAPrk, Record.NmMPrk, message))
            OpenForViewing(Mode, message);
        return true;
    });
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMPrk"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMPrk"), 1, 180},
                            {QStringLiteral("Jumlah"), QStringLiteral("Jml"), 7, 100, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 240}});
    AllowNew = false;
    AllowDelete = false;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
}

void TFormqoGLTSAPrk::GetSQL(QStringList& SQL)
{
    // Renewed before the base call, so that the base works with the current statement.
    DBTSAPrk->BuildListSql(DesignSQL);
    TFormqoMaster::GetSQL(SQL);
}
