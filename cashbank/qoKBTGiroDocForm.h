#pragma once
#include <functional>

#include "cashbank/qoKBTGiroDoc.h"
#include "forms/qoMasterForm.h"

// The list every giro document shares, one direction per window (MK 1 incoming, 0 outgoing
// giros; both share the window's layout section): new, edit, view, void, delete, print of
// the slip "Slip<Alias>.fr3". A locked document (posted, or one of its giros taken by the
// next document of the giro's life) opens for viewing and is neither voided nor deleted;
// before a void only live next documents lock it, before an edit or delete void ones too.
class TFormqoKBTGiroDoc : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoKBTGiroDoc(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                      const TqoGiroDocKind& Kind, int MK);

    const TqoGiroDocKind& Kind;
    const int MK;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
    bool CheckVoid(const TqoRef& Row, QString& Message) override;
    bool VoidRow(int Id) override;
    void PrintRecord(int Mode) override;

protected:
    // The list shows Table's documents and opens TForm on them.
    template <class TForm, class R>
    void ListOfGiroDocument(TDBTGiroDocOf<R>* Table, int R::*IdMember)
    {
        const int mk = MK;
        ListOf<TForm>(Table, IdMember, Kind.Caption(MK) + QStringLiteral(" No."),
                      [this, Table, IdMember, mk](R& Record, int& Mode) {
                          Record.MK = mk;
                          if (Mode == 2 && (Record.Void || Table->CheckInUse(Record.*IdMember,
                                                                             Record.*Table->KodeMember(), true,
                                                                             ViewReason)))
                              Mode = 3;
                          return true;
                      });
        Locked = [Table](const TqoRef& Row, bool CountVoid, QString& Message) {
            return Table->CheckInUse(Row.Id, Row.Kode, CountVoid, Message);
        };
        Statement = [Table] {
            QString sql;
            Table->BuildListSql(false, true, sql);
            return sql;
        };
        SetVoid = [Table, this](int Id) { return Table->SetVoid(Id, ActiveUser.IdMUser); };
        EffectLocks = [Table](int Id, QStringList& Names) { return Table->EffectLockNames(Id, Names); };
    }
    // The lines' statement of the slip (no WHERE).
    std::function<QString()> LinesStatement;

private:
    std::function<bool(const TqoRef& Row, bool CountVoid, QString& Message)> Locked;
    std::function<QString()> Statement;
    std::function<bool(int Id)> SetVoid;
};
