#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "inventory/qoINMStn.h"

// The entry window of a unit, item type or brand: the base's code, name, note and "Aktif",
// nothing more. One window kind; TFormqoINMStnInput, TFormqoINMJenisBrgInput and
// TFormqoINMMerkInput name the table. Offers Save As; writes no log row.
class TFormqoINMKlasifikasiInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    // Which of the three: its table and the word the window's texts are made of ("Satuan":
    // "Master Satuan", "Kode Satuan", "Nama Satuan", "Satuan 'KG'").
    struct TKind {
        const TDBMKlasifikasi::TKind* Table;
        const char* Label;
    };
    static const TKind Stn, JenisBrg, Merk;

    TFormqoINMKlasifikasiInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                               TMKlasifikasi* Record, int Mode, const TKind& Kind);

    const TKind& Kind;
    TMKlasifikasi* Record;
    TDBMKlasifikasi* DBMKlasifikasi;

    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};

class TFormqoINMStnInput : public TFormqoINMKlasifikasiInput {
    Q_OBJECT
public:
    TFormqoINMStnInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMStn* Record,
                       int Mode)
        : TFormqoINMKlasifikasiInput(Owner, Global, User, MenuId, Record, Mode, Stn)
    {
    }
};

class TFormqoINMJenisBrgInput : public TFormqoINMKlasifikasiInput {
    Q_OBJECT
public:
    TFormqoINMJenisBrgInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                            TMJenisBrg* Record, int Mode)
        : TFormqoINMKlasifikasiInput(Owner, Global, User, MenuId, Record, Mode, JenisBrg)
    {
    }
};

class TFormqoINMMerkInput : public TFormqoINMKlasifikasiInput {
    Q_OBJECT
public:
    TFormqoINMMerkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                        TMMerk* Record, int Mode)
        : TFormqoINMKlasifikasiInput(Owner, Global, User, MenuId, Record, Mode, Merk)
    {
    }
};
