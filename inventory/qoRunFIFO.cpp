#include "inventory/qoRunFIFO.h"

#include <QLabel>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

#include "forms/qoItemCalc.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoLease.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "inventory/qoINMBrg.h"

namespace {

const QString kLayers = QStringLiteral("qoINLFIFO");
const QString kLayerColumns = QStringLiteral("IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, Qty, HPP");

// The pieces table of a consuming line's code and its two key columns; empty for a code
// that consumes nothing.
struct TPieceTable {
    QString Table;
    QString Keys;
};

TPieceTable pieceTable(const QString& JenisTrans)
{
    if (JenisTrans == QLatin1String("RJL"))
        return {QStringLiteral("qoARTJualDF"), QStringLiteral("IdTJual, IdTJualD")};
    if (JenisTrans == QLatin1String("PRB"))
        return {QStringLiteral("qoAPTRBeliDF"), QStringLiteral("IdTRBeli, IdTRBeliD")};
    if (JenisTrans == QLatin1String("IPY"))
        return {QStringLiteral("qoINTPenyesuaianDF"), QStringLiteral("IdTPenyesuaian, IdTPenyesuaianD")};
    return {};
}

}  // namespace

TRunFIFO::TRunFIFO(QObject* Owner, TqoGlobal* Global, QProgressBar* ProgressBar,
                   QLabel* ProgressLabel)
    : TqoQuery(Owner, Global->Connection),
      Global(Global),
      ProgressBar(ProgressBar),
      ProgressLabel(ProgressLabel),
      Brg(new TDBMBrg(this, Global, 1)),
      Update(new TqoQuery(this, Global->Connection)),
      Layers(new TqoQuery(this, Global->Connection))
{
}

QString TRunFIFO::LayerCondition(int IdMBrg, const TLayer& Layer)
{
    return QStringLiteral("IdMBrg = ") + SqlInt(IdMBrg) + QStringLiteral("\nAND IdTrans = ") + SqlInt(Layer.IdTrans) +
           QStringLiteral("\nAND IdTransD = ") + SqlInt(Layer.IdTransD) + QStringLiteral("\nAND JenisTrans = ") +
           SqlStr(Layer.JenisTrans) + QStringLiteral("\nAND HPP = ") + SqlCurr(Layer.HPP);
}

QString TRunFIFO::LayerValues(int IdMBrg, const TLayer& Layer, int Qty)
{
    return QStringList{SqlInt(IdMBrg),           SqlInt(Layer.IdTrans), SqlInt(Layer.IdTransD),
                       SqlStr(Layer.JenisTrans), SqlDateTime(Layer.TglTrans), SqlInt(Qty),
                       SqlCurr(Layer.HPP)}
        .join(QStringLiteral(" ,"));
}

bool TRunFIFO::AddFIFOLayer(int IdMBrg, int IdTrans, int IdTransD, const QString& JenisTrans,
                            const QDateTime& TglTrans, int Qty, Currency HPP)
{
    const TLayer layer{IdTrans, IdTransD, JenisTrans, TglTrans, HPP};
    const QString condition = LayerCondition(IdMBrg, layer);
    // Not RecordExists: a failed test must not read as "no layer" and add a second one.
    if (!Update->OpenSQL(QStringLiteral("SELECT * FROM ") + kLayers + QStringLiteral(" WHERE ") + condition))
        return false;
    const bool exists = !Update->Eof();
    Update->Close();
    if (exists)
        return Update->UpdateSet(kLayers, QStringLiteral("Qty = Qty + (") + SqlInt(Qty) + u')', condition);
    return Update->InsertInto(kLayers, kLayerColumns, LayerValues(IdMBrg, layer, Qty));
}

bool TRunFIFO::Consumes(const QString& JenisTrans)
{
    if (!pieceTable(JenisTrans).Table.isEmpty())
        return true;
    HandleQueryError(QStringLiteral("Transaksi %1 tidak mengambil stock FIFO.").arg(JenisTrans));
    return false;
}

void TRunFIFO::TTaken::Result(Currency& HPP, Currency& HPPTotal) const
{
    HPP = Qty != 0 ? Total / qint64(Qty) : Currency();
    HPPTotal = Qty != 0 ? Total : Currency();
}

bool TRunFIFO::InsertPiece(int IdMBrg, const TLayer& Line, const TLayer& Layer, int Qty)
{
    const TPieceTable pieces = pieceTable(Line.JenisTrans);
    return Update->InsertInto(pieces.Table, pieces.Keys + QStringLiteral(", ") + kLayerColumns,
                              SqlInt(Line.IdTrans) + QStringLiteral(" ,") + SqlInt(Line.IdTransD) +
                                  QStringLiteral(" ,") + LayerValues(IdMBrg, Layer, Qty));
}

bool TRunFIFO::Walk(const QString& Text, int IdMBrg, const TLayer& Line, int Qty, TTaken& Taken,
                    TLayer& Last)
{
    if (!Layers->OpenSQL(Text))
        return false;
    qint64 sumAll = 0;
    for (; !Layers->Eof(); Layers->Next())
        sumAll += Layers->FieldByName(QStringLiteral("Qty")).AsInteger();
    Layers->First();
    int rest = Qty;
    // When the layers hold no more than Qty every one is visited, so that a shortage layer
    // met after the rest was taken is covered too.
    for (; !Layers->Eof() && (rest > 0 || sumAll - Qty <= 0); Layers->Next()) {
        const TLayer layer{Layers->FieldByName(QStringLiteral("IdTrans")).AsInteger(),
                           Layers->FieldByName(QStringLiteral("IdTransD")).AsInteger(),
                           Layers->FieldByName(QStringLiteral("JenisTrans")).AsString(),
                           Layers->FieldByName(QStringLiteral("TglTrans")).AsDateTime(),
                           Layers->FieldByName(QStringLiteral("HPP")).AsCurrency()};
        const int layerQty = Layers->FieldByName(QStringLiteral("Qty")).AsInteger();
        // A shortage layer gives a negative piece: the line takes that much more later.
        const int piece = layerQty <= rest ? layerQty : rest;
        const QString condition = LayerCondition(IdMBrg, layer);
        if (!InsertPiece(IdMBrg, Line, layer, piece) ||
            !(layerQty - piece > 0
                  ? Update->UpdateSet(kLayers, QStringLiteral("Qty = Qty + (") + SqlInt(-piece) + u')', condition)
                  : Update->DeleteFrom(kLayers, condition))) {
            Layers->Close();
            return false;
        }
        Taken.Qty += piece;
        Taken.Total += layer.HPP * qint64(piece);
        rest = Qty - Taken.Qty;
        if (rest > 0)
            Last = layer;
    }
    Layers->Close();
    return true;
}

