/*
 * Adds a realisation filter and a date to the document report's options. The constructor builds
 * the controls, FormShow resets them at each showing, and RealisasiLines turns the chosen entry
 * into SQL conditions.
 */
#include "deliveries/qoINLDocReportForm.h"

#include <QComboBox>
#include <QLabel>

#include "forms/qoStdCtrls.h"

TFormqoINLDocReport::TFormqoINLDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId)
    : TFormqoDocReport(Owner, Global, User, MenuId)
{
    ComboBoxRealisasi = new QComboBox(this);
    ComboBoxRealisasi->setObjectName(QStringLiteral("ComboBoxRealisasi"));
    // The order matters: RealisasiLines goes by index, so a new or moved entry needs its case
    // changed too.
    ComboBoxRealisasi->addItems({QStringLiteral("Semua"), QStringLiteral("Sudah Terealisasi"),
                                 QStringLiteral("Belum Terealisasi"), QStringLiteral("Tutup")});
    EditTglRealisasi = new TqoDateTimePicker(this);
    EditTglRealisasi->setObjectName(QStringLiteral("EditTglRealisasi"));
    EditTglRealisasi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AddOption(new QLabel(QStringLiteral("Realisasi :"), this));
    AddOption(ComboBoxRealisasi);
    AddOption(new QLabel(QStringLiteral("Tgl Realisasi s/d Tgl :"), this));
    AddOption(EditTglRealisasi);
}

void TFormqoINLDocReport::FormShow()
{
    TFormqoDocReport::FormShow();
    ComboBoxRealisasi->setCurrentIndex(0);
    EditTglRealisasi->setDateTime(QDate::currentDate().startOfDay());
}

// Appends lines that begin with AND, so Sql must already hold a WHERE condition. Index 0, "Semua",
// adds nothing.
void TFormqoINLDocReport::RealisasiLines(QStringList& Sql) const
{
    switch (ComboBoxRealisasi->currentIndex()) {
    case 1:
        Sql << QStringLiteral("  AND IsTerealisasi = 1");
        break;
    case 2:
        // A closed document does not count as outstanding: with IsTerealisasi 0 and IsTutup 1 it
        // is left out here and found under index 3.
        Sql << QStringLiteral("  AND IsTerealisasi = 0") << QStringLiteral("  AND IsTutup = 0");
        break;
    case 3:
        Sql << QStringLiteral("  AND IsTutup = 1");
        break;
    default:
        break;
    }
}
