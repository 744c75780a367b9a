#pragma once
// A trading company's months for the posting tests: an importer invoicing in USD at a rate
// that rises each month, a local supplier, a customer, stock of machines and cloth, a cash and
// a bank account, with the opening figures on the day before the first month.
#include <QDate>
#include <QString>

namespace ombrit::test::trading {

enum Prk {
    Kas = 1, BCA, Persediaan, DPSup1, DPSup2, Piutang1, DPCust1, PPNMasukan, Hutang1, Hutang2,
    PPNKeluaran, Modal, LabaDitahan, LabaBerjalan, Penjualan, ReturPenjualan, Diskon,
    PendapatanLain, SelisihKurs, HPP, KoreksiPiutang, KoreksiHutang, BiayaKirim, Pembulatan,
    KoreksiPersediaan, PersediaanKain
};

// Month M of trading (1 the first) starts on this day.
QDate monthStart(int M);
// The importer's rate in month M.
int rate(int M);
// Day D of month M as yyyy-MM-dd.
QString day(int M, int D);
// Ids of a month's documents: 10 x month + a number; their lines 10 x the document's id + a
// number.
int id(int M, int N);

// Every table the fixture fills, and the figures the posting run keeps; cleared before and
// after each test, so that the other posting tests of this binary find none of them.
void clear();
// The chart with its opening balances, the settings, currencies, masters and opening figures;
// trading starts in FirstMonth.
void seed(const QDate& FirstMonth = QDate(2024, 1, 1));
// One month of trading. The importer (USD, the month's rate): 10 machines and the freight; a
// down payment of 50 USD by transfer; last month's purchase paid with last month's down
// payment and a transfer (in the first month the opening payable, with the opening advance);
// a correction of 2 USD on last month's purchase. The local supplier (IDR): 5 rolls of cloth
// with VAT, one returned, the rest paid in cash. The customer: 8 machines and 3 rolls with
// VAT, one roll returned, a cash down payment, the rest received by transfer and the down
// payment.
void month(int M);
// A statement of month M with its tokens filled: {A}, {B} the ids of the month's first and
// second document of a kind, {A1}, {A2}, {B1}, {B2} their lines; {PA}, {PB} last month's;
// {M} the month's number; {R} its rate, {PR} last month's; {U} the stamp of its first day;
// {d:NN} day NN of the month and {d:LL} its last day, quoted.
QString fill(int M, QString Statement);

}  // namespace ombrit::test::trading
