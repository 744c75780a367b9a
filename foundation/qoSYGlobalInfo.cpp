/*
 * Stores and loads the company row of qoSYGlobalInfo and the integer settings of qoSYSettingInfo,
 * mostly through SQL text built from formatted values. InsertRow and UpdateRow share one column
 * list and then pass the picture to SaveLogo, which binds it in a statement of its own. GetById
 * goes the other way, filling the fields through ReadRecord and then choosing the logo from the
 * row or from a file. The logo's path has forward slashes in the table and backslashes in memory,
 * so it is converted on each crossing.
 */
#include "foundation/qoSYGlobalInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include "foundation/query/qoSQLFormat.h"

namespace {

const QString kTable = QStringLiteral("qoSYGlobalInfo");

QString slashed(QString s)
{
    return s.replace(u'\\', u'/');
}

QString backslashed(QString s)
{
    return s.replace(u'/', u'\\');
}

// Every column of the insert but the key, in its order, with its SQL value.
QList<QPair<QString, QString>> columns(const TGlobalInfo& I)
{
    // A new column needs an entry here, which serves both insert and update, and a matching line
    // in ReadRecord. Logo is absent because SaveLogo writes it separately.
    return {
        {"NmComp", SqlStr(I.NmComp)},
        {"AlamatComp", SqlStr(I.AlamatComp)},
        {"KelComp", SqlStr(I.KelComp)},
        {"KecComp", SqlStr(I.KecComp)},
        {"KotaComp", SqlStr(I.KotaComp)},
        {"KodePosComp", SqlStr(I.KodePosComp)},
        {"Phone1Comp", SqlStr(I.Phone1Comp)},
        {"Phone2Comp", SqlStr(I.Phone2Comp)},
        {"FaxComp", SqlStr(I.FaxComp)},
        {"EmailComp", SqlStr(I.EmailComp)},
        {"LogoFileName", SqlStr(slashed(I.LogoFileName))},
        {"ProfileComp", SqlStr(I.ProfileComp)},
        {"NPWP", SqlStr(I.NPWP)},
        {"NmPajak", SqlStr(I.NmPajak)},
        {"AlamatPajak", SqlStr(I.AlamatPajak)},
        {"KelPajak", SqlStr(I.KelPajak)},
        {"KecPajak", SqlStr(I.KecPajak)},
        {"KotaPajak", SqlStr(I.KotaPajak)},
        {"KodePosPajak", SqlStr(I.KodePosPajak)},
        {"ProfilePajak", SqlStr(I.ProfilePajak)},
        {"NmKirim", SqlStr(I.NmKirim)},
        {"AlamatKirim", SqlStr(I.AlamatKirim)},
        {"KelKirim", SqlStr(I.KelKirim)},
        {"KecKirim", SqlStr(I.KecKirim)},
        {"KotaKirim", SqlStr(I.KotaKirim)},
        {"KodePosKirim", SqlStr(I.KodePosKirim)},
        {"ProfileKirim", SqlStr(I.ProfileKirim)},
        {"LastVersion", SqlStr(I.LastVersion)},
        {"IdMUserCreate", SqlInt(I.IdMUserCreate)},
        {"TglCreate", SqlDateTime(I.TglCreate)},
        {"IdMUserUpdate", SqlInt(I.IdMUserUpdate)},
        {"TglUpdate", SqlDateTime(I.TglUpdate)},
    };
}

}  // namespace

bool TDBGlobalInfo::InsertRow(const TGlobalInfo& Info)
{
    QStringList names{QStringLiteral("IdGlobalInfo")};
    QStringList values{SqlInt(Info.IdGlobalInfo)};
    // Names and values grow in step; the insert pairs them by position alone.
    for (const auto& [name, value] : columns(Info)) {
        names << name;
        values << value;
    }
    if (!InsertInto(kTable, names.join(QStringLiteral(", ")), values.join(QStringLiteral(" ,"))))
        return false;
    // The row must exist first, since SaveLogo is an UPDATE and would match nothing. A false
    // result can thus come after the row itself was written.
    return SaveLogo(Info.IdGlobalInfo, Info.Logo);
}

// Overwrites every listed column, the creation user and time included, so Info should hold the
// complete record and not just the changed fields.
bool TDBGlobalInfo::UpdateRow(const TGlobalInfo& Info)
{
    QStringList set;
    for (const auto& [name, value] : columns(Info))
        set << name + QStringLiteral(" = ") + value;
    if (!UpdateSet(kTable, set.join(QStringLiteral(" ,")),
                   QStringLiteral("IdGlobalInfo = ") + SqlInt(Info.IdGlobalInfo)))
        return false;
    return SaveLogo(Info.IdGlobalInfo, Info.Logo);
}

bool TDBGlobalInfo::SaveLogo(int Id, const QByteArray& Picture)
{
    // The shared Query_ is about to be replaced, so a result still open on it is ended first.
    Close();
    Query_ = NewStatement();
    const QString text =
        QStringLiteral("UPDATE qoSYGlobalInfo SET Logo = :paramLogo WHERE IdGlobalInfo = ") +
        SqlInt(Id);
    bool ok = Query_.prepare(text);
    if (ok) {
        // The placeholder is the four bytes of the word, not an SQL NULL. Being shorter than 5
        // bytes, it gets kind 0 from BlobImageKind, and GetById then turns to the file.
        Query_.bindValue(QStringLiteral(":paramLogo"),
                         Picture.isEmpty() ? QByteArray("null") : Picture);
        ok = Query_.exec();
    }
    // The error is copied before Query_ is replaced, because the fresh query no longer knows it.
    const QSqlError error = Query_.lastError();
    Query_ = QSqlQuery();
    if (!ok)
        HandleQueryError(error);
    return ok;
}

