#pragma once
#include "deliveries/qoINDocListForm.h"
#include "inventory/qoINTSJ.h"

// The list of delivery notes ("Surat Jalan"), void and closed ones included: new, edit, view,
// void, delete, close and re-open, the note's slip (print, preview, and its Excel slip from
// the template "SlipTSJ") and the lists of the documents around it.
class TFormqoINTSJ : public TFormqoINDocList {
    Q_OBJECT
public:
    TFormqoINTSJ(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                 const QString& Name = QString());

    TDBTSJ* DBTSJ;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;

    // The proposed name of a note's Excel slip: "SJ_" + the number ('/' as '-') + "_" + At
    // as yyyymmdd_hhnn, only letters, digits, '.', '_' and '-' kept.
    static QString ExcelFileName(const QString& Bukti, const QDateTime& At);
};
