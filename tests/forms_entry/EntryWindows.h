/*
 * Supplies entry windows that tests can open, fill and save against real tables, with helpers to
 * open them on a new record, type into them and answer the log-in or log-off window. Each window
 * with a table works on a record it is handed by pointer: LoadData copies the record into the
 * editors, ValidateData checks the editors, and CopyToRecord brings them back for the table class
 * to write. The document window adds steps for its number, header, lines and effect row; the
 * header has to go in first, because the lines and the effect use the id it receives. One-shot
 * function members let a test run its own code in the middle of these steps.
 */
#pragma once
// Small module windows over real tables, only for testing the window bases: a master of units
// (qoINMStn) and a document with lines (tables made by the test), as module windows fill them.
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "forms/qoBrowseForm.h"
#include "forms/qoMasterInputMultiTabsForm.h"
#include "forms/qoMasterInputSimpleForm.h"
#include "forms/qoStdCtrls.h"
#include "forms/qoTransInputForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "foundation/qoSYMUser.h"
#include "shell/qoSYLogOffForm.h"
#include "shell/qoSYLoginForm.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

// Answers the log-in window of the next Alt+U as the user Name, or the log-off window with
// OK when Name is empty.
inline void answerChangeUser(const QString& Name = QString(), const QString& Password = QStringLiteral("rahasia"))
{
    // Name and Password are captured by value because the answer runs after this function has
    // returned.
    whenModal([Name, Password](QWidget* m) {
        if (Name.isEmpty()) {
            auto* logoff = qobject_cast<TFormqoSYLogOff*>(m);
            // A failed ASSERT returns from the lambda only, which leaves the window unanswered
            // while the test function itself goes on.
            ASSERT_NE(logoff, nullptr);
            logoff->ButtonOkClick();
            return;
        }
        auto* login = qobject_cast<TFormqoSYLogIn*>(m);
        ASSERT_NE(login, nullptr);
        login->EditUserName->setText(Name);
        login->EditPassword->setText(Password);
        login->ButtonOkClick();
    });
}

// The defaults describe a new unit: id 0, no stamps, and active.
struct TStnRecord {
    int IdMStn = 0;
    QString KdMStn;
    QString NmMStn;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    QString Keterangan;
};

// The units table as a module's table class states it.
class TDBTestStn : public TqoTableOf<TStnRecord> {
public:
    // The names describe the table to SQL, while the three member pointers tell the base which
    // record fields hold the id, code and name; the two sets must agree.
    TDBTestStn(QObject* Owner, TqoGlobal* Global)
        : TqoTableOf(Owner, Global,
                     {.Table = "qoINMStn", .Alias = "MStn", .IdField = "IdMStn",
                      .KodeField = "KdMStn", .NamaField = "NmMStn", .Noun = "satuan",
                      .KodeCaption = "Kode"},
                     &TStnRecord::IdMStn, &TStnRecord::KdMStn, &TStnRecord::NmMStn)
    {
    }

protected:
    QList<TqoColumn<TStnRecord>> Columns() const override { return MasterColumns(); }
};

