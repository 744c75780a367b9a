// The cash/bank receipt list's first page on 100,000 generated documents (half receipts, half
// payments, about three lines each, one in twenty without lines), three ways, interleaved:
//   window   the list window's own load (statement, grid, found label);
//   statement  the window's statement alone, bare;
//   hand     the statement a MariaDB developer would write for the same rows: the page of
//            headers first, then the lines of those rows only, grouped;
//   all      the statement that groups every document's lines first (documents without
//            lines kept) and pages the result, bare: the shape the list avoids.
// Needs the private server of scripts/db (OMBRIT_DB_* in the environment); the documents are
// generated once into ombrit_bench_cashbank and reused.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "bench/BenchSupport.h"
#include "cashbank/qoKBTTransferForm.h"
#include "forms/qoListParts.h"
#include "foundation/qoGlobal.h"
#include "platform/data/qoDataGridModel.h"

namespace {

constexpr int Version = 1;
const QString kDatabase = QStringLiteral("ombrit_bench_cashbank");
const QString kMarker = QStringLiteral("BenchCashBankData");

QStringList steps()
{
    // A day of 2022 .. 2024 by the document's number; header kind K, B, G in turn.
    const QString day = QStringLiteral("DATE_ADD('2022-01-01', INTERVAL (seq * 1094 DIV 100000) DAY)");
    return {
        QStringLiteral("INSERT INTO qoGLMCurrency (KdMCurrency, NmMCurrency, IsDefault) VALUES ('IDR', 'Rupiah', 1)"),
        QStringLiteral("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) SELECT CONCAT('SL', seq), "
                       "CONCAT('Sales ', seq), 1 FROM seq_1_to_200"),
        QStringLiteral("INSERT INTO qoKBMKas (KdMKas, NmMKas, Aktif) SELECT CONCAT('KAS-', seq), CONCAT('Kas ', seq), 1 "
                       "FROM seq_1_to_20"),
        QStringLiteral("INSERT INTO qoKBMBank (KdMBank, NmMBank) SELECT CONCAT('BK', seq), CONCAT('Bank ', seq) "
                       "FROM seq_1_to_10"),
        QStringLiteral("INSERT INTO qoKBMRek (KdMRek, NmMRek, IdMBank, Aktif) SELECT CONCAT('REK-', seq), "
                       "CONCAT('Rekening ', seq), 1 + seq MOD 10, 1 FROM seq_1_to_50"),
        QStringLiteral("INSERT INTO qoKBMGiroM (KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal) SELECT "
                       "CONCAT('GM-', seq), CONCAT('Giro masuk ', seq), 1 + seq MOD 10, 1, 1000000 FROM seq_1_to_20000"),
        QStringLiteral("INSERT INTO qoKBMGiroK (KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal) SELECT "
                       "CONCAT('GK-', seq), CONCAT('Giro keluar ', seq), 1 + seq MOD 50, 1, 1000000 FROM seq_1_to_20000"),
        QStringLiteral("INSERT INTO qoGLMPrk (IdMPrk, Periode, KdMPrk, NmMPrk, Aktif) SELECT seq, 0, "
                       "CONCAT('P', LPAD(seq, 4, '0')), CONCAT('Akun ', seq), 1 FROM seq_1_to_500"),
        QStringLiteral("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, "
                       "Total, IdMCurrency, Kurs, IdMSales, Void, Keterangan) SELECT seq, CONCAT(ELT(1 + seq MOD 3, "
                       "'K', 'B', 'G'), IF(seq MOD 2 = 0, 'M', 'K'), '/', DATE_FORMAT(%1, '%y/%m/'), LPAD(seq, 6, '0')), "
                       "%1, seq MOD 2 = 0, ELT(1 + seq MOD 3, 'K', 'B', 'G'), ELT(1 + seq MOD 3, 1 + seq MOD 20, "
                       "1 + seq MOD 50, 1 + seq MOD 20000), 3000, 1, 1, IF(seq MOD 2 = 0, 0, 1 + seq MOD 200), "
                       "seq MOD 97 = 0, CONCAT('Transaksi ', seq) FROM seq_1_to_100000")
            .arg(day),
        // Three lines a document, none for one in twenty: cash, a giro of the other side, an account.
        QStringLiteral("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
                       "SELECT t.seq, ELT(l.seq, 'K', 'G', 'P'), ELT(l.seq, 1 + t.seq MOD 20, 1 + t.seq MOD 20000, "
                       "1 + t.seq MOD 500), 1000, 1, 1, CONCAT('Baris ', l.seq) FROM seq_1_to_100000 t JOIN seq_1_to_3 l "
                       "WHERE t.seq MOD 20 <> 0 ORDER BY t.seq, l.seq"),
        QStringLiteral("ANALYZE TABLE qoKBTTransfer, qoKBTTransferD"),
        QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', %2)").arg(kMarker).arg(Version),
    };
}

bool finished(QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT Value FROM %1.qoSYSettingInfo WHERE Item = '%2'").arg(kDatabase, kMarker)) &&
           q.next() && q.value(0).toInt() == Version;
}

struct Data {
    QString error;
    std::unique_ptr<TqoGlobal> global;
    TMUser developer;
    std::unique_ptr<TFormqoKBTTransfer> list;
};

Data& data()
{
    static std::unique_ptr<Data> made;
    if (made)
        return *made;
    bench::atExit([] { made.reset(); });
    made = std::make_unique<Data>();
    Data& d = *made;
    if (!bench::haveServer()) {
        d.error = QStringLiteral("no database server: start one with scripts/db start DIR and load DIR/env");
        return d;
    }
    {
        QSqlDatabase db = bench::rawConnection(QStringLiteral("bench_cashbank_setup"));
        if (!db.open()) {
            d.error = QStringLiteral("cannot connect");
            return d;
        }
        if (!finished(db)) {
            std::fprintf(stderr, "generating 100,000 cash/bank documents into %s ...\n", qPrintable(kDatabase));
            if (!bench::createDatabase(db, kDatabase, d.error))
                return d;
            for (const QString& s : steps())
                if (!bench::exec(db, s, d.error))
                    return d;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_cashbank_setup"));
    d.global = bench::connect(kDatabase, d.error);
    if (!d.global)
        return d;
    d.developer.IdMUser = TDBMUser::DeveloperId;
    d.developer.KdMUser = QStringLiteral("dev");
    d.developer.IsDeveloper = true;
    d.list.reset(CreateForm<TFormqoKBTTransfer>(nullptr, d.global.get(), d.developer, 811, 1));
    d.list->show();
    return d;
}

// The line means' code or name of a receipt's line, of every kind a line may name (the
// lines name outgoing giros and the suppliers' down payments).
QString lineMeans(bool Kode)
{
    return Kode ? QStringLiteral("CASE d.JenisMRef WHEN 'K' THEN k.KdMKas WHEN 'B' THEN r.KdMRek WHEN 'G' THEN g.KdMGiroK "
                                 "WHEN 'S' THEN sa.BuktiTSASup WHEN 'D' THEN dp.BuktiTDPSup WHEN 'P' THEN a.KdMPrk END")
                : QStringLiteral("CASE d.JenisMRef WHEN 'K' THEN k.NmMKas WHEN 'B' THEN r.NmMRek WHEN 'G' THEN g.KdMGiroK "
                                 "WHEN 'S' THEN sa.BuktiTSASup WHEN 'D' THEN dp.BuktiTDPSup WHEN 'P' THEN a.NmMPrk END");
}

const QString kLineJoins = QStringLiteral(
    "LEFT JOIN qoKBMKas k ON (d.JenisMRef = 'K' AND k.IdMKas = d.IdMRef) "
    "LEFT JOIN qoKBMRek r ON (d.JenisMRef = 'B' AND r.IdMRek = d.IdMRef) "
    "LEFT JOIN qoKBMGiroK g ON (d.JenisMRef = 'G' AND g.IdMGiroK = d.IdMRef) "
    "LEFT JOIN qoAPTSASup sa ON (d.JenisMRef = 'S' AND sa.IdTSASup = d.IdMRef) "
    "LEFT JOIN qoAPTDPSup dp ON (d.JenisMRef = 'D' AND dp.IdTDPSup = d.IdMRef) "
    "LEFT JOIN qoGLMPrk a ON (d.JenisMRef = 'P' AND a.IdMPrk = d.IdMRef AND a.Periode = 0) ");

// The receipts' headers with the salesman and his manager, their means' code, name and
// note, and the currency: the list's header columns.
const QString kHeaders = QStringLiteral(
    "SELECT t.IdTTransfer, t.BuktiTTransfer, t.TglTTransfer, t.Total, t.CountEdit, t.CountPrint, t.Void, t.Hapus, "
    "t.Keterangan KeteranganNota, Coalesce(s.KdMSales, '') KdMSales, Coalesce(s.NmMSales, '') NmMSales, "
    "Coalesce(sm.KdMSales, '') KdMSalesManager, Coalesce(sm.NmMSales, '') NmMSalesManager, "
    "Coalesce(CASE t.JenisMRef WHEN 'K' THEN mk.KdMKas WHEN 'B' THEN mr.KdMRek WHEN 'G' THEN mg.KdMGiroM ELSE '' END, '') "
    "KdMRef, Coalesce(CASE t.JenisMRef WHEN 'K' THEN mk.NmMKas WHEN 'B' THEN mr.NmMRek WHEN 'G' THEN mg.NmMGiroM "
    "ELSE '' END, '') NmMRef, Coalesce(CASE t.JenisMRef WHEN 'K' THEN mk.NmMKas WHEN 'B' THEN CONCAT(Coalesce(br.NmMBank, "
    "''), ' a.n ', mr.NmMRek) WHEN 'G' THEN CONCAT('Giro Bank ', Coalesce(bg.KdMBank, '')) ELSE '' END, '') "
    "KeteranganMRef, c.KdMCurrency, c.NmMCurrency FROM qoKBTTransfer t "
    "LEFT JOIN qoARMSales s ON (s.IdMSales = t.IdMSales) LEFT JOIN qoARMSales sm ON (sm.IdMSales = s.IdMSalesManager) "
    "LEFT JOIN qoKBMKas mk ON (t.JenisMRef = 'K' AND mk.IdMKas = t.IdMRef) "
    "LEFT JOIN qoKBMRek mr ON (t.JenisMRef = 'B' AND mr.IdMRek = t.IdMRef) "
    "LEFT JOIN qoKBMBank br ON (br.IdMBank = mr.IdMBank) "
    "LEFT JOIN qoKBMGiroM mg ON (t.JenisMRef = 'G' AND mg.IdMGiroM = t.IdMRef) "
    "LEFT JOIN qoKBMBank bg ON (bg.IdMBank = mg.IdMBank) "
    "LEFT JOIN qoGLMCurrency c ON (c.IdMCurrency = t.IdMCurrency) WHERE t.Hapus = 0 AND t.MK = 1 ");

// The page of headers first, then only their lines.
QString hand(const QString& Where, const QString& Order, int Rows)
{
    return QStringLiteral("SELECT p.*, SUBSTRING(GROUP_CONCAT(%1 ORDER BY d.IdTTransferD), 1, 200) KdMRefD, "
                          "SUBSTRING(GROUP_CONCAT(%2 ORDER BY d.IdTTransferD), 1, 200) NmMRefD FROM (")
               .arg(lineMeans(true), lineMeans(false)) +
           kHeaders + Where + QStringLiteral(" ORDER BY t.") + Order + QStringLiteral(" LIMIT ") + QString::number(Rows) +
           QStringLiteral(") p LEFT JOIN qoKBTTransferD d ON (d.IdTTransfer = p.IdTTransfer) ") + kLineJoins +
           QStringLiteral("GROUP BY p.IdTTransfer ORDER BY p.") + Order;
}

// Every document's lines grouped first, the page taken from the result.
QString all(const QString& Where, const QString& Order, int Rows)
{
    return QStringLiteral("SELECT * FROM (SELECT p.*, SUBSTRING(GROUP_CONCAT(%1 ORDER BY d.IdTTransferD), 1, 200) KdMRefD, "
                          "SUBSTRING(GROUP_CONCAT(%2 ORDER BY d.IdTTransferD), 1, 200) NmMRefD FROM (")
               .arg(lineMeans(true), lineMeans(false)) +
           kHeaders + QStringLiteral(") p LEFT JOIN qoKBTTransferD d ON (d.IdTTransfer = p.IdTTransfer) ") + kLineJoins +
           QStringLiteral("GROUP BY p.IdTTransfer) x ") + Where +
           QStringLiteral(" ORDER BY ") + Order + QStringLiteral(" LIMIT ") + QString::number(Rows);
}

struct Case {
    const char* filterColumn;  // a caption of the list; empty: none
    const char* filterOp;
    const char* filterText;
    const char* order;         // a caption of the list
    const char* handWhere;     // the same filter on the receipts' headers (t.)
    const char* handOrder;     // the same order
    const char* allWhere;      // the same filter on the grouped rows
};

void runFirstPage(benchmark::State& state, const Case& c)
{
    Data& d = data();
    if (!d.global)
        return state.SkipWithError(d.error.toStdString().c_str());
    const int rows = int(state.range(0));
    TFormqoKBTTransfer* w = d.list.get();
    {
        TqoFilterRow* row = w->FilterRow1;
        const QSignalBlocker a(row->ComboBoxField), b(row->ComboBoxOperator), e(row->EditTextKey),
            o(w->ComboBoxOrderField), m(w->EditMaxRecords);
        row->ComboBoxField->setCurrentIndex(row->ComboBoxField->findText(QLatin1String(c.filterColumn)));
        row->BuildEditor();
        row->ComboBoxOperator->setCurrentText(QLatin1String(c.filterOp));
        row->EditTextKey->setText(QLatin1String(c.filterText));
        w->ComboBoxOrderField->setCurrentIndex(w->ComboBoxOrderField->findText(QLatin1String(c.order)));
        w->EditMaxRecords->setText(QString::number(rows));
    }
    TqoDBMySQL* connection = d.global->Connection;
    const QString handText = hand(QLatin1String(c.handWhere), QLatin1String(c.handOrder), rows);
    const QString allText = all(QLatin1String(c.allWhere), QLatin1String(c.handOrder), rows);
    if (!bench::sameResult(state, connection, {w->FilterSQL(true), handText}))
        return;
    bench::compare(state,
                   {{"window",
                     [w] {
                         w->LoadWithFilters();
                         return qint64(w->DataSource->rowCount());
                     }},
                    {"statement", [w, connection] { return bench::readBare(connection, w->FilterSQL(true)); }},
                    {"hand", [connection, handText] { return bench::readBare(connection, handText); }},
                    {"all", [connection, allText] { return bench::readBare(connection, allText); }}},
                   "window", {{"window", "hand"}, {"statement", "hand"}, {"all", "window"}});
}

// The list as it opens: every receipt by number.
void BM_ReceiptListFirstPage(benchmark::State& state)
{
    runFirstPage(state, {"Keterangan", "Mengandung", "", "No. Bukti", "", "BuktiTTransfer", ""});
}

// A remark searched for, by date.
void BM_ReceiptListFiltered(benchmark::State& state)
{
    runFirstPage(state, {"Keterangan", "Mengandung", "Transaksi 77", "Tanggal",
                         "AND t.Keterangan LIKE '%Transaksi 77%'", "TglTTransfer",
                         "WHERE KeteranganNota LIKE '%Transaksi 77%'"});
}

}  // namespace

BENCHMARK(BM_ReceiptListFirstPage)->Arg(50)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptListFiltered)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