bool TRunFIFO::ConsumeFIFO(int IdMBrg, int IdTrans, int IdTransD, const QString& JenisTrans,
                           const QDateTime& TglTrans, int Qty, Currency& HPP, Currency& HPPTotal)
{
    if (!Consumes(JenisTrans))
        return false;
    const TLayer line{IdTrans, IdTransD, JenisTrans, TglTrans, Currency()};
    TTaken taken;
    if (Qty > 0) {
        // Without layers a shortage carries the line's own identity at cost 0.
        TLayer last = line;
        if (!Walk(QStringLiteral("SELECT * FROM qoINLFIFO WHERE IdMBrg = ") + SqlInt(IdMBrg) +
                      QStringLiteral(" ORDER BY TglTrans, IdLFIFO"),
                  IdMBrg, line, Qty, taken, last))
            return false;
        const int rest = Qty - taken.Qty;
        if (rest > 0) {
            if (!InsertPiece(IdMBrg, line, last, rest) ||
                !Update->InsertInto(kLayers, kLayerColumns, LayerValues(IdMBrg, last, -rest)))
                return false;
            taken.Qty += rest;
            taken.Total += last.HPP * qint64(rest);
        }
    }
    taken.Result(HPP, HPPTotal);
    return true;
}

bool TRunFIFO::ConsumeFIFOFromPurchase(int IdMBrg, int IdTBeli, int IdTrans, int IdTransD,
                                       const QString& JenisTrans, const QDateTime& TglTrans, int Qty,
                                       Currency& HPP, Currency& HPPTotal)
{
    if (!Consumes(JenisTrans))
        return false;
    const TLayer line{IdTrans, IdTransD, JenisTrans, TglTrans, Currency()};
    TTaken taken;
    if (Qty > 0) {
        TLayer unused;
        if (!Walk(QStringLiteral("SELECT * FROM qoINLFIFO  WHERE IdMBrg = ") + SqlInt(IdMBrg) +
                      QStringLiteral("   AND JenisTrans = 'PBL' AND IdTrans = ") + SqlInt(IdTBeli) +
                      QStringLiteral(" ORDER BY TglTrans, IdLFIFO"),
                  IdMBrg, line, Qty, taken, unused))
            return false;
        const int rest = Qty - taken.Qty;
        if (rest > 0) {
            Currency restHPP, restTotal;
            if (!ConsumeFIFO(IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, rest, restHPP, restTotal))
                return false;
            taken.Qty += rest;
            taken.Total += restTotal;
        }
    }
    taken.Result(HPP, HPPTotal);
    return true;
}

// ---- the run ---------------------------------------------------------------------------------

namespace {

// The item filter of a statement: "AND <Column> IN ( ids )", nothing for every item.
QString itemFilter(const QString& ItemIds, const QString& Column)
{
    return ItemIds.isEmpty() ? QString()
                             : QStringLiteral(" AND ") + Column + QStringLiteral(" IN ( ") + ItemIds +
                                   QStringLiteral(" ) ");
}

const QString kRunLock = QStringLiteral("repair hpp fifo");

// A run of this program; a second start waits for nothing and is refused.
bool runActive = false;

// Rows per bulk statement: well inside the server's packet, few round trips.
constexpr int kBulkRows = 2000;

}  // namespace

QString TRunFIFO::GetSQL() const
{
    return Update->SQL();
}

bool TRunFIFO::Exec(const QString& Text)
{
    RunSQL << Text;
    return ExecSQL(Text);
}

void TRunFIFO::Repaint()
{
    // Painted at once, without running the event loop: no click or timer of another window
    // can reach the connection while the run holds it.
    if (ProgressBar)
        ProgressBar->repaint();
    if (ProgressLabel)
        ProgressLabel->repaint();
}

void TRunFIFO::Progress(const QString& Text, bool Advance)
{
    if (ProgressBar && Advance)
        ProgressBar->setValue(ProgressBar->value() + 1);
    if (ProgressLabel)
        ProgressLabel->setText(Text);
    Repaint();
}

bool TRunFIFO::Run(const QString& ItemIds, bool UpdateHPPPenyesuaian, bool UpdateHPPPembelian,
                   const QDate& StartDate)
{
    if (runActive) {
        Global->ShowWarning(QStringLiteral("Repair HPP FIFO sedang berjalan."));
        return false;
    }
    // Ids only, each written as a number: the list never carries SQL of its own.
    QStringList ids;
    for (const QString& part : ItemIds.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok || id <= 0) {
            Global->ShowError(QStringLiteral("Daftar barang Repair HPP FIFO tidak valid: %1").arg(part.trimmed()));
            return false;
        }
        ids << SqlInt(id);
    }
    if (!StartDate.isValid()) {
        Global->ShowError(QStringLiteral("Tanggal mulai Repair HPP FIFO tidak valid."));
        return false;
    }
    runActive = true;
    RunSQL.clear();
    if (ProgressBar) {
        ProgressBar->setMaximum(7 + int(UpdateHPPPenyesuaian) + int(UpdateHPPPembelian));
        ProgressBar->setValue(0);
    }
    if (ProgressLabel) {
        SavedLabelText = ProgressLabel->text();
        ProgressLabel->clear();
    }
    Repaint();
    const bool ok = RunSteps(ids.join(QStringLiteral(", ")), UpdateHPPPenyesuaian, UpdateHPPPembelian, StartDate);
    if (ProgressBar)
        ProgressBar->setValue(0);
    if (ProgressLabel)
        ProgressLabel->setText(SavedLabelText);
    Repaint();
    runActive = false;
    return ok;
}

