#pragma once
#include <QString>
#include <functional>

#include "platform/data/qoMemDataSetModel.h"

class TqoGlobal;
class TDBMBrg;

// The line grid of a stock document whose lines each name an item (IdMBrg, KdMBrg, NmMBrg,
// KdMStn, NmMStn). A code typed into KdMBrg is looked up among all items and fills the line;
// an unknown code is refused with "Kode barang <code> tidak ada.", an inactive item with
// "Barang <code> tidak aktif.".
class TqoINBrgLines : public TqoMemDataSetModel {
    Q_OBJECT
public:
    TqoINBrgLines(TqoMemDataSet* Lines, TqoGlobal* Global, TDBMBrg* DBMBrg, QObject* Parent);

    TqoGlobal* Global;
    TDBMBrg* DBMBrg;  // owned by the window

    // A code into the current line, upper case and trimmed. False with the warning when the
    // item is unknown or inactive, and false without it when the look-up failed (its error has
    // been shown). A blank code empties the line's item.
    bool TakeKode(const QString& Kode);
    // The document being edited (its stock code and id), left out of the picker's stock.
    QString JenisTrans;
    std::function<int()> IdTrans;

    // False: the picker lists the items without their stock.
    bool WithStock = true;
    // The item picker with stock; a picked item completes the current line as a typed code.
    void Pick();
};