// The units master as a module window fills the simple base.
class TFormStnInput : public TFormqoMasterInputSimple {
public:
    // The window keeps the caller's pointer and makes no copy, so the record must outlive the
    // window. The table object is made before BindTable joins it to that record.
    TFormStnInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TStnRecord* Record,
                  int Mode)
        : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode), Record(Record),
          DBStn(new TDBTestStn(this, Global))
    {
        setWindowTitle(QStringLiteral("Satuan"));
        BindTable(DBStn, Record);
    }

    TStnRecord* Record;
    TDBTestStn* DBStn;
    // Counts every call of ValidateData, refused ones included, as it goes up before any check.
    int validations = 0;
    std::function<void()> duringValidate;  // runs inside the first check

    void FormShow() override
    {
        // Set before the base's FormShow, so that the base already finds it when it prepares the
        // window.
        AllowSaveAs = true;
        TFormqoMasterInputSimple::FormShow();
    }
    void LoadData() override
    {
        EditKode->setText(Record->KdMStn);
        EditNama->setText(Record->NmMStn);
        EditKeterangan->setPlainText(Record->Keterangan);
        CheckBoxAktif->setChecked(Record->Aktif);
        LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                              Record->TglCreate, Record->TglUpdate));
    }
    bool ValidateData() override
    {
        ++validations;
        // The member is emptied before its function runs. If that function leads to a second
        // ValidateData, the inner call finds it null and does not run it again; validations then
        // stands at 2.
        if (duringValidate) std::exchange(duringValidate, nullptr)();
        if (!TFormqoMasterInputSimple::ValidateData()) return false;
        if (EditKode->text().trimmed().isEmpty()) return refuse(RequiredText(QStringLiteral("Kode")), EditKode);
        if (EditNama->text().trimmed().isEmpty()) return refuse(RequiredText(QStringLiteral("Nama")), EditNama);
        // Asked only in mode 1, a new record. It comes after the blank check, so the table is
        // never searched for an empty code, and it uses the trimmed text, the same form
        // CopyToRecord stores.
        if (Mode == 1 && DBStn->KodeExists(EditKode->text().trimmed()))
            return refuse(ExistsText(QStringLiteral("Kode ") + EditKode->text().trimmed()), EditKode);
        return true;
    }

protected:
    void CopyToRecord() override
    {
        // Code and name are trimmed just as ValidateData tested them, so " PCS " is checked and
        // stored as "PCS". The note keeps its spaces and line breaks.
        Record->KdMStn = EditKode->text().trimmed();
        Record->NmMStn = EditNama->text().trimmed();
        Record->Keterangan = EditKeterangan->toPlainText();
        Record->Aktif = CheckBoxAktif->isChecked();
    }

private:
    // Returns false in every case so that a check can warn, move the focus and fail in one return
    // statement. The focus is set after the warning, so the user ends up in the editor at fault.
    bool refuse(const QString& text, QWidget* editor)
    {
        Global->ShowWarning(text);
        editor->setFocus();
        return false;
    }
};

// A page window with a second page.
class TFormStnPages : public TFormqoMasterInputMultiTabs {
public:
    TFormStnPages(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode)
        : TFormqoMasterInputMultiTabs(Owner, Global, User, MenuId, Mode)
    {
        // The base constructor has already made PageControl, so the page can be added here, before
        // the window is shown.
        PageControl->addTab(new QWidget(PageControl), QStringLiteral("Lain"));
    }
};

// The test document tables: a header, its lines and one "effect" row per document (the
// module's apply step, undone by its reverse step).
inline const char* DocumentTablesSql[] = {
    "CREATE TABLE IF NOT EXISTS qoTTest (IdTTest INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "BuktiTTest VARCHAR(50) NOT NULL DEFAULT '', TglTTest DATETIME NULL, "
    "IdMStn INT NOT NULL DEFAULT 0, "
    "IdMUserCreate INT NOT NULL DEFAULT 0, TglCreate DATETIME NULL, IdMUserUpdate INT NOT NULL DEFAULT 0, "
    "TglUpdate DATETIME NULL, CountEdit INT NOT NULL DEFAULT 0, CountPrint INT NOT NULL DEFAULT 0, "
    "Void TINYINT(1) NOT NULL DEFAULT 0, Hapus TINYINT(1) NOT NULL DEFAULT 0, "
    "Keterangan VARCHAR(255) NOT NULL DEFAULT '') ENGINE=InnoDB",
    "CREATE TABLE IF NOT EXISTS qoTTestD (IdTTestD INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "IdTTest INT NOT NULL DEFAULT 0, KdBrg VARCHAR(50) NOT NULL DEFAULT '', "
    "Qty DECIMAL(19,4) NOT NULL DEFAULT 0) ENGINE=InnoDB",
    "CREATE TABLE IF NOT EXISTS qoTTestEffect (IdTTest INT NOT NULL, Qty DECIMAL(19,4) NOT NULL) "
    "ENGINE=InnoDB",
};