bool TRunFIFO::RunSteps(const QString& ItemIds, bool Penyesuaian, bool Pembelian, const QDate& StartDate)
{
    // A lost connection ends the run, said once: the statements after it would run on a new
    // session, outside the run's transaction.
    const int reconnects = Connection->Reconnects();
    bool lostShown = false;
    // One run at a time, on every workstation and every node of a cluster.
    TqoLease lease(Connection, kRunLock);
    switch (lease.Take()) {
    case TqoLease::Taken:
        break;
    case TqoLease::Held:
        Global->ShowWarning(QStringLiteral("Repair HPP FIFO sedang dijalankan oleh pemakai lain (%1). "
                                           "Silakan coba lagi setelah selesai.")
                                .arg(TqoLease::Who(lease.Holder(), lease.Since())));
        return false;
    case TqoLease::Failed:
        return false;
    }
    bool leaseLost = false;
    const auto lost = [&] {
        if (!lostShown && Connection->Reconnects() != reconnects) {
            Global->ShowError(QStringLiteral("Koneksi ke database terputus, Repair HPP FIFO dihentikan. "
                                             "Jalankan lagi dari tanggal yang sama."));
            lostShown = true;
        }
        if (!lostShown && (leaseLost || !lease.Holding())) {
            Global->ShowError(QStringLiteral("Kunci Repair HPP FIFO lepas karena tidak dapat diperbarui (mungkin sudah "
                                             "diambil alih oleh pemakai lain), Repair HPP FIFO dihentikan."));
            lostShown = true;
        }
        return lostShown;
    };
    // The costs of a posted month are in the ledger: a run starting inside one would change
    // them under it.
    TDBPosting posting(nullptr, Connection);
    TPosting last;
    if (!posting.GetLastPosted(last) || lost()) {
        lost();
        return false;
    }
    if (last.Posted && StartDate < last.Tgl.date().addMonths(1)) {
        Global->ShowWarning(QStringLiteral("Tanggal mulai Repair HPP FIFO %1 ada di periode yang sudah diposting. "
                                           "Repair HPP FIFO hanya dapat dimulai dari tanggal %2.")
                                .arg(StartDate.toString(QStringLiteral("dd/MM/yyyy")),
                                     last.Tgl.date().addMonths(1).toString(QStringLiteral("dd/MM/yyyy"))));
        return false;
    }
    const auto steps = [&] {
        const bool ok = (!Penyesuaian || UpdateHPPPenyesuaian(ItemIds, StartDate)) && !lost() &&
                        (!Pembelian || UpdateHPPPembelian(ItemIds, StartDate)) && !lost() &&
                        ClearFIFO(ItemIds, StartDate) && !lost() && CreateFIFOLayers(ItemIds, StartDate) &&
                        !lost() && ProcessTransactions(ItemIds, StartDate);
        return !lost() && ok;
    };
    if (StatementWalk)
        return steps() && recordRun();

    // One transaction: the run is whole or not at all.
    TqoTransaction t(Connection);
    if (!t.Started()) {
        lost();
        return false;
    }
    TMemory memory;
    Mem = &memory;
    const bool ok = steps();
    Mem = nullptr;
    if (!ok || !recordRun())
        return false;
    // Committed only while the lease is still this run's.
    const int errors = Connection->Errors();
    if (!lease.HeldIn(Connection)) {
        // A failed statement has told its error already.
        leaseLost = Connection->Errors() == errors;
        lost();
        return false;
    }
    return t.Commit();
}

namespace {
const QString kLastRunItem = QStringLiteral("TglRunFIFO");
}

bool TRunFIFO::recordRun()
{
    const QDate today = ServerNow().date();
    return today.isValid() &&
           Global->SettingInfo->SetValue(kLastRunItem, today.toString(QStringLiteral("yyyyMMdd")).toInt());
}

QDate TRunFIFO::LastRunDay(TqoGlobal* Global)
{
    return QDate::fromString(QString::number(Global->SettingInfo->GetValue(kLastRunItem)), QStringLiteral("yyyyMMdd"));
}

QString TRunFIFO::ValuesNote(const QDate& LastRun)
{
    if (!LastRun.isValid())
        return QStringLiteral("Nilai stock belum dihitung: Repair HPP FIFO belum pernah dijalankan.");
    return QStringLiteral("Nilai menurut Repair HPP FIFO terakhir tanggal %1; transaksi sesudahnya dinilai "
                          "saat Repair HPP FIFO berikutnya.")
        .arg(DateText(LastRun, QStringLiteral("d MMMM yyyy")));
}

bool TRunFIFO::UpdateHPPPenyesuaian(const QString& ItemIds, const QDate& StartDate)
{
    Progress(QStringLiteral("Update HPP Penyesuaian"));
    return Exec(QStringLiteral("UPDATE qoINTPenyesuaianD d INNER JOIN qoINTPenyesuaian m ON "
                               "(m.IdTPenyesuaian = d.IdTPenyesuaian) "
                               "SET d.HPP = d.HrgStn, d.HPPTotal = d.HrgStn * d.Qty "
                               "WHERE m.TglTPenyesuaian >= ") +
                SqlDate(StartDate) + itemFilter(ItemIds, QStringLiteral("d.IdMBrg")));
}

