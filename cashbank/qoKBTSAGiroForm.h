#pragma once
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBTSAForm.h"

// The opening states of the live, non-void giros of one register whose bank (or own account)
// and party are live, with the state's status, balance and what is still to be replaced. A
// giro already used by any document (a void one too) opens for viewing only.
template <class TForm, class SA, class TDB>
class TFormqoKBTSAGiroListOf : public TFormqoKBTSAListOf<TForm, SA, TDB> {
protected:
    TFormqoKBTSAGiroListOf(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name,
                           int SA::*IdMember, const TqoGiroSide& Side)
        : TFormqoKBTSAListOf<TForm, SA, TDB>(Owner, Global, User, MenuId, Name, IdMember)
    {
        this->setWindowTitle(QStringLiteral("Saldo Awal ") + Side.Label);
        this->DataSource->SetColumns({{QStringLiteral("Kode"), Side.KodeField, 1, 100},
                                      {QStringLiteral("Nama"), Side.NamaField, 1, 160},
                                      {Side.DrawnOnCaption, Side.DrawnOnNama, 1, 120},
                                      {Side.PartyCaption, Side.PartyNama, 1, 140},
                                      {QStringLiteral("Status"), QStringLiteral("StatusGiro"), 1, 60},
                                      {QStringLiteral("Nominal"), QStringLiteral("Nominal"), 7, 100, QStringLiteral("#,##0.##")},
                                      {QStringLiteral("Saldo Giro"), QStringLiteral("SaldoGiro"), 7, 100, QStringLiteral("#,##0.##")},
                                      {QStringLiteral("Kurang Ganti"), QStringLiteral("KurangGanti"), 7, 100, QStringLiteral("#,##0.##")},
                                      {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    }
    QString ListSql() const override
    {
        QString sql;
        this->Table->BuildListSql(true, sql);
        return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") ") + this->Table->Side.SAAlias;
    }
    // In use by a document: opened for viewing without a question, the window saying why.
    bool Frozen(const SA& Record, QString& Reason) override
    {
        return this->Table->Frozen(Record, Reason);
    }
};

class TFormqoKBTSAGiroMInput;
class TFormqoKBTSAGiroKInput;

// "Saldo Awal Giro Masuk".
class TFormqoKBTSAGiroM : public TFormqoKBTSAGiroListOf<TFormqoKBTSAGiroMInput, TTSAGiroM, TDBTSAGiroM> {
    Q_OBJECT
public:
    TFormqoKBTSAGiroM(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());
};

// "Saldo Awal Giro Keluar".
class TFormqoKBTSAGiroK : public TFormqoKBTSAGiroListOf<TFormqoKBTSAGiroKInput, TTSAGiroK, TDBTSAGiroK> {
    Q_OBJECT
public:
    TFormqoKBTSAGiroK(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());
};
