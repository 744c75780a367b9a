/*
 * Sets the title and grid columns of two opening-balance lists, cash accounts and bank accounts.
 * The base template supplies the rest: it builds the list statement from the table, opens the
 * input window and drops to viewing once a period is posted. The constructors here only add the
 * pointer to the record's id member.
 */
#include "cashbank/qoKBTSAForm.h"

#include "cashbank/qoKBTSAInputForm.h"

TFormqoKBTSAKas::TFormqoKBTSAKas(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoKBTSAListOf(Owner, Global, User, MenuId, Name, &TTSAKas::IdTSAKas)
{
    setWindowTitle(QStringLiteral("Saldo Awal Kas"));
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMKas"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMKas"), 1, 180},
                            {QStringLiteral("Jumlah"), QStringLiteral("Jml"), 7, 100, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 240}});
}

TFormqoKBTSARek::TFormqoKBTSARek(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoKBTSAListOf(Owner, Global, User, MenuId, Name, &TTSARek::IdTSARek)
{
    setWindowTitle(QStringLiteral("Saldo Awal Rekening Bank"));
    // The bank's name comes third here, so amount and remark stand one place later than in the
    // cash list.
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMRek"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMRek"), 1, 120},
                            {QStringLiteral("Bank"), QStringLiteral("NmMBank"), 1, 100},
                            {QStringLiteral("Jumlah"), QStringLiteral("Jml"), 7, 100, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
}
