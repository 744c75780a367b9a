#pragma once
#include <QDateTime>
#include <QString>

#include "sales/qoARTJual.h"
#include "shell/qoDocListForm.h"

// The list of sales invoices ("Invoice"), void ones included: new, edit (a used invoice only
// with the re-edit right and a Yes), view, void and delete with their stock hooks, the invoice
// and receipt slip (print, preview, or the two Excel workbooks "SlipTJual" and
// "SlipTJual_Kuitansi"), and the lists of the documents around it.
class TFormqoARTJual : public TFormqoDocList {
    Q_OBJECT
public:
    TFormqoARTJual(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                   const QString& Name = QString());

    TDBTJual* DBTJual;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;

    // The proposed names of the two Excel workbooks.
    static QString InvoiceFileName(const QString& Bukti, const QDateTime& At);
    static QString KuitansiFileName(const QString& NoKuitansi, const QDateTime& At);
};
