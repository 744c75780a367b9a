#pragma once
#include "forms/qoMasterForm.h"
#include "inventory/qoINMStnInputForm.h"

// The list of units, item types or brands, active or not, filtered by name and code. One
// window kind; TFormqoINMStn, TFormqoINMJenisBrg and TFormqoINMMerk name the table. A row
// that a live item names cannot be deleted.
class TFormqoINMKlasifikasi : public TFormqoMaster {
    Q_OBJECT
public:
    TDBMKlasifikasi* DBMKlasifikasi;

    void GetSQL(QStringList& SQL) override;

protected:
    TFormqoINMKlasifikasi(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                          const TFormqoINMKlasifikasiInput::TKind& Kind);
    // The rows open in TInput.
    template <class TInput>
    void ListOfKind(const TFormqoINMKlasifikasiInput::TKind& Kind)
    {
        ListOf<TInput>(DBMKlasifikasi, &TMKlasifikasi::Id, QLatin1String(Kind.Label));
    }
};

class TFormqoINMStn : public TFormqoINMKlasifikasi {
    Q_OBJECT
public:
    TFormqoINMStn(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);
};

class TFormqoINMJenisBrg : public TFormqoINMKlasifikasi {
    Q_OBJECT
public:
    TFormqoINMJenisBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);
};

class TFormqoINMMerk : public TFormqoINMKlasifikasi {
    Q_OBJECT
public:
    TFormqoINMMerk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);
};
