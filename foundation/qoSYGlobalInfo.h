#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include "foundation/query/qoQuery.h"

// The company record, row IdGlobalInfo = 1 of qoSYGlobalInfo. LogoFileName is kept in its
// "\" form; Logo holds the picture's file image (empty: no logo).
struct TGlobalInfo {
    int IdGlobalInfo = 0;
    QString NmComp;
    QString AlamatComp;
    QString KelComp;
    QString KecComp;
    QString KotaComp;
    QString KodePosComp;
    QString Phone1Comp;
    QString Phone2Comp;
    QString FaxComp;
    QString EmailComp;
    QString LogoFileName;
    QByteArray Logo;
    QString ProfileComp;
    QString NPWP;
    QString NmPajak;
    QString AlamatPajak;
    QString KelPajak;
    QString KecPajak;
    QString KotaPajak;
    QString KodePosPajak;
    QString ProfilePajak;
    QString NmKirim;
    QString AlamatKirim;
    QString KelKirim;
    QString KecKirim;
    QString KotaKirim;
    QString KodePosKirim;
    QString ProfileKirim;
    QString LastVersion;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;

    void Clear() { *this = TGlobalInfo(); }
    // The logo as a picture (null when there is none or it does not decode).
    QImage LogoImage() const { return QImage::fromData(Logo); }
};

class TDBGlobalInfo : public TqoQuery {
    Q_OBJECT
public:
    TDBGlobalInfo(QObject* Owner, TqoDBMySQL* Connection) : TqoQuery(Owner, Connection) {}

    // The insert, then SaveLogo; false when either failed.
    bool InsertRow(const TGlobalInfo& Info);
    bool UpdateRow(const TGlobalInfo& Info);
    // The logo through the one bound parameter of the system; no logo stores "null".
    // A failure goes to the error handling (the result stays false).
    bool SaveLogo(int Id, const QByteArray& Picture);
    bool SetLastVersion(int Id, const QString& Version);
    bool Exists(int Id);
    // False (Info unchanged) when there is no row or the statement failed. A bitmap logo
    // comes from the row, any other from the file LogoFileName names when it exists.
    bool GetById(int Id, TGlobalInfo& Info);
    void ReadRecord(TGlobalInfo& Info);
    // 1 bitmap, 2 JPEG, 3 GIF, 4 PNG, 5 TIFF, 0 anything else or shorter than 5 bytes.
    static int BlobImageKind(const QByteArray& Data);

private:
    QString values(const TGlobalInfo& Info, bool withNames) const;
};

// Integer settings under text names (the table qoSYSettingInfo, Item its key).
class TDBSettingInfo : public TqoQuery {
    Q_OBJECT
public:
    TDBSettingInfo(QObject* Owner, TqoDBMySQL* Connection) : TqoQuery(Owner, Connection) {}

    // One statement (insert or update of the item's row), so two workstations cannot make
    // two rows of one item. False after the error handling.
    bool SetValue(const QString& Item, int Value);
    // The stored value; 0 when the item has no row or the read failed.
    int GetValue(const QString& Item);

#define QO_SETTING_ITEM(Name)                                                                  \
    int Get##Name() { return GetValue(QStringLiteral(#Name)); }                                \
    bool Set##Name(int Value) { return SetValue(QStringLiteral(#Name), Value); }

    QO_SETTING_ITEM(IdMRekInComp)
    QO_SETTING_ITEM(ReminderAutoShow)
    QO_SETTING_ITEM(ReminderMinStockAutoShow)
    QO_SETTING_ITEM(ReminderShowPOOut)
    QO_SETTING_ITEM(ReminderShowPOIn)
    QO_SETTING_ITEM(ReminderShowPiutJT)
    QO_SETTING_ITEM(ReminderShowHutJT)
    QO_SETTING_ITEM(IdMPrkPersediaanDefault)
    QO_SETTING_ITEM(IdMPrkHPPDefault)
    QO_SETTING_ITEM(IdMPrkHutDefault)
    QO_SETTING_ITEM(IdMPrkDPSupDefault)
    QO_SETTING_ITEM(IdMPrkPiutDefault)
    QO_SETTING_ITEM(IdMPrkDPCustDefault)
    QO_SETTING_ITEM(IdMPrkKasDefault)
    QO_SETTING_ITEM(IdMPrkRekDefault)
    QO_SETTING_ITEM(IdMPrkGiroMDefault)
    QO_SETTING_ITEM(IdMPrkGiroKDefault)
    QO_SETTING_ITEM(IdMPrkBiayaPenyusutanDefault)
    QO_SETTING_ITEM(IdMPrkAkumulasiPenyusutanDefault)
    QO_SETTING_ITEM(IdMPrkModal)
    QO_SETTING_ITEM(IdMPrkLabaDitahan)
    QO_SETTING_ITEM(IdMPrkLabaBulanBerjalan)
    QO_SETTING_ITEM(IdMPrkSelisihKurs)
    QO_SETTING_ITEM(IdMPrkPembulatan)
    QO_SETTING_ITEM(IdMPrkPenjualan)
    QO_SETTING_ITEM(IdMPrkReturPenjualan)
    QO_SETTING_ITEM(IdMPrkDiskonPenjualan)
    QO_SETTING_ITEM(IdMPrkHPPPenjualan)
    QO_SETTING_ITEM(IdMPrkPendapatanLain)
    QO_SETTING_ITEM(IdMPrkKoreksiPersediaan)
    QO_SETTING_ITEM(IdMPrkKoreksiPiutang)
    QO_SETTING_ITEM(IdMPrkKoreksiHutang)
    QO_SETTING_ITEM(IdMPrkPPNPenjualan)
    QO_SETTING_ITEM(IdMPrkPPNPembelian)
#undef QO_SETTING_ITEM

    // 7 when stored as 0 or absent.
    int GetReminderSisaWaktuDefault();
    void SetReminderSisaWaktuDefault(int Value);
};
