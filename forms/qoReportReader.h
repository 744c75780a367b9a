#pragma once
#include <QProgressDialog>
#include <algorithm>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include <QSqlError>
#include <QSqlRecord>

#include "forms/qoListParts.h"
#include "foundation/query/qoDBMySQL.h"
#include "forms/qoRowStream.h"
#include "foundation/query/qoTempTable.h"
#include "platform/report/ReportMemoryDataset.h"
#include "platform/report/ReportPreview.h"

// The progress of a long run with "Batal", shown once it has taken a second. Closed before the
// outcome is told: left open, it would come up over the message once its second is up.
class TqoProgress {
public:
    TqoProgress(QWidget* Parent, const QString& Text)
        : dialog_(std::make_unique<QProgressDialog>(Text, QStringLiteral("Batal"), 0, 1000, Parent))
    {
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(1000);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setValue(0);
    }
    // Share 0 to 1, or below 0 where the end is not known; false once cancelled.
    bool Step(double Share)
    {
        if (!dialog_) return !cancelled_;
        if (Share < 0 && dialog_->maximum() != 0) dialog_->setRange(0, 0);
        dialog_->setValue(Share < 0 ? 0 : int(Share * 1000));
        return !dialog_->wasCanceled();
    }
    bool Cancelled() const { return dialog_ ? dialog_->wasCanceled() : cancelled_; }
    // The box gone for good; whether it was cancelled is kept.
    void Close()
    {
        if (!dialog_) return;
        cancelled_ = dialog_->wasCanceled();
        dialog_.reset();
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

// The rows of a window's statements read into its data sets a part at a time. Each statement
// is read as the server sends it, on a connection of its own (TqoRowStream): the first part is
// here as soon as the server has its first rows, and the report can be shown while the rest
// comes in. Where no second connection can be had, the server keeps the result in its order
// (a temporary table of its own) and hands it over in parts. The client holds one part's rows
// at a time beside the data sets, not the whole. PartRows 0 reads each statement whole. A
// failed statement has been shown by the query base.
class TqoReportReader : public ReportRowReader {
public:
    TqoReportReader(TqoDBMySQL* Connection, int PartRows) : connection_(Connection), partRows_(PartRows) {}
    ~TqoReportReader() override { Close(); }

    // The statement's first part into Dataset.
    bool Open(TqoGridQuery* Query, const QString& Text, ReportMemoryDataset& Dataset)
    {
        static int made = 0;  // one kept result a statement: they are read side by side
        Query->Close();
        Dataset.clear();
        // The statement is the query's, as an opened one would be (Alt+F7 shows it).
        struct Text_ : TqoGridQuery {
            using TqoGridQuery::setSQL;
        };
        void (TqoQuery::*setSQL)(const QString&) = &Text_::setSQL;
        (Query->*setSQL)(Text);
        Part p;
        p.query = Query;
        p.data = &Dataset;
        p.table = QStringLiteral("qoReportRows%1").arg(++made);
        // A second connection sees neither this session's temporary tables nor its unsaved
        // work; a statement it cannot run (before any row came) is read here instead.
        if (partRows_ > 0 && !connection_->InTransaction() && !NamesTempTable(connection_, Text)) {
            auto stream = std::make_shared<TqoRowStream>(connection_, Text);
            if (stream->Start()) {
                p.stream = std::move(stream);
                if (readStream(p)) {
                    parts_.push_back(p);
                    return true;
                }
                p.stream.reset();
                p.data->clear();
            }
        }
        QSqlQuery keep = statement();
        // Numbered as the statement orders them, so the parts follow each other in that order.
        if (partRows_ > 0 && keep.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + p.table) &&
            keep.exec(QStringLiteral("CREATE TEMPORARY TABLE ") + p.table +
                      QStringLiteral(" (qoReportRowNo BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY) ") + Text)) {
            p.kept = true;
            p.total = std::max<qint64>(0, keep.numRowsAffected());
            parts_.push_back(p);
            return readOn(parts_.back()) || tellFailure();
        }
        if (!Query->OpenSQL(Text)) return false;  // the query base has shown the error
        Query->FillDataset(Dataset);
        Query->Close();
        return true;
    }
    bool readPart() override { return readParts() || tellFailure(); }
    bool complete(const ReportDataset* Dataset) const override
    {
        for (const Part& p : parts_)
            if (p.data == Dataset) return p.done;
        return true;
    }
    double share() const override
    {
        qint64 total = 0, read = 0;
        for (const Part& p : parts_) {
            // A statement read as it comes has no count ahead: only its end is known.
            if (p.stream) {
                if (!p.done) return 0;
                continue;
            }
            total += p.total;
            read += p.done ? p.total : p.read;
        }
        return total > 0 ? double(read) / double(total) : 1;
    }
    // A failed part has been shown by the query base.
    QString errorString() const override { return QString(); }
    bool Done() const
    {
        for (const Part& p : parts_)
            if (!p.done) return false;
        return true;
    }
    // The rest, with the progress of a long read; false when it failed or was cancelled.
    bool ReadAll(QWidget* Parent)
    {
        if (Done()) return true;
        TqoProgress progress(Parent, QStringLiteral("Membaca data..."));
        while (!Done()) {
            if (!readParts()) {
                progress.Close();
                return tellFailure();
            }
            if (!progress.Step(share())) return false;
        }
        return true;
    }
    // Drops what the server still keeps.
    void Close()
    {
        for (Part& p : parts_) drop(p);
        parts_.clear();
    }

private:
    struct Part {
        TqoGridQuery* query = nullptr;
        ReportMemoryDataset* data = nullptr;
        QString table;
        bool kept = false, done = false, fields = false;
        qint64 total = 0, read = 0, last = 0;
        std::shared_ptr<TqoRowStream> stream;
    };
    QSqlQuery statement() const { return QSqlQuery(connection_->Handle()); }
    // A failed part is told by its query once nothing stands over the message; false.
    bool readParts()
    {
        for (Part& p : parts_)
            if (!p.done && !readOn(p)) return false;
        return true;
    }
    bool tellFailure()
    {
        if (failedQuery_) std::exchange(failedQuery_, nullptr)->HandleQueryError(failure_);
        return false;
    }
    void fail(Part& p, const QSqlError& error)
    {
        drop(p);
        p.data->clear();
        failedQuery_ = p.query;
        failure_ = error;
    }
    void drop(Part& p)
    {
        p.stream.reset();  // stopped, its connection closed
        if (!p.kept) return;
        statement().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + p.table);
        p.kept = false;
    }
    // Every row is in: the rows packed tight, the statement let go.
    void finish(Part& p)
    {
        p.done = true;
        p.data->squeeze();
        drop(p);
    }
    // The next part of a statement read as it comes; its stream closed once it has ended.
    // False when the statement failed (the stream's Error says why).
    bool readStream(Part& p)
    {
        // Parts as small as keep the first page and the window's events coming soon.
        if (!p.stream->ReadInto(*p.data, std::min(partRows_, 2000)))
            return false;
        p.read = p.stream->RowsRead();
        if (p.stream->Done()) finish(p);
        return true;
    }
    bool readOn(Part& p)
    {
        if (p.stream) {
            if (!readStream(p)) {
                fail(p, p.stream->Error());
                return false;
            }
            return true;
        }
        QSqlQuery part = statement();
        part.setNumericalPrecisionPolicy(QSql::HighPrecision);
        part.setForwardOnly(true);
        if (!part.exec(QStringLiteral("SELECT * FROM %1 WHERE qoReportRowNo > %2 ORDER BY qoReportRowNo LIMIT %3")
                           .arg(p.table).arg(p.last).arg(partRows_))) {
            fail(p, part.lastError());
            return false;
        }
        if (!p.fields) {
            p.data->setFieldsFrom(part.record(), 1);
            p.fields = true;
        }
        int read = 0;
        for (; part.next(); ++read) {
            p.last = part.value(0).toLongLong();
            p.data->appendQueryRow(part, 1);
        }
        p.read += read;
        if (read < partRows_) finish(p);
        return true;
    }

    TqoDBMySQL* connection_;
    int partRows_;
    std::vector<Part> parts_;
    TqoGridQuery* failedQuery_ = nullptr;
    QSqlError failure_;
};
