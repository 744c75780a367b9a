#pragma once
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QSqlQuery;
class TqoMemDataSet;

// The kinds of value a field holds. Money is kept exactly as ten-thousandths in a qint64.
enum class TqoFieldKind { String, Integer, Boolean, Float, Currency, DateTime };

struct TqoFieldDef {
    QString Name;
    TqoFieldKind Kind = TqoFieldKind::String;
    int Size = 0;             // most characters a string field takes (qoCharCount); 0 = no limit
    bool Required = false;    // a line that lacks every required value is a half-typed one
    bool Calculated = false;  // filled by OnCalcFields, never typed
    QString Caption{};        // the title a grid shows it under (SetCaption); empty when none
};

// One field of the active record, found by name. Reading a null field gives the kind's
// empty value; a writer puts a browsing data set into edit first.
class TqoMemField {
public:
    TqoMemField(TqoMemDataSet* dataSet, int index) : ds_(dataSet), index_(index) {}

    bool IsValid() const { return index_ >= 0; }
    int Index() const { return index_; }
    const TqoFieldDef& Def() const;
    QString FieldName() const { return Def().Name; }

    bool IsNull() const;
    QVariant Value() const;  // stored form: QString, qlonglong, bool, double, qint64 raw money, QDateTime
    QString AsString() const;
    qint64 AsInteger() const;
    bool AsBoolean() const;
    double AsFloat() const;
    qint64 AsCurrency() const;  // ten-thousandths
    QDateTime AsDateTime() const;

    // Each returns false when the value does not convert to the field's kind (nothing changes)
    // or the data set cannot edit.
    bool SetValue(const QVariant& value);
    bool SetAsString(const QString& value);
    bool SetAsInteger(qint64 value);
    bool SetAsBoolean(bool value);
    bool SetAsFloat(double value);
    bool SetAsCurrency(qint64 raw);
    bool SetAsDateTime(const QDateTime& value);
    bool Clear();

private:
    TqoMemDataSet* ds_;
    int index_;
};

// The lines of an entry window while it is open: typed fields, an ordered list of records,
// one current record, and the browse / edit / insert states of a data set.
class TqoMemDataSet : public QObject {
    Q_OBJECT
public:
    enum State { dsBrowse, dsEdit, dsInsert };

    explicit TqoMemDataSet(QObject* parent = nullptr);

    // Fields, declared before the first load or append.
    int AddField(const QString& name, TqoFieldKind kind, int size = 0, bool required = false);
    int AddCalcField(const QString& name, TqoFieldKind kind);
    const QList<TqoFieldDef>& Fields() const { return fields_; }
    int FieldIndex(const QString& name) const;  // case-insensitive; -1 when absent
    // The words a message names a field by: the title of the grid column that shows it, so
    // that no message names a cell otherwise than the grid does; its name when none shows it.
    void SetCaption(const QString& name, const QString& caption);
    QString CaptionOf(const QString& name) const;
    TqoMemField FieldByName(const QString& name);

    // Replaces the records with every row of an open query, from its first row. Query
    // columns are matched to fields by name; with no fields declared they are declared from
    // the query. Set the query's precision policy to QSql::HighPrecision so DECIMAL money
    // arrives as exact text. False when the query is not an open SELECT.
    bool LoadFromQuery(QSqlQuery& query);
    void EmptyDataSet();

    State state() const { return state_; }
    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.isEmpty(); }
    int RecNo() const { return current_ + 1; }  // 1-based; 0 when empty
    int CurrentRow() const { return current_; }  // 0-based; -1 when empty

    // Moving first settles a pending edit (CheckBrowseMode); each returns false when that
    // refuses, and the data set stays where it was.
    bool First();
    bool Last();
    bool Next();
    bool Prior();
    bool SetRecNo(int recNo);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }

    bool Append();  // a new empty record after the last, in Insert state
    bool Insert();  // a new empty record before the current one, in Insert state
    bool Edit();    // Edit state on the current record (Append when empty)
    bool Post();    // runs BeforePost; false with LastError when refused
    void Cancel();  // drops an inserted record or restores an edited one
    bool Delete();  // removes the current record (a pending insert is cancelled)
    // An unchanged pending record is cancelled, a changed one posted.
    bool CheckBrowseMode();

    // Moves to the first record whose fields equal the values (texts compared without regard
    // to case when asked). False, and no move, when none matches.
    bool Locate(const QStringList& fieldNames, const QVariantList& values,
                bool caseInsensitive = false);

    // Raw access by row and field index, for views.
    QVariant Value(int row, int field) const;
    bool SetValue(int field, const QVariant& value);  // on the active record

    // A field of the current record was written since Edit / Insert.
    bool RecordModified() const { return recordModified_; }
    // Any record was changed, added or removed since the last load or ResetModified.
    bool Modified() const { return modified_; }
    void ResetModified() { modified_ = false; }

    // The current record is pending insert and lacks every required value (every value when
    // no field is required): the row a user appended and never filled.
    bool IsHalfTyped() const;

    QString LastError() const { return lastError_; }

    // Hooks. BeforePost may refuse with a message; OnCalcFields fills calculated fields of
    // the active record (read and write them through FieldByName).
    std::function<bool(TqoMemDataSet&, QString& message)> BeforePost;
    std::function<void(TqoMemDataSet&)> AfterPost;
    std::function<void(TqoMemDataSet&)> OnCalcFields;

    // Converts a value to the stored form of a kind; an invalid QVariant when it does not
    // convert. A null input gives a null output with ok true.
    static QVariant Convert(const QVariant& value, TqoFieldKind kind, int size, bool* ok);

signals:
    void aboutToReset();
    void reset();
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged(TqoMemDataSet::State state);
    // Any change of the data: a write, a record added or removed, a load.
    void changed();
    // A field of the active record took another value (by a view or by code).
    void fieldChanged(int field);
    // After a record was posted, a pending record cancelled, a record deleted: the moments
    // at which windows add their lines up again.
    void posted();
    void cancelled();
    void deleted();

private:
    friend class TqoMemField;
    int activeRow() const { return calcRow_ >= 0 ? calcRow_ : current_; }
    bool moveTo(int row);
    void setState(State s);
    void calculate(int row);
    bool addRecord(int row);
    void setCurrent(int row);

    QList<TqoFieldDef> fields_;
    QList<QVector<QVariant>> rows_;
    int current_ = -1;
    int calcRow_ = -1;
    int insertedFrom_ = -1;  // current row before the pending insert
    State state_ = dsBrowse;
    QVector<QVariant> backup_;
    bool recordModified_ = false;
    bool modified_ = false;
    bool eof_ = true;
    bool bof_ = true;
    QString lastError_;
};
