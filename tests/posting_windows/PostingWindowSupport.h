#pragma once
// What the posting window tests share: a small chart with the fifteen setting accounts, the
// journals of a month, the two windows opened as a user does, and the ledger per account.
#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QDateTime>
#include <QMap>
#include <QProgressBar>
#include <QStringList>
#include <memory>

#include "forms/qoExtEdits.h"
#include "foundation/qoCurrency.h"
#include "foundation/qoSYMUser.h"
#include "posting/qoGLBatalPostingForm.h"
#include "posting/qoGLPostingForm.h"
#include "tests/posting/PostingTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"

namespace ombrit::test {

enum PostingPrk { Kas = 1, Bank, Piutang, Hutang, Modal, LabaDitahan, LabaBerjalan, Penjualan, Biaya, Selisih, Lama };

// The account types of the chart below (1 asset ... 5 expense).
inline int tipeOf(int IdMPrk)
{
    static const QMap<int, int> tipe{{Kas, 1},         {Bank, 1},      {Piutang, 1}, {Hutang, 2},
                                     {Modal, 3},       {LabaDitahan, 3}, {LabaBerjalan, 3},
                                     {Penjualan, 4},   {Biaya, 5},     {Selisih, 5}, {Lama, 1}};
    return tipe.value(IdMPrk);
}

// A fresh company: the chart (Lama inactive), opening balances Kas 1.000.000 = Modal, the
// default currency, the fifteen posting accounts, no period, no document.
inline void seedCompany()
{
    for (const char* table :
         {"qoGLLJurnalHrn", "qoGLMPrk", "qoGLMJenisPrk", "qoGLTSAPrk", "qoGLMFixedAsset", "qoGLTJurnal",
          "qoGLTJurnalD", "qoSYSettingInfo", "qoGLMCurrency", "qoGLPosting", "qoSYLogTrans"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    exec("UPDATE qoSYLock SET Pemegang = '', Catatan = '', Sejak = NULL, BerlakuSampai = NULL");
    seedChart({{Kas, 1, "1-100", "Kas", "1000000"},
               {Bank, 1, "1-200", "Bank", "0"},
               {Piutang, 1, "1-300", "PPN Masukan", "0"},
               {Hutang, 2, "2-100", "PPN Keluaran", "0"},
               {Modal, 3, "3-100", "Modal", "1000000"},
               {LabaDitahan, 3, "3-200", "Laba Ditahan", "0"},
               {LabaBerjalan, 3, "3-300", "Laba Bulan Berjalan", "0"},
               {Penjualan, 4, "4-100", "Penjualan", "0"},
               {Biaya, 5, "5-100", "Biaya", "0"},
               {Selisih, 5, "5-900", "Selisih", "0"},
               {Lama, 1, "1-900", "Kas Lama", "0"}},
              "2023-12-20 10:00:00", "awal");
    exec(QStringLiteral("UPDATE qoGLMPrk SET Aktif = 0 WHERE IdMPrk = %1").arg(Lama));
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
         "VALUES (1, 'IDR', 'Rupiah', 1, 1)");
    const QList<QPair<const char*, int>> settings{
        {"IdMPrkModal", Modal},          {"IdMPrkLabaDitahan", LabaDitahan},
        {"IdMPrkLabaBulanBerjalan", LabaBerjalan}, {"IdMPrkSelisihKurs", Selisih},
        {"IdMPrkPembulatan", Selisih},   {"IdMPrkPenjualan", Penjualan},
        {"IdMPrkReturPenjualan", Penjualan}, {"IdMPrkDiskonPenjualan", Penjualan},
        {"IdMPrkHPPPenjualan", Biaya},   {"IdMPrkPendapatanLain", Penjualan},
        {"IdMPrkKoreksiPersediaan", Biaya}, {"IdMPrkKoreksiPiutang", Biaya},
        {"IdMPrkKoreksiHutang", Biaya},  {"IdMPrkPPNPenjualan", Hutang},
        {"IdMPrkPPNPembelian", Piutang}};
    for (const auto& [item, id] : settings)
        exec(QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', %2)")
                 .arg(QLatin1String(item))
                 .arg(id));
}

// One journal line of the fixture documents.
struct TFixtureLine {
    int debit, credit;
    Currency jml;
};

// A journal with its lines inserted as a saved one stands; Void and Hapus as given.
inline void insertJournal(int Id, const QDateTime& Tgl, const QList<TFixtureLine>& Lines, bool Void = false,
                          bool Hapus = false)
{
    exec(QStringLiteral("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate, IdMCurrency, "
                        "Kurs, Void, Hapus) VALUES (%1, 'JM-%1', '%2', '%2', 1, 1, %3, %4)")
             .arg(Id)
             .arg(Tgl.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
             .arg(int(Void))
             .arg(int(Hapus)));
    int n = 0;
    for (const TFixtureLine& l : Lines)
        exec(QStringLiteral("INSERT INTO qoGLTJurnalD (IdTJurnalD, IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, "
                            "Keterangan) VALUES (%1, %2, %3, %4, %5, %4, 'baris')")
                 .arg(Id * 100 + ++n)
                 .arg(Id)
                 .arg(l.debit)
                 .arg(l.jml.toSql())
                 .arg(l.credit));
}

inline TMUser developer()
{
    TMUser u;
    u.IdMUser = TDBMUser::DeveloperId;
    u.KdMUser = QStringLiteral("Developer");
    u.IsDeveloper = true;
    return u;
}

// A clerk whose level holds no right on any menu.
inline TMUser clerkWithoutRights()
{
    TMUser u;
    u.IdMUser = 77;
    u.KdMUser = QStringLiteral("KASIR");
    u.IdMLevel = 77;
    return u;
}

template <class TForm>
std::unique_ptr<TForm> openWindow(TqoGlobal& G, const TMUser& User, int MenuId)
{
    std::unique_ptr<TForm> w(CreateForm<TForm>(nullptr, &G, User, MenuId));
    w->show();
    return w;
}

// A child's posting window of January 2024, without a backup: halfway through the run,
// before its commit, it prints "running" and waits for a line on its input, as on a long
// statement. Waited tells whether the run got there.
inline std::unique_ptr<TFormqoGLPosting> openJanuaryRunThatWaits(TqoGlobal& G, bool& Waited)
{
    auto p = openWindow<TFormqoGLPosting>(G, developer(), 901);
    p->CheckBoxBackup->setChecked(false);
    p->EditBulan->setCurrentIndex(0);
    p->EditTahun->SetValue(2024);
    QObject::connect(p->ProgressBar, &QProgressBar::valueChanged, p.get(), [&Waited](int Value) {
        if (Value != 3 || Waited)
            return;
        Waited = true;
        SayThenWait("running");
    });
    return p;
}

// Prepared or Posting pressed, "Repair Data HPP FIFO ?" answered No; answers left over by a
// refusal before that question are dropped.
inline void runAction(GlobalFixture& F, QAction* Action)
{
    F.dialogs.answers.push_back(TqoDialogService::No);
    Action->trigger();
    F.dialogs.answers.clear();
}

// The ledger's balance of every account up to and including Periode, without zero ones.
inline QMap<int, Currency> ledgerBalances(int Periode)
{
    QMap<int, Currency> out;
    for (const QString& row : rowTexts(QStringLiteral("SELECT IdMPrk, SUM(Jml) FROM qoGLLJurnalHrn WHERE Periode <= %1 "
                                                      "GROUP BY IdMPrk HAVING SUM(Jml) <> 0 ORDER BY IdMPrk")
                                           .arg(Periode))) {
        const QStringList cells = row.split(u'|');
        out.insert(cells.value(0).toInt(), Currency::fromString(cells.value(1)));
    }
    return out;
}

// "Periode|Prepared|Posted" of every period row, in order.
inline QStringList periodRows()
{
    return rowTexts("SELECT Periode, DATE(Tgl), Prepared, Posted FROM qoGLPosting ORDER BY Periode");
}

}  // namespace ombrit::test
