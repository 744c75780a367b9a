/*
 * Holds the three descriptions of giro documents and the line table they share. The descriptions
 * are plain data: table and column names, number prefixes, captions and message parts from which
 * the header and line classes build their SQL and texts. Clearing names bounce as its next
 * document and bounce names replacement, which is how CheckInUse finds what locks a document.
 * TDBTGiroDocD joins a description with the register of its direction to read lines with their
 * giro's details, and writes back only the line's own columns.
 */
#include "cashbank/qoKBTGiroDoc.h"

#include "foundation/qoGlobal.h"
#include "platform/data/qoMemDataSet.h"

const TqoGiroDocKind& TqoGiroDocKind::Pencairan()
{
    // Built once on first use and kept until the program ends, so the tables and forms can hold a
    // reference to it instead of a copy.
    static const TqoGiroDocKind kind{
        .Table = QStringLiteral("qoKBTCairGiro"),
        .Alias = QStringLiteral("TCairGiro"),
        .IdField = QStringLiteral("IdTCairGiro"),
        .BuktiField = QStringLiteral("BuktiTCairGiro"),
        .DateField = QStringLiteral("TglTCairGiro"),
        .LineTable = QStringLiteral("qoKBTCairGiroD"),
        .LineAlias = QStringLiteral("TCairGiroD"),
        .LineIdField = QStringLiteral("IdTCairGiroD"),
        .JenisTrans = QStringLiteral("KCG"),
        .PrefixMasuk = QStringLiteral("CM"),
        .PrefixKeluar = QStringLiteral("CK"),
        .Noun = QStringLiteral("Pencairan giro"),
        .CaptionMasuk = QStringLiteral("Pencairan Giro Masuk"),
        .CaptionKeluar = QStringLiteral("Pencairan Giro Keluar"),
        .NextTable = QStringLiteral("qoKBTTolakGiro"),
        .NextLineTable = QStringLiteral("qoKBTTolakGiroD"),
        .NextIdField = QStringLiteral("IdTTolakGiro"),
        .NextBuktiField = QStringLiteral("BuktiTTolakGiro"),
        .NextText = QStringLiteral(" sudah pernah ditolak pada transaksi tolak giro "),
        .EffectsSql = QStringLiteral("SELECT 'G', IdMGiro FROM qoKBTCairGiroD WHERE IdTCairGiro = %1"),
    };
    return kind;
}

const TqoGiroDocKind& TqoGiroDocKind::Penolakan()
{
    // The next document is a replacement, which names its one giro on the header. NextLineTable is
    // therefore empty, and CheckInUse reads m.IdMGiro without joining any lines.
    static const TqoGiroDocKind kind{
        .Table = QStringLiteral("qoKBTTolakGiro"),
        .Alias = QStringLiteral("TTolakGiro"),
        .IdField = QStringLiteral("IdTTolakGiro"),
        .BuktiField = QStringLiteral("BuktiTTolakGiro"),
        .DateField = QStringLiteral("TglTTolakGiro"),
        .LineTable = QStringLiteral("qoKBTTolakGiroD"),
        .LineAlias = QStringLiteral("TTolakGiroD"),
        .LineIdField = QStringLiteral("IdTTolakGiroD"),
        .JenisTrans = QStringLiteral("KTG"),
        .PrefixMasuk = QStringLiteral("TM"),
        .PrefixKeluar = QStringLiteral("TK"),
        .Noun = QStringLiteral("Tolakan giro"),
        .CaptionMasuk = QStringLiteral("Tolakan Giro Masuk"),
        .CaptionKeluar = QStringLiteral("Tolakan Giro Keluar"),
        .NextTable = QStringLiteral("qoKBTGantiGiro"),
        .NextLineTable = QString(),
        .NextIdField = QStringLiteral("IdTGantiGiro"),
        .NextBuktiField = QStringLiteral("BuktiTGantiGiro"),
        .NextText = QStringLiteral(" sudah pernah diganti pada transaksi penggantian giro "),
        .EffectsSql = QStringLiteral("SELECT 'G', IdMGiro FROM qoKBTTolakGiroD WHERE IdTTolakGiro = %1"),
    };
    return kind;
}

