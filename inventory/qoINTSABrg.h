#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One row of qoINTSABrg, with the item's code and name for display.
struct TTSABrg {
    int IdTSABrg = 0;
    int IdMBrg = 0;
    QDateTime TglTSABrg = FirstOfMonth();
    int Qty = 0;
    Currency HPP;
    Currency SubTotal;
    int IdMUserCreate = 0;
    QDateTime TglCreate;  // invalid: the platform's day 0
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    QString Keterangan;
    QString KdMBrg;
    QString NmMBrg;

    void Clear() { *this = TTSABrg(); }
};

// Opening stock: one row per item, written with the item and never deleted. The first
// posting run moves its date and books it; from then on the row may no longer change.
class TDBTSABrg : public TqoTableOf<TTSABrg> {
    Q_OBJECT
public:
    TDBTSABrg(QObject* Owner, TqoGlobal* Global);

    // The row of a live item, with the item's code and name.
    bool GetByIdMBrg(int IdMBrg, TTSABrg& Record);
    // The rows of every live item (ActiveOnly: of active items only) with the item's
    // classification.
    void BuildListSql(bool ActiveOnly, QString& Statement) const;
    QString SelectSql() const override;
    // True with "Saldo awal barang <name> sudah diposting." once a period is posted; also
    // when that could not be read.
    bool CheckPosted(int IdTSABrg, const QString& NmMBrg, QString& Message);
    // The stock hooks under "ISA": the position by +Qty or -Qty, the card row or its removal.
    bool PostStock(const TTSABrg& Record);
    bool UnpostStock(const TTSABrg& Record);

protected:
    QList<TqoColumn<TTSABrg>> Columns() const override;
    // An edit of a posted row is refused; else it takes the old quantity off the stock, writes
    // the row and puts the new one on, in the saving transaction.
    bool WriteRow(TTSABrg& Record, int Mode, QString& Message) override;
};