bool TRunFIFO::UpdateHPPPembelian(const QString& ItemIds, const QDate& StartDate)
{
    Progress(QStringLiteral("Update HPP Pembelian"));
    const QString last = QStringLiteral("SELECT Max(TglTBeli) MaxTgl FROM qoAPTBeli WHERE Hapus = 0 AND Void = 0");
    RunSQL << last;
    if (!OpenSQL(last))
        return false;
    const TqoField maxTgl = FieldByName(QStringLiteral("MaxTgl"));
    Close();
    if (maxTgl.IsNull())
        return true;
    const QDate lastDay = maxTgl.AsDate();
    QList<QPair<QDate, QDate>> months;
    for (QDate from = StartDate; from <= lastDay;) {
        const QDate to = QDate(from.year(), from.month(), from.daysInMonth());
        months << qMakePair(from, to);
        from = to.addDays(1);
    }
    const int savedMax = ProgressBar ? ProgressBar->maximum() : 0;
    const int savedValue = ProgressBar ? ProgressBar->value() : 0;
    if (ProgressBar) {
        ProgressBar->setMaximum(std::max<int>(1, months.size()));
        ProgressBar->setValue(0);
    }
    bool ok = true;
    for (int i = 0; ok && i < months.size(); ++i) {
        const QString month = QStringLiteral("Month %1 of %2").arg(i + 1).arg(months.size());
        Progress(month);
        // Every line of a purchase that has one of the items: a line's share of the header
        // discount and of the document's cost depends on all of them. Only the items' lines
        // are written.
        const QString chosen = ItemIds.isEmpty() ? QStringLiteral("1")
                                                 : QStringLiteral("d.IdMBrg IN ( ") + ItemIds + QStringLiteral(" )");
        const QString read =
            QStringLiteral("SELECT m.IdTBeli, m.DiscV, m.Kurs, d.IdTBeliD, d.Qty, d.SubTotal, ") + chosen +
            QStringLiteral(" AS Chosen "
                           "  FROM qoAPTBeli m INNER JOIN qoAPTBeliD d ON (m.IdTBeli = d.IdTBeli) "
                           " WHERE m.TglTBeli >= ") +
            SqlDate(months[i].first) + QStringLiteral("   AND m.TglTBeli < ") + SqlDate(months[i].second.addDays(1)) +
            (ItemIds.isEmpty() ? QString()
                               : QStringLiteral("   AND m.IdTBeli IN (SELECT IdTBeli FROM qoAPTBeliD WHERE IdMBrg IN ( ") +
                                     ItemIds + QStringLiteral(" )) ")) +
            QStringLiteral("  AND m.Hapus = 0 AND m.Void = 0 ORDER BY m.IdTBeli, d.IdTBeliD");
        RunSQL << read;
        if (!OpenSQL(read)) {
            ok = false;
            break;
        }
        struct TLine {
            int IdTBeliD = 0, Qty = 0;
            bool Chosen = false;
            Currency SubTotal;
        };
        std::vector<TCost> costs;
        const auto costDocument = [&costs](const std::vector<TLine>& Lines, Currency DiscV, const QString& Kurs) {
            QList<Currency> subs;
            for (const TLine& l : Lines) subs << l.SubTotal;
            const QList<TLineCost> lineCosts = qoItemCalc::LineCosts(subs, DiscV, Kurs);
            for (size_t n = 0; n < Lines.size(); ++n) {
                if (!Lines[n].Chosen) continue;
                bool noRate = false;
                TCost c;
                c.IdTransD = Lines[n].IdTBeliD;
                c.HPPTotal = lineCosts[int(n)].Total;
                c.HPP = qoItemCalc::TimesRate(lineCosts[int(n)].Net, Kurs, Lines[n].Qty, &noRate);
                if (Lines[n].Qty == 0 || noRate) c.HPP = Currency();
                costs.push_back(c);
            }
        };
        std::vector<TLine> lines;
        int document = 0;
        Currency discV;
        QString kurs;
        const int count = RecordCount();
        for (int j = 1; !Eof(); Next(), ++j) {
            const int id = FieldByName(QStringLiteral("IdTBeli")).AsInteger();
            if (id != document) {
                if (!lines.empty()) costDocument(lines, discV, kurs);
                lines.clear();
                document = id;
                discV = FieldByName(QStringLiteral("DiscV")).AsCurrency();
                kurs = FieldByName(QStringLiteral("Kurs")).AsString();
            }
            lines.push_back({FieldByName(QStringLiteral("IdTBeliD")).AsInteger(),
                             FieldByName(QStringLiteral("Qty")).AsInteger(),
                             FieldByName(QStringLiteral("Chosen")).AsInteger() != 0,
                             FieldByName(QStringLiteral("SubTotal")).AsCurrency()});
            if (j % 256 == 0 || j == count) {
                if (ProgressLabel)
                    ProgressLabel->setText(month + QStringLiteral(" / Record %1 of %2").arg(j).arg(count));
                Repaint();
            }
        }
        if (!lines.empty()) costDocument(lines, discV, kurs);
        Close();
        if (StatementWalk) {
            for (const TCost& c : costs)
                if (!(ok = Update->UpdateSet(QStringLiteral("qoAPTBeliD"),
                                             QStringLiteral("HPP = ") + SqlCurr(c.HPP) + QStringLiteral(", HPPTotal = ") +
                                                 SqlCurr(c.HPPTotal),
                                             QStringLiteral("IdTBeliD = ") + SqlInt(c.IdTransD))))
                    break;
        } else {
            // Written now: the layers and the last costs of the later steps read them.
            Mem->Costs[QStringLiteral("qoAPTBeliD")] = costs;
            ok = MemFlush();
        }
    }
    if (ProgressBar) {
        ProgressBar->setMaximum(savedMax);
        ProgressBar->setValue(savedValue);
    }
    return ok;
}

bool TRunFIFO::ClearFIFO(const QString& ItemIds, const QDate& StartDate)
{
    Progress(QStringLiteral("Hapus Table FIFO"));
    if (!Exec(QStringLiteral("DELETE FROM qoINLFIFO WHERE 1 = 1") + itemFilter(ItemIds, QStringLiteral("IdMBrg"))))
        return false;
    // Of every document dated from the start, whatever its state: a deleted or void one loses
    // its pieces and costs too.
    const auto clear = [&](const char* Text, const char* Header, const char* Key, const char* Tgl,
                           const char* Pieces, const char* Lines, const char* More) {
        Progress(QLatin1String(Text));
        const auto cond = [&](const QString& Alias) {
            return Alias + QStringLiteral("%1 IN (SELECT DISTINCT %1 FROM %2 WHERE %3 >= ")
                               .arg(QLatin1String(Key), QLatin1String(Header), QLatin1String(Tgl)) +
                   SqlDate(StartDate) + QStringLiteral(") ") + itemFilter(ItemIds, Alias + QStringLiteral("IdMBrg"));
        };
        if (!Exec(QStringLiteral("DELETE FROM ") + QLatin1String(Pieces) + QStringLiteral(" WHERE ") + cond(QString())))
            return false;
        // In memory the lines are written once, by the flush: a costed line would be written
        // twice here.
        if (Mem) {
            Mem->Ranges.insert(QLatin1String(Lines), cond(QStringLiteral("t.")) +
                                                         QString(QLatin1String(More)).replace(QStringLiteral(" Qty"),
                                                                                              QStringLiteral(" t.Qty")));
            return true;
        }
        return Exec(QStringLiteral("UPDATE ") + QLatin1String(Lines) + QStringLiteral(" SET HPP = 0, HPPTotal = 0 WHERE ") +
                    cond(QString()) + QLatin1String(More));
    };
    return clear("Hapus Table FIFO Penjualan", "qoARTJual", "IdTJual", "TglTJual", "qoARTJualDF",
                 "qoARTJualD", "") &&
           clear("Hapus Table FIFO Retur Pembelian", "qoAPTRBeli", "IdTRBeli", "TglTRBeli", "qoAPTRBeliDF",
                 "qoAPTRBeliD", "") &&
           clear("Hapus Table FIFO Penyesuaian Keluar Stock", "qoINTPenyesuaian", "IdTPenyesuaian",
                 "TglTPenyesuaian", "qoINTPenyesuaianDF", "qoINTPenyesuaianD", " AND Qty < 0 ");
}