bool TDBGlobalInfo::SetLastVersion(int Id, const QString& Version)
{
    return UpdateSet(kTable, QStringLiteral("LastVersion = ") + SqlStr(Version),
                     QStringLiteral("IdGlobalInfo = ") + SqlInt(Id));
}

bool TDBGlobalInfo::Exists(int Id)
{
    return RecordExists(kTable, QStringLiteral("IdGlobalInfo = ") + SqlInt(Id));
}

// Needs an open result standing on a row, and neither moves nor closes it. Logo is left untouched,
// as GetById decides that one.
void TDBGlobalInfo::ReadRecord(TGlobalInfo& I)
{
    auto s = [this](const char* name) { return FieldByName(QLatin1String(name)).AsString(); };
    I.IdGlobalInfo = FieldByName(QStringLiteral("IdGlobalInfo")).AsInteger();
    I.NmComp = s("NmComp");
    I.AlamatComp = s("AlamatComp");
    I.KelComp = s("KelComp");
    I.KecComp = s("KecComp");
    I.KotaComp = s("KotaComp");
    I.KodePosComp = s("KodePosComp");
    I.Phone1Comp = s("Phone1Comp");
    I.Phone2Comp = s("Phone2Comp");
    I.FaxComp = s("FaxComp");
    I.EmailComp = s("EmailComp");
    I.LogoFileName = backslashed(s("LogoFileName"));
    I.ProfileComp = s("ProfileComp");
    I.NPWP = s("NPWP");
    I.NmPajak = s("NmPajak");
    I.AlamatPajak = s("AlamatPajak");
    I.KelPajak = s("KelPajak");
    I.KecPajak = s("KecPajak");
    I.KotaPajak = s("KotaPajak");
    I.KodePosPajak = s("KodePosPajak");
    I.ProfilePajak = s("ProfilePajak");
    I.NmKirim = s("NmKirim");
    I.AlamatKirim = s("AlamatKirim");
    I.KelKirim = s("KelKirim");
    I.KecKirim = s("KecKirim");
    I.KotaKirim = s("KotaKirim");
    I.KodePosKirim = s("KodePosKirim");
    I.ProfileKirim = s("ProfileKirim");
    I.LastVersion = s("LastVersion");
    I.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    I.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    I.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    I.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
}

bool TDBGlobalInfo::GetById(int Id, TGlobalInfo& Info)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoSYGlobalInfo WHERE IdGlobalInfo = ") +
                 SqlInt(Id)))
        return false;
    if (Eof()) {
        Close();
        return false;
    }
    ReadRecord(Info);
    // Must be read before Close, while the row is still current.
    const QByteArray blob = FieldByName(QStringLiteral("Logo")).AsBytes();
    // The row's LogoFileName uses "/" as stored; that is also the form the file system takes.
    const QString file = slashed(Info.LogoFileName);
    QByteArray picture;
    // Only a bitmap is taken from the row. A stored PNG, kind 4, is passed over in favour of the
    // file.
    if (BlobImageKind(blob) == 1) {
        picture = blob;
    } else if (QFileInfo::exists(file)) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            picture = f.readAll();
    } else {
        // Neither source offers a picture. Since ReadRecord leaves Logo alone, an Info reused from
        // an earlier read would otherwise keep its old one.
        Info.Logo.clear();
    }
    // A picture that cannot be read or decoded leaves the logo as it was.
    if (!picture.isEmpty() && !QImage::fromData(picture).isNull())
        Info.Logo = picture;
    Close();
    return true;
}

int TDBGlobalInfo::BlobImageKind(const QByteArray& D)
{
    // This length check also covers the fixed positions read below, the highest being index 3.
    if (D.size() < 5)
        return 0;
    // Where char is signed, the byte 0xFF reads as -1 and would never equal 0xFF; the cast makes
    // the comparisons hold.
    const auto b = [&D](int i) { return quint8(D.at(i)); };
    if (D.startsWith("BM"))
        return 1;
    if (b(0) == 0xFF && b(1) == 0xD8 && b(2) == 0xFF)
        return 2;
    if (D.startsWith("GIF"))
        return 3;
    if (b(0) == 0x89 && D.mid(1, 3) == "PNG")
        return 4;
    // This is the little-endian TIFF mark; a big-endian file starts with "MM" and yields 0.
    if (D.startsWith("II*"))
        return 5;
    return 0;
}

// ---- TDBSettingInfo ----------------------------------------------------------------------

bool TDBSettingInfo::SetValue(const QString& Item, int Value)
{
    // Depends on Item being a unique key of the table: without one nothing would count as a
    // duplicate, and each call would add a row.
    return ExecSQL(QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES (") +
                   SqlStr(Item) + QStringLiteral(" ,") + SqlInt(Value) +
                   QStringLiteral(") ON DUPLICATE KEY UPDATE Value = ") + SqlInt(Value));
}

int TDBSettingInfo::GetValue(const QString& Item)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoSYSettingInfo WHERE Item = ") + SqlStr(Item)))
        return 0;
    // The value is taken out before Close ends the result. A missing row and a stored 0 look the
    // same to the caller.
    const int value = Eof() ? 0 : FieldByName(QStringLiteral("Value")).AsInteger();
    Close();
    return value;
}

int TDBSettingInfo::GetReminderSisaWaktuDefault()
{
    const int days = GetValue(QStringLiteral("ReminderSisaWaktuDefault"));
    // Because 0 stands for "not set", it cannot be kept as a real choice: storing 0 reads back as
    // 7, while storing 3 reads back as 3. A failed read gives 7 as well.
    return days == 0 ? 7 : days;
}

void TDBSettingInfo::SetReminderSisaWaktuDefault(int Value)
{
    SetValue(QStringLiteral("ReminderSisaWaktuDefault"), Value);
}