struct TDocRecord {
    int IdTTest = 0;
    QString BuktiTTest;
    QDateTime TglTTest;
    int IdMStn = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    QString Keterangan;
};

// The document header's table class: the number is its code.
class TDBTestDoc : public TqoTableOf<TDocRecord> {
public:
    // The flags follow the table: qoTTest has a Void column but no Aktif. No name field or third
    // member pointer is given, as a document has only its number.
    TDBTestDoc(QObject* Owner, TqoGlobal* Global)
        : TqoTableOf(Owner, Global,
                     {.Table = "qoTTest", .Alias = "TTest", .IdField = "IdTTest",
                      .KodeField = "BuktiTTest", .Noun = "dokumen", .KodeCaption = "No. Bukti",
                      .HasAktif = false, .HasVoid = true},
                     &TDocRecord::IdTTest, &TDocRecord::BuktiTTest)
    {
    }

protected:
    QList<TqoColumn<TDocRecord>> Columns() const override
    {
        using R = TDocRecord;
        // The quoted names must match the columns that DocumentTablesSql creates. The id is not
        // listed, since the constructor already names it.
        return QList<TqoColumn<R>>{Col("BuktiTTest", &R::BuktiTTest), Day("TglTTest", &R::TglTTest),
                                   Col("CountEdit", &R::CountEdit), Kept(Col("CountPrint", &R::CountPrint)),
                                   Shown(Col("Void", &R::Void)), Col("Keterangan", &R::Keterangan)} +
               Stamps();
    }
};

// A document as a module window fills the document base.
class TFormDocInput : public TFormqoTransInput {
public:
    // The menu id for adding a unit from the lookup, separate from the MenuId the document itself
    // is opened under.
    static constexpr int StnMenuId = 101;

    TFormDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TDocRecord* Record,
                  int Mode)
        : TFormqoTransInput(Owner, Global, User, MenuId, Mode), Record(Record)
    {
        setWindowTitle(QStringLiteral("Dokumen Uji"));
        StnTable = new TqoTable(this, Global->Connection,
                                {.Table = QStringLiteral("qoINMStn"), .Alias = QStringLiteral("MStn"),
                                 .IdField = QStringLiteral("IdMStn"), .KodeField = QStringLiteral("KdMStn"),
                                 .NamaField = QStringLiteral("NmMStn")});
        Stn = new TqoLookupField(this, Global, StnTable, QStringLiteral("Stn"));
        Stn->Subject = QStringLiteral("Kode Satuan");
        // The browse window is built on first use and the same one is returned afterwards, so its
        // fields are added only once.
        Stn->Browse = [this] {
            if (!StnBrowse) {
                // Written as this->Global because the plain name would mean the constructor's
                // parameter, which the lambda does not capture.
                StnBrowse = new TFormqoBrowse(this, this->Global);
                // The subquery takes the alias MStn and leaves out deleted and inactive units, so
                // the list offers only those still in use.
                StnBrowse->FromText = QStringLiteral("( SELECT * FROM qoINMStn WHERE Hapus = 0 AND Aktif = 1 ) MStn");
                StnBrowse->Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdMStn"), QStringLiteral("IdMStn"), 3, 0, false);
                StnBrowse->Fields.Add(QStringLiteral("Kode"), QStringLiteral("KdMStn"), QStringLiteral("KdMStn"), 1, 80);
                StnBrowse->Fields.Add(QStringLiteral("Nama"), QStringLiteral("NmMStn"), QStringLiteral("NmMStn"), 1, 170);
                StnBrowse->IdFieldName = QStringLiteral("IdMStn");
                StnBrowse->KodeFieldName = QStringLiteral("KdMStn");
                StnBrowse->NamaFieldName = QStringLiteral("NmMStn");
            }
            return StnBrowse;
        };
        OfferAddMaster<TFormStnInput, TStnRecord>(Stn, StnMenuId);
        MasterLayout->addWidget(Stn, 2, 1);
        WatchEditor(Stn->Edit);
        // The length 50 is that of qoTTestD.KdBrg. These field names are also used by the grid
        // columns below, the SELECT in LoadData and the reads in InsertLines, so a rename has to
        // reach all of them.
        ClientDataSet->AddField(QStringLiteral("KdBrg"), TqoFieldKind::String, 50, true);
        ClientDataSet->AddField(QStringLiteral("Qty"), TqoFieldKind::Currency);
        DataSource->SetColumns({{QStringLiteral("KdBrg"), QStringLiteral("Kode"), 80},
                                {QStringLiteral("Qty"), QStringLiteral("Qty"), 60}});
        LineCodeField = QStringLiteral("KdBrg");
        LogCode = QStringLiteral("TST");
        DBDoc = new TDBTestDoc(this, Global);
        BindTable(DBDoc, Record);
    }

    TDocRecord* Record;
    TDBTestDoc* DBDoc;
    TqoTable* StnTable;
    TqoLookupField* Stn;
    TFormqoBrowse* StnBrowse = nullptr;
    int cancels = 0;
    std::function<void()> beforeLines;    // runs once, between the header and the lines
    std::function<void()> afterValidate;  // runs once, after the checks passed
    std::function<void()> duringCancel;   // runs once, inside CancelData

    void LoadData() override
    {
        ShowDocument(Record->BuktiTTest, Record->TglTTest, Record->Keterangan);
        LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                              Record->TglCreate, Record->TglUpdate));
        LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
        LabelVoid1->setVisible(Record->Void);
        // Ordering by the auto-increment key brings the lines back in the order InsertLines wrote
        // them. A new document has id 0, which the header table does not hand out, so it starts
        // without lines.
        LoadLines(QStringLiteral("SELECT KdBrg, Qty FROM qoTTestD WHERE IdTTest = ") +
                  SqlInt(Record->IdTTest) + QStringLiteral(" ORDER BY IdTTestD"));
    }
    bool ValidateData() override
    {
        // The base's checks come first and the unit is rechecked only if they pass. After a
        // refusal afterValidate stays armed for the next attempt.
        if (!TFormqoTransInput::ValidateData() || !Stn->Recheck()) return false;
        if (afterValidate) std::exchange(afterValidate, nullptr)();
        return true;
    }
    void CancelData() override
    {
        // Counted before the hook runs, so code inside duringCancel already sees this call in
        // cancels.
        ++cancels;
        if (duringCancel) std::exchange(duringCancel, nullptr)();
    }