QString TRunFIFO::OpenLayersSql(const QString& ItemIds, const QDate& StartDate, bool& Ok)
{
    QString card;
    Ok = Brg->BuildKartuStockSql(false, -1, QDate(1900, 1, 1), StartDate, card, false);
    if (!Ok)
        return QString();
    const QString start = SqlDateTime(StartDate.startOfDay());
    // Pieces taken before the start by documents still standing: a void or deleted document
    // gave its goods back.
    const auto taken = [&](const char* Pieces, const char* Header, const char* Key, const char* Tgl) {
        return QStringLiteral("  UNION ALL \n  SELECT df.IdMBrg, df.IdTrans, df.IdTransD, df.JenisTrans, df.TglTrans, "
                              "- df.Qty, df.HPP \n    FROM %1 df INNER JOIN %2 m ON (df.%3 = m.%3) \n"
                              "   WHERE (m.%4 < ")
                   .arg(QLatin1String(Pieces), QLatin1String(Header), QLatin1String(Key), QLatin1String(Tgl)) +
               start + QStringLiteral(") AND m.Hapus = 0 AND m.Void = 0 ") +
               itemFilter(ItemIds, QStringLiteral("df.IdMBrg")) + u'\n';
    };
    // Costs as the layers hold them, two decimals: a line and the pieces taken of it meet.
    return QStringLiteral("SELECT IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, sum(Qty) AS Qty, HPP FROM ( \n"
                          "  SELECT IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, Qty, ROUND(HPP, 2) AS HPP \n"
                          "    FROM (") +
           card +
           QStringLiteral(") TableKartuStock \n   WHERE ((JenisTrans IN ('ISA', 'PBL', 'RRJ')) or "
                          "(JenisTrans IN ('IPY') AND (Qty >= 0))) \n     AND (TglTrans < ") +
           start + QStringLiteral(") ") + itemFilter(ItemIds, QStringLiteral("IdMBrg")) + u'\n' +
           taken("qoARTJualDF", "qoARTJual", "IdTJual", "TglTJual") +
           taken("qoAPTRBeliDF", "qoAPTRBeli", "IdTRBeli", "TglTRBeli") +
           taken("qoINTPenyesuaianDF", "qoINTPenyesuaian", "IdTPenyesuaian", "TglTPenyesuaian") +
           QStringLiteral(") TableAll \nGROUP BY IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, HPP \n"
                          "HAVING SUM(Qty) <> 0 \nORDER BY IdMBrg, TglTrans, IdTrans, IdTransD, JenisTrans, HPP");
}

bool TRunFIFO::CreateFIFOLayers(const QString& ItemIds, const QDate& StartDate)
{
    Progress(QStringLiteral("Create Table FIFO"));
    bool ok = false;
    const QString open = OpenLayersSql(ItemIds, StartDate, ok);
    if (!ok)
        return false;
    if (StatementWalk)
        return Exec(QStringLiteral("INSERT INTO qoINLFIFO (") + kLayerColumns + QStringLiteral(") \n") + open);
    RunSQL << open;
    if (!OpenSQL(open))
        return false;
    for (; !Eof(); Next()) {
        TMemLayer l;
        l.Layer = {Field(1).AsInteger(), Field(2).AsInteger(), Field(3).AsString(), Field(4).AsDateTime(),
                   Field(6).AsCurrency()};
        l.Qty = Field(5).AsInteger();
        l.Seq = ++Mem->Seq;
        // In order of item, date and making: appended in place.
        Mem->Layers[Field(0).AsInteger()].push_back(l);
    }
    Close();
    return true;
}

QString TRunFIFO::TransactionListSql(const QString& ItemIds, const QDate& StartDate, bool& Ok)
{
    QString card;
    Ok = Brg->BuildKartuStockSql(false, -1, StartDate, QDate(3000, 1, 1), card, false);
    if (!Ok)
        return QString();
    // Kind by kind, each by date; lines of one moment in the order they were saved.
    return QStringLiteral("SELECT * \n"
                          "     , IF(JenisTrans = 'ISA', 1,\n"
                          "       IF(JenisTrans = 'PBL', 2,\n"
                          "       IF(JenisTrans = 'PRB', 3,\n"
                          "       IF(JenisTrans = 'IPY', IF(Qty >= 0, 4, 8),\n"
                          "       IF(JenisTrans = 'RRJ', IF(Coalesce(IdTransRef, 0) = 0, 5, 7),\n"
                          "       IF(JenisTrans = 'RJL', 6,\n"
                          "       15)))))) as Urut\n  FROM (") +
           card +
           QStringLiteral(") TableKartuStock \n WHERE (JenisTrans <> '')\n   AND Qty <> 0 ") +
           itemFilter(ItemIds, QStringLiteral("IdMBrg")) +
           QStringLiteral("\nORDER BY Urut, TglTrans, TglUpdate, IdTrans, IdTransD ");
}

bool TRunFIFO::MemLoadInvoices(const QString& ItemIds, const QDate& StartDate)
{
    const QString text =
        QStringLiteral("SELECT d.IdTJual, d.IdTJualD, d.IdMBrg, IF(m.TglTJual >= ") + SqlDate(StartDate) +
        QStringLiteral(", 0, d.HPP) AS HPP \n"
                       "  FROM qoARTJualD d INNER JOIN qoARTJual m ON (d.IdTJual = m.IdTJual) \n"
                       " WHERE m.Hapus = 0 AND m.Void = 0 \n"
                       "   AND d.IdTJual IN (SELECT r.IdTJual FROM qoARTRJual r WHERE r.TglTRJual >= ") +
        SqlDate(StartDate) + QStringLiteral(" AND r.IdTJual <> 0) ") + itemFilter(ItemIds, QStringLiteral("d.IdMBrg"));
    RunSQL << text;
    if (!OpenSQL(text))
        return false;
    for (; !Eof(); Next()) {
        const int line = Field(1).AsInteger();
        const TMemory::TInvoiceLine l{Field(0).AsInteger(), Field(2).AsInteger(), Field(3).AsCurrency()};
        Mem->InvoiceLines.insert(line, l);
        Mem->InvoiceLinesOf.insert(qMakePair(l.IdTJual, l.IdMBrg), line);
    }
    Close();
    return true;
}

bool TRunFIFO::MemLastHPP(int IdMBrg, const QDate& AsOf, Currency& HPP)
{
    if (!Mem->LastCostsRead) {
        // Every cost row of the returned items up to the last return, instead of a statement
        // a return. The walk writes none of them before the flush; the stock-out adjustments
        // of the range count as cleared, as the statement walk has them.
        const QString text =
            QStringLiteral("SELECT IdMBrg, TglTrans, HPP FROM (") + Brg->BuildLastHPPSql(-1, Mem->LastCostsAsOf) +
            QStringLiteral(") TableKartuStock \n WHERE IdMBrg IN (SELECT d.IdMBrg FROM qoARTRJualD d INNER JOIN "
                           "qoARTRJual m ON (d.IdTRJual = m.IdTRJual) WHERE m.TglTRJual >= ") +
            MemStart + itemFilter(MemItemIds, QStringLiteral("d.IdMBrg")) +
            QStringLiteral(") \n   AND NOT (Urut = 1 AND Qty < 0 AND TglTrans >= ") + MemStart +
            QStringLiteral(") \nORDER BY IdMBrg, Urut Asc, TglTrans Desc, IdTransD Desc");
        RunSQL << text;
        if (!OpenSQL(text))
            return false;
        for (; !Eof(); Next())
            Mem->LastCosts[Field(0).AsInteger()].push_back({Field(1).AsDateTime(), Field(2).AsCurrency()});
        Close();
        Mem->LastCostsRead = true;
    }
    // The first row of the statement's order dated before the next day.
    HPP = Currency();
    const auto item = Mem->LastCosts.find(IdMBrg);
    if (item == Mem->LastCosts.end())
        return true;
    const QDateTime before = AsOf.addDays(1).startOfDay();
    for (const TMemory::TCostRow& r : item->second)
        if (r.Tgl < before) {
            HPP = r.HPP;
            break;
        }
    return true;
}

