#pragma once
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTable.h"

// The classification masters of the items: units, item types, brands (one kind, below) and
// categories (qoINMKategoriBrg). Each is named by the items (qoINMBrg) and may not be deleted
// while a live item, active or not, names it.
template <class R>
class TDBINMasterOf : public TqoTableOf<R> {
public:
    // InUseLabel starts the in-use message: "Satuan " + name + " sudah pernah ...".
    TDBINMasterOf(QObject* Owner, TqoGlobal* Global_, TqoTableInfo Info, QString InUseLabel,
                  int R::*IdMember, QString R::*KodeMember, QString R::*NamaMember)
        : TqoTableOf<R>(Owner, Global_, std::move(Info), IdMember, KodeMember, NamaMember),
          InUseLabel_(std::move(InUseLabel))
    {
    }

    // "SELECT <Alias>.* FROM <Table> <Alias> WHERE <Alias>.Hapus = 0", and "AND <Alias>.Aktif
    // = 1" when ActiveOnly. Joined adds the names of what the row refers to, where it refers
    // to anything.
    virtual void BuildListSql(bool ActiveOnly, bool Joined, QString& SQL) const
    {
        (void)Joined;
        const TqoTableInfo& i = this->Info;
        SQL = QStringLiteral("SELECT ") + i.Alias + QStringLiteral(".*\nFROM ") + i.Table + u' ' +
              i.Alias + QStringLiteral("\nWHERE ") + activeTail(ActiveOnly);
    }
    // Reads go through the list query: live rows, active or not.
    QString SelectSql() const override
    {
        QString s;
        BuildListSql(false, true, s);
        return s;
    }

    // The picker of the active rows: hidden "Id", "Kode", "Nama", the kind's own columns,
    // "Keterangan"; filtered by name, ordered by code.
    TFormqoBrowse* Browse()
    {
        QString list;
        BuildListSql(true, true, list);
        return Lookup_.Get(*this, list, BrowseColumns());
    }

protected:
    virtual QList<TqoLookupColumn> BrowseColumns() const { return {}; }
    // "<Alias>.Hapus = 0" with the Aktif line when ActiveOnly.
    QString activeTail(bool ActiveOnly) const
    {
        const QString& a = this->Info.Alias;
        QString s = a + QStringLiteral(".Hapus = 0\n");
        if (ActiveOnly)
            s += QStringLiteral("AND ") + a + QStringLiteral(".Aktif = 1\n");
        return s;
    }
    QList<TqoInUse> InUse() const override
    {
        const QString& id = this->Info.IdField;
        return {{QStringLiteral("Select ") + id + QStringLiteral(" from qoINMBrg where (Hapus = 0) and (") +
                     id + QStringLiteral(" = %1)"),
                 InUseLabel_ + QStringLiteral("%1 sudah pernah digunakan pada master barang.")}};
    }

private:
    QString InUseLabel_;
    TqoMasterLookup Lookup_;
};

// One row of a unit (qoINMStn), item type (qoINMJenisBrg) or brand (qoINMMerk): the three
// tables are alike but for their names.
struct TMKlasifikasi {
    int Id = 0;
    QString Kode;
    QString Nama;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TMKlasifikasi(); }
};
using TMStn = TMKlasifikasi;
using TMJenisBrg = TMKlasifikasi;
using TMMerk = TMKlasifikasi;

// The table class of one of the three; TDBMStn, TDBMJenisBrg and TDBMMerk name the table.
class TDBMKlasifikasi : public TDBINMasterOf<TMKlasifikasi> {
    Q_OBJECT
public:
    // Which of the three tables: its names and the words of its messages.
    struct TKind {
        const char* Table;        // "qoINMStn"
        const char* Entity;       // "Stn": IdMStn, KdMStn, NmMStn, alias MStn
        const char* Label;        // "Satuan": the in-use message and the code's caption
    };
    static const TKind Stn, JenisBrg, Merk;

    TDBMKlasifikasi(QObject* Owner, TqoGlobal* Global, const TKind& Kind);

protected:
    QList<TqoColumn<TMKlasifikasi>> Columns() const override;
};

class TDBMStn : public TDBMKlasifikasi {
    Q_OBJECT
public:
    TDBMStn(QObject* Owner, TqoGlobal* Global) : TDBMKlasifikasi(Owner, Global, Stn) {}
};

class TDBMMerk : public TDBMKlasifikasi {
    Q_OBJECT
public:
    TDBMMerk(QObject* Owner, TqoGlobal* Global) : TDBMKlasifikasi(Owner, Global, Merk) {}
};

// Item types are kept but picked nowhere: no look-up by code and no picker.
class TDBMJenisBrg : public TDBMKlasifikasi {
    Q_OBJECT
public:
    TDBMJenisBrg(QObject* Owner, TqoGlobal* Global) : TDBMKlasifikasi(Owner, Global, JenisBrg) {}

private:
    using TDBMKlasifikasi::Browse;
    using TDBMKlasifikasi::GetByKode;
};