protected:
    void CopyToRecord() override
    {
        Record->TglTTest = EditTgl->dateTime();
        Record->Keterangan = EditKeterangan->toPlainText();
    }
    QString DrawNumber() override
    {
        // The last four characters are read as a number, so "TST-0041" counts as 41; deleted
        // documents and numbers with another prefix are left out. A drawn 42 is padded to
        // "TST-0042", and a result of 0 or below gives an empty text, meaning no number.
        const int n = Global->Query->DrawNumber(QStringLiteral("qoTTest"),
                                                QStringLiteral("Cast(Right(BuktiTTest, 4) as Signed)"),
                                                QStringLiteral("Hapus = 0 AND BuktiTTest LIKE 'TST-%'"));
        return n > 0 ? QStringLiteral("TST-%1").arg(n, 4, 10, QLatin1Char('0')) : QString();
    }
    bool InsertHeader(int& NewId) override
    {
        // InsertRow puts the new key into the record, and NewId is taken from there. InsertLines
        // and ApplyEffects read the same field, so they depend on this step; on failure NewId is
        // left as it was.
        if (!DBDoc->InsertRow(*Record)) return false;
        NewId = Record->IdTTest;
        return true;
    }
    bool UpdateHeader() override { return DBDoc->UpdateRow(*Record); }
    bool DeleteLines() override
    {
        // Removes the document's whole set of lines, because InsertLines writes every row anew and
        // does not match them with rows already stored.
        return Global->Query->DeleteFrom(QStringLiteral("qoTTestD"),
                                         QStringLiteral("IdTTest = ") + SqlInt(Record->IdTTest));
    }
    bool InsertLines() override
    {
        // Runs ahead of the loop, so the hook fires even for a document without lines.
        if (beforeLines) std::exchange(beforeLines, nullptr)();
        for (int row = 0; row < ClientDataSet->RecordCount(); ++row) {
            // Record numbers start at 1 while row starts at 0: three lines are visited as 1, 2 and
            // 3. FieldByName reads the current record, so the move has to come before the insert.
            ClientDataSet->SetRecNo(row + 1);
            // The first failed insert ends the loop with false. Rows already inserted are not
            // taken back here; that is left to the caller.
            if (!Global->Query->InsertInto(
                    QStringLiteral("qoTTestD"), QStringLiteral("IdTTest, KdBrg, Qty"),
                    SqlInt(Record->IdTTest) + ", " +
                        SqlStr(ClientDataSet->FieldByName(QStringLiteral("KdBrg")).AsString()) + ", " +
                        SqlCurr(Currency::fromRaw(ClientDataSet->FieldByName(QStringLiteral("Qty")).AsCurrency()))))
                return false;
        }
        return true;
    }
    bool ReverseEffects() override
    {
        // Deletes by document id, which undoes ApplyEffects whatever the quantities were at the
        // time, even if the lines have changed since.
        return Global->Query->DeleteFrom(QStringLiteral("qoTTestEffect"),
                                         QStringLiteral("IdTTest = ") + SqlInt(Record->IdTTest));
    }
    bool ApplyEffects() override
    {
        // Sums the stored lines, so it must run after InsertLines: lines of 2 and 3 give one row
        // with 5. GROUP BY makes a document without lines add no row, where a bare Sum would yield
        // NULL for a NOT NULL column. The table has no key, so applying twice without
        // ReverseEffects leaves two rows.
        return Global->Query->ExecSQL(
            QStringLiteral("INSERT INTO qoTTestEffect (IdTTest, Qty) SELECT IdTTest, Sum(Qty) FROM "
                           "qoTTestD WHERE IdTTest = ") +
            SqlInt(Record->IdTTest) + QStringLiteral(" GROUP BY IdTTest"));
    }
};

// A window opened on a new record it owns with the record; the window goes first.
template <class TWindow>
struct OpenedOnRecord {
    // Members are destroyed in reverse order, so record must stay declared above window. The void
    // pointer still deletes the record as its real type, because a shared_ptr remembers how it was
    // made.
    std::shared_ptr<void> record;
    std::unique_ptr<TWindow> window;
};

// Opens TForm under Menu on a new TRecord (mode 1), as a list's New does.
template <class TWindow, class TForm, class TRecord>
std::function<OpenedOnRecord<TWindow>(TqoGlobal&, TMUser&)> NewRecordWindow(int Menu)
{
    return [Menu](TqoGlobal& Global, TMUser& User) {
        auto record = std::make_shared<TRecord>();
        OpenedOnRecord<TWindow> o{record, nullptr};
        // The window gets a bare pointer to the record, which o.record keeps alive. It has no
        // parent, so the unique_ptr is its sole owner.
        o.window.reset(CreateForm<TForm>(nullptr, &Global, &User, Menu, record.get(), 1));
        return o;
    };
}

// Types into a line edit as the user does (the text replaced).
inline void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus();
    // The selection makes the first typed character replace the old text. An empty text sends no
    // keys at all, so the old content would stay, merely selected.
    e->selectAll();
    QTest::keyClicks(e, text);
}

}  // namespace ombrit::test
