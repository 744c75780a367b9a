#pragma once
#include <QList>
#include <QString>

#include "foundation/query/qoTable.h"

// The terms of payment of a business partner (customer, supplier) in words, as the masters'
// lists show them (CaraBayarStr) over the unqualified columns CaraBayar, CaraBayarDPP,
// CaraBayarTempo: 0 "Tunai"; 1 "DP 50%" [" Pelunasan 30 hari"] [" " CaraBayarKeterangan,
// WithNote]; 2 Credit + " 30 hari" ("Piutang 30 hari", "Hutang 30 hari"); else empty.
QString PartyCaraBayarStrSql(const QString& Credit, bool WithNote);

// The list SELECT of a partner master's live rows (Table "qoARMCust", Alias "MCust"), with
// ActiveOnly the active ones. Joined adds CaraBayarStr, the default currency's
// KdMCurrencyDefault and NmMCurrencyDefault and the two accounts of the live chart,
// KdMPrk<Prk>, NmMPrk<Prk> (column IdMPrk<Prk>) and KdMPrkDP, NmMPrkDP; '' where a row is
// missing. No ORDER BY.
QString PartyListSql(const QString& Table, const QString& Alias, const QString& Prk, const QString& Credit,
                     bool WithNote, bool ActiveOnly, bool Joined);

// A document or master that names a partner: its table, the column whose value the in-use
// message quotes, and what the message calls it ("transaksi surat jalan").
struct TqoPartyUsage {
    const char* Table;
    const char* Number;
    const char* What;
};

// The in-use rules of a partner master (Party "Customer", its key IdField): its opening
// balances in Opening first ("<Party> x sudah mempunyai saldo awal <OpeningWhat>."), then
// each usage ("<Party> x sudah pernah digunakan pada <What> <number>."); deleted rows do not
// count, void ones do.
QList<TqoInUse> PartyInUse(const QString& Party, const QString& IdField, const QString& Opening,
                           const QString& OpeningWhat, const QList<TqoPartyUsage>& Usages);