// The replacement's lines name means of payment, not giros: only its header, numbering, list
// and posted lock take the shape. Nothing later locks it.
const TqoGiroDocKind& TqoGiroDocKind::Penggantian()
{
    // The Next fields are left out and stay empty, so CheckInUse stops after the posted test.
    // EffectsSql has %1 twice, and a single arg() call fills both. Its first half gives the
    // replaced giro as type 'G', the second the type and id of each means spent; UNION ALL keeps
    // repeated rows.
    static const TqoGiroDocKind kind{
        .Table = QStringLiteral("qoKBTGantiGiro"),
        .Alias = QStringLiteral("TGantiGiro"),
        .IdField = QStringLiteral("IdTGantiGiro"),
        .BuktiField = QStringLiteral("BuktiTGantiGiro"),
        .DateField = QStringLiteral("TglTGantiGiro"),
        .LineTable = QStringLiteral("qoKBTGantiGiroD"),
        .LineAlias = QStringLiteral("TGantiGiroD"),
        .LineIdField = QStringLiteral("IdTGantiGiroD"),
        .JenisTrans = QStringLiteral("KGG"),
        .PrefixMasuk = QStringLiteral("GM"),
        .PrefixKeluar = QStringLiteral("GK"),
        .Noun = QStringLiteral("Penggantian giro"),
        .CaptionMasuk = QStringLiteral("Penggantian Giro Masuk"),
        .CaptionKeluar = QStringLiteral("Penggantian Giro Keluar"),
        .EffectsSql = QStringLiteral("SELECT 'G', IdMGiro FROM qoKBTGantiGiro WHERE IdTGantiGiro = %1 UNION ALL "
                                     "SELECT JenisMRef, IdMRef FROM qoKBTGantiGiroD WHERE IdTGantiGiro = %1"),
    };
    return kind;
}

// Kind is kept as a reference, so the description passed in must outlive this object, as the
// static ones do.
TDBTGiroDocD::TDBTGiroDocD(QObject* Owner, TqoGlobal* Global, const TqoGiroDocKind& Kind_, int MK_)
    : TqoDocLines(Owner, Global->Connection, Kind_.LineTable, Kind_.LineIdField, Kind_.IdField),
      Kind(Kind_),
      MK(MK_)
{
}

// Ends with the joins and a line break, so a caller can append its WHERE directly. The outer join
// keeps a line whose giro row is not found, with the giro's columns null.
void TDBTGiroDocD::BuildSelectSql(QString& SQL) const
{
    const TqoGiroSide& s = GiroSideOf(MK);
    const QString l = Kind.LineAlias, g = s.Alias;
    // Concat yields null as soon as one part is null, so a giro without a due date gets no
    // KeteranganMGiro at all. The date reads like "05 May 2024", and the cast to 500 characters
    // matches the field size in DefineFields.
    SQL = QStringLiteral("SELECT ") + l + QStringLiteral(".*, 0 as IsNew\n, ") + g + u'.' + s.KodeField +
          QStringLiteral(" as KdMGiro, ") + g + u'.' + s.NamaField + QStringLiteral(" as NmMGiro, ") + g +
          QStringLiteral(".Nominal\n, Cast(Concat(") + s.KetParty + QStringLiteral(", ', ', ") + s.KetDrawnOn +
          QStringLiteral(", ' JT. ', DATE_FORMAT(") + g +
          QStringLiteral(".TglJT, '%d %M %Y')) as char(500)) as KeteranganMGiro\nFROM ") + Kind.LineTable + u' ' +
          l + QStringLiteral("\nLEFT OUTER JOIN ") + s.Table + u' ' + g + QStringLiteral(" ON (") + l +
          QStringLiteral(".IdMGiro = ") + g + u'.' + s.IdField + QStringLiteral(")\n") + s.Joins + u'\n';
}

// The names must match the columns BuildSelectSql returns. KdMGiro, NmMGiro, Nominal and
// KeteranganMGiro come from the register for display and are absent from LineColumns, so edits to
// them are not stored.
void TDBTGiroDocD::DefineFields(TqoMemDataSet& L) const
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(Kind.LineIdField, TqoFieldKind::Integer, 0, true);
    L.AddField(Kind.IdField, TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMGiro"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("KdMGiro"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMGiro"), TqoFieldKind::String, 358);
    L.AddField(QStringLiteral("Nominal"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("KeteranganMGiro"), TqoFieldKind::String, 500);
}

QString TDBTGiroDocD::LineColumns() const
{
    return QStringLiteral("IdMGiro, Keterangan");
}

// Gives the values in the order of LineColumns; a column added there needs its value at the same
// place here.
QString TDBTGiroDocD::LineValues(const TqoMemDataSet& L, int Row) const
{
    return IntAt(L, Row, QStringLiteral("IdMGiro")) + QStringLiteral(", ") + StrAt(L, Row, QStringLiteral("Keterangan"));
}