bool TRunFIFO::ProcessTransactions(const QString& ItemIds, const QDate& StartDate)
{
    Progress(QStringLiteral("Create Transaction List"));
    bool ok = false;
    const QString list = TransactionListSql(ItemIds, StartDate, ok);
    if (!ok)
        return false;
    RunSQL << list;
    if (!OpenSQL(list))
        return false;
    std::vector<TCardRow> rows;
    rows.reserve(std::max(0, RecordCount()));
    const auto column = [this](const char* Name) {
        for (int i = 0; i < FieldCount(); ++i)
            if (FieldName(i).compare(QLatin1String(Name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int cItem = column("IdMBrg"), cTrans = column("IdTrans"), cTransD = column("IdTransD"),
              cJenis = column("JenisTrans"), cTgl = column("TglTrans"), cQty = column("Qty"),
              cHPP = column("HPP"), cRef = column("IdTransRef"), cUrut = column("Urut");
    for (; !Eof(); Next()) {
        TCardRow r;
        r.IdMBrg = Field(cItem).AsInteger();
        r.IdTrans = Field(cTrans).AsInteger();
        r.IdTransD = Field(cTransD).AsInteger();
        r.JenisTrans = Field(cJenis).AsString();
        r.TglTrans = Field(cTgl).AsDateTime();
        r.Qty = Field(cQty).AsInteger();
        r.HPP = Field(cHPP).AsCurrency();
        r.IdTransRef = Field(cRef).AsInteger();  // none reads as 0
        r.Urut = Field(cUrut).AsInteger();
        rows.push_back(r);
    }
    Close();
    if (Mem) {
        if (!MemLoadInvoices(ItemIds, StartDate))
            return false;
        MemItemIds = ItemIds;
        MemStart = SqlDate(StartDate);
        for (const TCardRow& r : rows)
            if (r.Urut == 5 || r.Urut == 7)
                Mem->LastCostsAsOf = std::max(Mem->LastCostsAsOf, r.TglTrans.date());
    }

    Progress(QStringLiteral("Repair HPP FIFO"));
    const int savedMax = ProgressBar ? ProgressBar->maximum() : 0;
    const int savedValue = ProgressBar ? ProgressBar->value() : 0;
    const int n = int(rows.size());
    if (ProgressBar) {
        ProgressBar->setMaximum(std::max(1, n));
        ProgressBar->setValue(0);
    }
    // Repainted at about every half percent: a repaint per row would cost more than the row.
    const int every = std::max(1, n / 200);
    ok = true;
    for (int i = 0; ok && i < n; ++i) {
        Row = rows[i];
        if ((i + 1) % every == 0 || i + 1 == n) {
            if (ProgressBar)
                ProgressBar->setValue(i + 1);
            Progress(QStringLiteral("Record %1 of %2").arg(i + 1).arg(n), false);
        }
        switch (Row.Urut) {
        case 1: ok = ProcessSaldoAwal(); break;
        case 2: ok = ProcessBeli(); break;
        case 3: ok = ProcessRBeli(); break;
        case 4: ok = ProcessPenyesuaianMasuk(); break;
        case 5:
        case 7: ok = ProcessRJual(); break;
        case 6: ok = ProcessJual(); break;
        case 8: ok = ProcessPenyesuaianKeluar(); break;
        default: break;
        }
    }
    if (ProgressBar) {
        ProgressBar->setMaximum(savedMax);
        ProgressBar->setValue(savedValue);
    }
    if (!ok)
        return false;
    if (Mem)
        return MemFlush();
    // Emptied layers go; whether that works changes nothing of the costs.
    Update->DeleteFrom(kLayers, QStringLiteral("Qty = 0"));
    return true;
}

// ---- handlers ----------------------------------------------------------------------------

bool TRunFIFO::AddLayer(const TCardRow& R, Currency HPP)
{
    if (!Mem)
        return AddFIFOLayer(R.IdMBrg, R.IdTrans, R.IdTransD, R.JenisTrans, R.TglTrans, R.Qty, HPP);
    MemAdd(R.IdMBrg, {R.IdTrans, R.IdTransD, R.JenisTrans, R.TglTrans, HPP}, R.Qty);
    return true;
}

bool TRunFIFO::Consume(const TCardRow& R, int IdTBeli, Currency& HPP, Currency& HPPTotal)
{
    const int qty = -R.Qty;
    if (!Mem)
        return IdTBeli != 0 ? ConsumeFIFOFromPurchase(R.IdMBrg, IdTBeli, R.IdTrans, R.IdTransD, R.JenisTrans,
                                                       R.TglTrans, qty, HPP, HPPTotal)
                             : ConsumeFIFO(R.IdMBrg, R.IdTrans, R.IdTransD, R.JenisTrans, R.TglTrans, qty, HPP,
                                           HPPTotal);
    if (!Consumes(R.JenisTrans))
        return false;
    const TLayer line{R.IdTrans, R.IdTransD, R.JenisTrans, R.TglTrans, Currency()};
    TTaken taken;
    if (qty > 0) {
        if (IdTBeli != 0) {
            std::vector<TMemLayer> own;
            for (const TMemLayer& l : Mem->Layers[R.IdMBrg])
                if (l.Layer.JenisTrans == QLatin1String("PBL") && l.Layer.IdTrans == IdTBeli)
                    own.push_back(l);
            MemWalk(own, R.IdMBrg, line, qty, taken, nullptr);
            const int rest = qty - taken.Qty;
            if (rest > 0) {
                TTaken more;
                MemConsume(R.IdMBrg, line, rest, more);
                taken.Qty += rest;
                taken.Total += more.Total;
            }
        } else {
            MemConsume(R.IdMBrg, line, qty, taken);
        }
    }
    taken.Result(HPP, HPPTotal);
    return true;
}

bool TRunFIFO::WriteCost(const char* Table, const char* Key, const TCost& Cost, bool Adjustment)
{
    if (Mem) {
        Mem->Costs[QLatin1String(Table)].push_back(Cost);
        return true;
    }
    const QString hpp = SqlCurr(Cost.HPP), total = SqlCurr(Cost.HPPTotal);
    return Update->UpdateSet(QLatin1String(Table),
                             (Adjustment ? QStringLiteral("HrgStn = ") + hpp + QStringLiteral(", SubTotal = ") + total +
                                               QStringLiteral(", ")
                                         : QString()) +
                                 QStringLiteral("HPP = ") + hpp + QStringLiteral(", HPPTotal = ") + total,
                             QLatin1String(Key) + QStringLiteral(" = ") + SqlInt(Cost.IdTransD));
}

bool TRunFIFO::InvoiceHPP(int IdMBrg, int IdTJual, Currency& HPP)
{
    if (!Mem)
        return Brg->GetInvoiceHPP(IdMBrg, IdTJual, HPP);
    HPP = Currency();
    bool any = false;
    for (const int line : Mem->InvoiceLinesOf.values(qMakePair(IdTJual, IdMBrg))) {
        const Currency c = Mem->InvoiceLines.value(line).HPP;
        HPP = any ? std::max(HPP, c) : c;
        any = true;
    }
    return true;
}

bool TRunFIFO::ProcessSaldoAwal()
{
    return AddLayer(Row, Row.HPP);
}

bool TRunFIFO::ProcessBeli()
{
    return AddLayer(Row, Row.HPP);
}

bool TRunFIFO::ProcessPenyesuaianMasuk()
{
    return AddLayer(Row, Row.HPP);
}

bool TRunFIFO::ProcessJual()
{
    TCost c{Row.IdTransD, {}, {}};
    if (!Consume(Row, 0, c.HPP, c.HPPTotal) || !WriteCost("qoARTJualD", "IdTJualD", c, false))
        return false;
    if (Mem && Mem->InvoiceLines.contains(Row.IdTransD))
        Mem->InvoiceLines[Row.IdTransD].HPP = RoundCurr(c.HPP, 2);  // as the line now holds it
    return true;
}

bool TRunFIFO::ProcessRBeli()
{
    TCost c{Row.IdTransD, {}, {}};
    return Consume(Row, Row.IdTransRef, c.HPP, c.HPPTotal) && WriteCost("qoAPTRBeliD", "IdTRBeliD", c, false);
}

bool TRunFIFO::ProcessPenyesuaianKeluar()
{
    TCost c{Row.IdTransD, {}, {}};
    if (!Consume(Row, 0, c.HPP, c.HPPTotal))
        return false;
    c.HPPTotal = -c.HPPTotal;
    return WriteCost("qoINTPenyesuaianD", "IdTPenyesuaianD", c, true);
}

bool TRunFIFO::ProcessRJual()
{
    // A look-up that cannot run ends the run: a cost of 0 would pass for a real one.
    Currency cost;
    if (Row.IdTransRef != 0 && !InvoiceHPP(Row.IdMBrg, Row.IdTransRef, cost))
        return false;
    if (cost == Currency() && !(Mem ? MemLastHPP(Row.IdMBrg, Row.TglTrans.date(), cost)
                                    : Brg->GetLastHPP(Row.IdMBrg, Row.TglTrans.date(), cost)))
        return false;
    const TCost c{Row.IdTransD, cost, cost * qint64(Row.Qty)};
    return AddLayer(Row, cost) && WriteCost("qoARTRJualD", "IdTRJualD", c, false);
}

// ---- the walk in memory ------------------------------------------------------------------

void TRunFIFO::MemChange(int IdMBrg, const TLayer& Layer, int Add, bool Remove)
{
    // The statements' condition: the identity, the cost as its two-decimal literal.
    const Currency hpp = RoundCurr(Layer.HPP, 2);
    std::vector<TMemLayer>& item = Mem->Layers[IdMBrg];
    const auto same = [&](const TMemLayer& l) {
        return l.Layer.IdTrans == Layer.IdTrans && l.Layer.IdTransD == Layer.IdTransD &&
               l.Layer.JenisTrans == Layer.JenisTrans && l.Layer.HPP == hpp;
    };
    if (Remove) {
        item.erase(std::remove_if(item.begin(), item.end(), same), item.end());
        return;
    }
    for (TMemLayer& l : item)
        if (same(l))
            l.Qty += Add;
}

void TRunFIFO::MemAdd(int IdMBrg, const TLayer& Layer, int Qty)
{
    const Currency hpp = RoundCurr(Layer.HPP, 2);
    std::vector<TMemLayer>& item = Mem->Layers[IdMBrg];
    for (const TMemLayer& l : item)
        if (l.Layer.IdTrans == Layer.IdTrans && l.Layer.IdTransD == Layer.IdTransD &&
            l.Layer.JenisTrans == Layer.JenisTrans && l.Layer.HPP == hpp) {
            MemChange(IdMBrg, Layer, Qty, false);
            return;
        }
    TMemLayer made{Layer, Qty, ++Mem->Seq};
    made.Layer.HPP = hpp;
    // After every layer of its date or older: the order the table's reader gives.
    const auto at = std::upper_bound(item.begin(), item.end(), made.Layer.TglTrans,
                                     [](const QDateTime& t, const TMemLayer& l) { return t < l.Layer.TglTrans; });
    item.insert(at, made);
}

void TRunFIFO::MemWalk(std::vector<TMemLayer> Snapshot, int IdMBrg, const TLayer& Line, int Qty,
                       TTaken& Taken, TLayer* Last)
{
    qint64 sumAll = 0;
    for (const TMemLayer& l : Snapshot)
        sumAll += l.Qty;
    int rest = Qty - Taken.Qty;
    std::vector<TPiece>& pieces = Mem->Pieces[Line.JenisTrans];
    for (auto it = Snapshot.begin(); it != Snapshot.end() && (rest > 0 || sumAll - Qty <= 0); ++it) {
        const int piece = it->Qty <= rest ? it->Qty : rest;
        pieces.push_back({Line.IdTrans, Line.IdTransD, IdMBrg, it->Layer, piece});
        if (it->Qty - piece > 0)
            MemChange(IdMBrg, it->Layer, -piece, false);
        else
            MemChange(IdMBrg, it->Layer, 0, true);
        Taken.Qty += piece;
        Taken.Total += it->Layer.HPP * qint64(piece);
        rest = Qty - Taken.Qty;
        if (rest > 0 && Last)
            *Last = it->Layer;
    }
}

void TRunFIFO::MemConsume(int IdMBrg, const TLayer& Line, int Qty, TTaken& Taken)
{
    if (Qty <= 0)
        return;
    TLayer last = Line;
    MemWalk(Mem->Layers[IdMBrg], IdMBrg, Line, Qty, Taken, &last);
    const int rest = Qty - Taken.Qty;
    if (rest <= 0)
        return;
    last.HPP = RoundCurr(last.HPP, 2);
    Mem->Pieces[Line.JenisTrans].push_back({Line.IdTrans, Line.IdTransD, IdMBrg, last, rest});
    std::vector<TMemLayer>& item = Mem->Layers[IdMBrg];
    TMemLayer made{last, -rest, ++Mem->Seq};
    const auto at = std::upper_bound(item.begin(), item.end(), made.Layer.TglTrans,
                                     [](const QDateTime& t, const TMemLayer& l) { return t < l.Layer.TglTrans; });
    item.insert(at, made);
    Taken.Qty += rest;
    Taken.Total += last.HPP * qint64(rest);
}

bool TRunFIFO::MemFlush()
{
    // Rows of Values in bulk statements of kBulkRows each.
    const auto insert = [this](const QString& Table, const QString& Columns, const QStringList& Values) {
        for (qsizetype i = 0; i < Values.size(); i += kBulkRows) {
            if (!Update->ExecSQL(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (") + Columns +
                                 QStringLiteral(") VALUES (") +
                                 Values.mid(i, kBulkRows).join(QStringLiteral("), (")) + QStringLiteral(")")))
                return false;
        }
        return true;
    };
    // Layers still holding something, in the order they were made.
    std::vector<std::pair<qint64, QString>> layers;
    for (const auto& [item, rows] : Mem->Layers)
        for (const TMemLayer& l : rows)
            if (l.Qty != 0)
                layers.emplace_back(l.Seq, LayerValues(item, l.Layer, l.Qty));
    std::sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList values;
    values.reserve(qsizetype(layers.size()));
    for (const auto& l : layers)
        values << l.second;
    if (!insert(kLayers, kLayerColumns, values))
        return false;
    Mem->Layers.clear();

    for (auto it = Mem->Pieces.cbegin(); it != Mem->Pieces.cend(); ++it) {
        const TPieceTable table = pieceTable(it.key());
        QStringList rows;
        rows.reserve(qsizetype(it.value().size()));
        for (const TPiece& p : it.value())
            rows << SqlInt(p.IdTrans) + QStringLiteral(" ,") + SqlInt(p.IdTransD) + QStringLiteral(" ,") +
                        LayerValues(p.IdMBrg, p.Layer, p.Qty);
        if (!insert(table.Table, table.Keys + QStringLiteral(", ") + kLayerColumns, rows))
            return false;
    }
    Mem->Pieces.clear();

    static const QHash<QString, QString> keys{{QStringLiteral("qoARTJualD"), QStringLiteral("IdTJualD")},
                                              {QStringLiteral("qoAPTRBeliD"), QStringLiteral("IdTRBeliD")},
                                              {QStringLiteral("qoARTRJualD"), QStringLiteral("IdTRJualD")},
                                              {QStringLiteral("qoAPTBeliD"), QStringLiteral("IdTBeliD")},
                                              {QStringLiteral("qoINTPenyesuaianD"), QStringLiteral("IdTPenyesuaianD")}};
    // A table cleared over the range: its costs go to a temporary table first, and every line
    // of the range is written once from it.
    const QString staged = QStringLiteral("tmpRunFIFO_Cost");
    const QHash<QString, QString> ranges = std::exchange(Mem->Ranges, {});
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        const std::vector<TCost> costs = Mem->Costs.value(it.key());
        if (!Update->ExecSQL(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + staged) ||
            !Update->ExecSQL(QStringLiteral("CREATE TEMPORARY TABLE ") + staged +
                             QStringLiteral(" (Id INT NOT NULL PRIMARY KEY, HPP DECIMAL(19,4) NOT NULL, "
                                            "HPPTotal DECIMAL(19,4) NOT NULL)")))
            return false;
        for (size_t i = 0; i < costs.size(); i += kBulkRows) {
            QStringList rows;
            for (size_t j = i; j < std::min(costs.size(), i + kBulkRows); ++j)
                rows << SqlInt(costs[j].IdTransD) + QStringLiteral(", ") + SqlCurr(costs[j].HPP) + QStringLiteral(", ") +
                            SqlCurr(costs[j].HPPTotal);
            // A line costed twice keeps its last cost, as statement after statement would.
            if (!Update->ExecSQL(QStringLiteral("INSERT INTO ") + staged + QStringLiteral(" VALUES (") +
                                 rows.join(QStringLiteral("), (")) +
                                 QStringLiteral(") ON DUPLICATE KEY UPDATE HPP = VALUES(HPP), HPPTotal = VALUES(HPPTotal)")))
                return false;
        }
        const bool adjustment = it.key() == QLatin1String("qoINTPenyesuaianD");
        if (!Update->ExecSQL(QStringLiteral("UPDATE ") + it.key() + QStringLiteral(" t LEFT JOIN ") + staged +
                             QStringLiteral(" v ON (v.Id = t.") + keys.value(it.key()) + QStringLiteral(") SET ") +
                             (adjustment ? QStringLiteral("t.HrgStn = IF(v.Id IS NULL, t.HrgStn, v.HPP), "
                                                          "t.SubTotal = IF(v.Id IS NULL, t.SubTotal, v.HPPTotal), ")
                                         : QString()) +
                             QStringLiteral("t.HPP = Coalesce(v.HPP, 0), t.HPPTotal = Coalesce(v.HPPTotal, 0) WHERE ") +
                             it.value()) ||
            !Update->ExecSQL(QStringLiteral("DROP TEMPORARY TABLE ") + staged))
            return false;
    }
    for (auto it = Mem->Costs.cbegin(); it != Mem->Costs.cend(); ++it) {
        if (ranges.contains(it.key()))
            continue;
        const bool adjustment = it.key() == QLatin1String("qoINTPenyesuaianD");
        const std::vector<TCost>& costs = it.value();
        const QString set = adjustment ? QStringLiteral("t.HrgStn = v.HPP, t.SubTotal = v.HPPTotal, "
                                                        "t.HPP = v.HPP, t.HPPTotal = v.HPPTotal")
                                       : QStringLiteral("t.HPP = v.HPP, t.HPPTotal = v.HPPTotal");
        for (size_t i = 0; i < costs.size(); i += kBulkRows) {
            // Typed by an empty first row: the first cost's literal must not narrow the columns.
            QStringList rows{QStringLiteral("SELECT 0 AS Id, CAST(0 AS DECIMAL(19,4)) AS HPP, "
                                            "CAST(0 AS DECIMAL(19,4)) AS HPPTotal FROM DUAL WHERE 1 = 0")};
            for (size_t j = i; j < std::min(costs.size(), i + kBulkRows); ++j)
                rows << QStringLiteral("SELECT ") + SqlInt(costs[j].IdTransD) + QStringLiteral(", ") +
                            SqlCurr(costs[j].HPP) + QStringLiteral(", ") + SqlCurr(costs[j].HPPTotal);
            if (!Update->ExecSQL(QStringLiteral("UPDATE ") + it.key() + QStringLiteral(" t INNER JOIN (") +
                                 rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") v ON (t.") +
                                 keys.value(it.key()) + QStringLiteral(" = v.Id) SET ") + set))
                return false;
        }
    }
    Mem->Costs.clear();
    return true;
}
