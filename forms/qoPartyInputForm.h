#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <functional>

#include "forms/qoExtEdits.h"
#include "forms/qoMasterInputMultiTabsForm.h"
#include "forms/qoStdCtrls.h"

class QAction;
class QGridLayout;
class TFormqoBrowse;
class TqoLookupField;
class TqoTable;

// What the entry windows of a business partner (customer, supplier) share: the payment terms
// on the first page ("Tunai", "DP", and the credit kind the window names), the office address
// page "Kantor", the mailing address page "Alamat Surat" composed from the name and the office
// fields, and contact boxes. A window derives from it, lays out its first page with
// AddCaraBayarRows and adds its own pages after the two made here.
class TFormqoPartyInput : public TFormqoMasterInputMultiTabs {
    Q_OBJECT
public:
    // Credit: the third kind of terms ("Piutang", "Hutang").
    TFormqoPartyInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode, const QString& Credit);

    QComboBox* ComboBoxCaraBayar;
    QLabel* LabelCaraBayarDPP;
    TqoIntegerEdit* EditCaraBayarDPP;
    QLabel* LabelCaraBayarTempo;
    TqoIntegerEdit* EditCaraBayarTempo;

    QWidget* TabKantor;
    TqoMemo* EditAlamat;
    TqoEdit *EditKel, *EditKec, *EditKota, *EditKodePos, *EditPhone1, *EditPhone2, *EditEmail;

    QWidget* TabAlamatSurat;
    TqoMemo* EditAlamatSurat;
    QAction* ActionRefreshAlamatSurat;
    QCheckBox* CheckBoxAutoRefreshAlamatSurat;

    // Name, telephone and e-mail of one contact person.
    struct ContactEdits {
        TqoEdit* Nama;
        TqoEdit* Phone;
        TqoEdit* Email;
    };

    // The terms editors for a kind (0 Tunai, 1 DP, 2 credit): what the kind does not use is
    // hidden and emptied; another kind leaves them as they are.
    void ShowCaraBayar(int Kind, int DPP, int Tempo);
    // The mailing block as the editors compose it now.
    QString BuildAlamatSurat() const;
    // The "Refresh" button: a block that holds text is replaced only after the question.
    void RefreshAlamatSurat();

    // A block of lines, each left out when blank: the name, the address, "Kel.x, Kec.y",
    // "Kota KodePos" and, when Phone is set, "Phone : a - b"; every line ends in a line break.
    static QString AlamatBlock(const QString& Nama, const QString& Alamat, const QString& Kel,
                               const QString& Kec, const QString& Kota, const QString& KodePos,
                               const QString* Phone1 = nullptr, const QString* Phone2 = nullptr);

protected:
    // The terms rows (caption and drop-down, DP, tempo) into Grid from Row; the next free row.
    int AddCaraBayarRows(QGridLayout* Grid, int Row);
    // A required lookup field of Table on the first page at Row of Grid: its caption, the
    // subject of its messages, its picker (filter emptied at each use); refused codes show the
    // first page. The window offers the add-master itself.
    TqoLookupField* AddLookupRow(QGridLayout* Grid, int Row, TqoTable* Table, const QString& Stem,
                                 const QString& Caption, const QString& Subject,
                                 std::function<TFormqoBrowse*()> Browse);
    // A group box "Kontak <N>" on Parent with its three editors.
    QWidget* NewContactBox(QWidget* Parent, int N, ContactEdits& Edits);
    // Captions and editors, one row each, from the grid's first row; a memo's caption at its top.
    void AddRows(QGridLayout* Grid, const QList<std::pair<const char*, QWidget*>>& Rows);
    static TqoMemo* NewMemo(QWidget* Parent, const char* Name, int MaxLength);
    // A "Refresh" button named Name that triggers Action, with the "Auto Refresh" box beside it.
    static QWidget* RefreshRow(QWidget* Parent, const char* Name, QAction* Action, QCheckBox* Box);
    // Replaces a block that holds text only when the user agrees ("<What> sudah ada. ...").
    void RefreshBlock(TqoMemo* Block, const QString& What, const QString& Composed);
    // Every editor of the pages is watched for changes, but the ones of Except (lookup fields).
    void WatchPageEditors(const QList<QWidget*>& Except);
    // The pages' editors read-only in view mode, but the ones of Except.
    void SetPageEditorsReadOnly(bool View, const QList<QWidget*>& Except);
    // The save's last step: a blank mailing block, or one under "Auto Refresh", is composed.
    void ComposeAlamatSuratWhereDue();

    // The shared fields of a partner record (Alamat ... Email, AlamatSurat and its box,
    // CaraBayar and its two figures) into the editors and back; the terms follow the kind.
    template <class R>
    void LoadPartyFields(const R& r)
    {
        ComboBoxCaraBayar->setCurrentIndex(r.CaraBayar);
        EditAlamat->setPlainText(r.Alamat);
        EditKel->setText(r.Kel);
        EditKec->setText(r.Kec);
        EditKota->setText(r.Kota);
        EditKodePos->setText(r.KodePos);
        EditPhone1->setText(r.Phone1);
        EditPhone2->setText(r.Phone2);
        EditEmail->setText(r.Email);
        EditAlamatSurat->setPlainText(r.AlamatSurat);
        CheckBoxAutoRefreshAlamatSurat->setChecked(r.AutoRefreshAlamatSurat);
    }
    template <class R>
    void CopyPartyFields(R& r) const
    {
        r.CaraBayar = ComboBoxCaraBayar->currentIndex();
        r.CaraBayarDPP = r.CaraBayar == 1 ? EditCaraBayarDPP->Value() : 0;
        r.CaraBayarTempo = r.CaraBayar == 1 || r.CaraBayar == 2 ? EditCaraBayarTempo->Value() : 0;
        r.Alamat = EditAlamat->toPlainText();
        r.Kel = EditKel->text();
        r.Kec = EditKec->text();
        r.Kota = EditKota->text();
        r.KodePos = EditKodePos->text();
        r.Phone1 = EditPhone1->text();
        r.Phone2 = EditPhone2->text();
        r.Email = EditEmail->text();
        r.AlamatSurat = EditAlamatSurat->toPlainText();
        r.AutoRefreshAlamatSurat = CheckBoxAutoRefreshAlamatSurat->isChecked();
    }
};
