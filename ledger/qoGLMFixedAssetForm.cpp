/*
 * Lists the fixed assets and decides what may be done with a row. The constructor ties the list to
 * the asset table and the entry window, with a hook that runs on the record before the window
 * opens. GetSQL supplies the rows, and CheckDelete puts the table's two guards in front of a
 * deletion.
 */
#include "ledger/qoGLMFixedAssetForm.h"

#include "foundation/qoGlobal.h"
#include "ledger/qoGLMFixedAssetInputForm.h"

TFormqoGLMFixedAsset::TFormqoGLMFixedAsset(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                           int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name),
      DBMFixedAsset(new TDBMFixedAsset(this, Global))
{
    setWindowTitle(QStringLiteral("Master Asset Tetap"));
    // A depreciated asset opens for viewing, also from Edit.
    ListOf<TFormqoGLMFixedAssetInput>(DBMFixedAsset, &TMFixedAsset::IdMFixedAsset, QStringLiteral("Asset Tetap"),
                                      [this](TMFixedAsset& Record, int& Mode) {
                                          QString message;
                                          // The check is made for Mode 2 alone. A posted asset is
                                          // switched to viewing with the reason in message; the
                                          // hook still returns true, so the window opens either
                                          // way.
                                          if (Mode == 2 && DBMFixedAsset->CheckPosted(Record.IdMFixedAsset,
                                                                                       Record.NmMFixedAsset, message))
                                              OpenForViewing(Mode, message);
                                          return true;
                                      });
    const QString amount = QStringLiteral("#,##0.00");
    // The field names must match the columns of the table's list statement. KdNmMPrkBiaya and
    // KdNmMPrkAkumulasi exist just there, as an account's code and name joined.
    DataSource->SetColumns(
        {{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
         {QStringLiteral("Kode"), QStringLiteral("KdMFixedAsset"), 1, 80},
         {QStringLiteral("Deskripsi"), QStringLiteral("NmMFixedAsset"), 1, 200},
         {QStringLiteral("Tgl Perolehan"), QStringLiteral("TglPerolehan"), 9, 100, QStringLiteral("dd MMM yyyy"),
          Qt::AlignCenter},
         {QStringLiteral("Harga Perolehan"), QStringLiteral("HargaPerolehan"), 7, 120, amount},
         {QStringLiteral("Nilai Depresiasi"), QStringLiteral("NilaiDepresiasi"), 7, 110, amount},
         {QStringLiteral("Periode"), QStringLiteral("PeriodeDepresiasi"), 3, 80, QStringLiteral("#,##0"),
          Qt::AlignCenter},
         {QStringLiteral("Akk. Depresiasi"), QStringLiteral("AkkDepresiasi"), 7, 110, amount},
         {QStringLiteral("Nilai Buku"), QStringLiteral("NilaiBuku"), 7, 100, amount},
         {QStringLiteral("Akun Biaya"), QStringLiteral("KdNmMPrkBiaya"), 1, 150},
         {QStringLiteral("Akun Akumulasi"), QStringLiteral("KdNmMPrkAkumulasi"), 1, 150},
         {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    DefaultFilterFieldIdx1 = 2;
}

void TFormqoGLMFixedAsset::GetSQL(QStringList& SQL)
{
    // DesignSQL is filled before the base call so that the base GetSQL finds the current statement
    // in place.
    DBMFixedAsset->BuildListSql(DesignSQL);
    TFormqoMaster::GetSQL(SQL);
}

// True refuses the deletion. HeldByRun gets an empty date because nothing new was typed, so it
// goes by the stored one. It also clears the text CheckPosted leaves behind for an undepreciated
// asset.
bool TFormqoGLMFixedAsset::CheckDelete(const TqoRef& Row, QString& Message)
{
    // An empty message: the check could not run and its error has been shown.
    return DBMFixedAsset->CheckPosted(Row.Id, Row.Nama, Message) ||
           DBMFixedAsset->HeldByRun(Row.Id, QDate(), Message);
}
