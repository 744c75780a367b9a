/*
 * Lists the means a payment can use (cash, bank, giros, down payments and ledger accounts) in one
 * uniform result with currency, rate, nominal, balance and availability. buildSql writes one
 * SELECT for each kind asked for and joins them with UNION ALL; the look-ups, the browse window
 * and GetSaldo run that text. Side chooses between the customer and supplier tables throughout.
 * The lock names at the end let a save or a void hold a means before relying on its balance.
 */
#include "cashbank/qoKBMRef.h"

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"

namespace {

// One kind of means as a branch of the list: its rows and the expressions of the columns.
// Empty currency expressions take the default currency and its rate of today.
struct TRefBranch {
    QString Jenis, Label;
    QString Table;  // the rows
    QString Joins;  // what the columns other than Saldo need
    QString After;  // joins after the ledger account's
    QString Key, Kd, Nm, Ket;
    QString IdCur, KdCur, Kurs;
    // The defaults suit cash, bank and ledger accounts, which carry no balance here: they show
    // zero and are still available.
    QString Nominal = QStringLiteral("0"), Saldo = QStringLiteral("0"), IsAvailable = QStringLiteral("1");
    // -1 marks a row tied to no party; the giro and down payment branches replace the one for
    // their side.
    QString IdMCust = QStringLiteral("-1"), IdMSup = QStringLiteral("-1");
    QString Prk;    // the ledger account's id
    QString Where;
    QList<TqoUseTerm> Terms;  // used amounts, joined on Key
};

// Gives an SQL expression, not a date. Only %1 is filled in; %d, %M and %Y stay for MySQL, so
// 2024-03-05 reads 05 March 2024.
QString dmy(const QString& Date) { return QStringLiteral("DATE_FORMAT(%1, '%d %M %Y')").arg(Date); }

// A down payment of the side: S the opening rows that are down payments, D the documents.
TRefBranch downPayment(const QString& Jenis, int Side)
{
    const bool cust = Side == 1;
    const TqoGiroSide& g = cust ? TqoGiroSide::Masuk() : TqoGiroSide::Keluar();
    const QString module = cust ? QStringLiteral("AR") : QStringLiteral("AP");
    const QString party = cust ? QStringLiteral("Cust") : QStringLiteral("Sup");
    // The names are put together from kind and party: S for a customer gives TSACust, hence table
    // qoARTSACust and key TSACust.IdTSACust, while D for a supplier gives TDPSup in qoAPTDPSup.
    // The short name is also the alias in the expressions below.
    const QString t = (Jenis == u"S" ? QStringLiteral("TSA") : QStringLiteral("TDP")) + party;
    // Cuts the four-character prefix off the table name to get the alias of its columns, as
    // qoKBTTransferD is addressed as TTransferD.
    const QString pay = g.PayLines.mid(4);
    const QString j = SqlStr(Jenis);
    // Divides each line by its own rate before summing: 1,500,000 at a rate of 15,000 counts as
    // 100. A line with rate 0 counts as nothing instead of dividing by zero. Payment lines are
    // summed undivided.
    const QString perKurs = QStringLiteral("sum(IF(%1.Kurs = 0, 0, %1.Jml / %1.Kurs))");
    TRefBranch b;
    b.Jenis = Jenis;
    b.Label = TDBMRef::KindWords().value(Jenis);
    b.Table = QStringLiteral("qo%1%2 %2").arg(module, t);
    b.Joins = QStringLiteral("LEFT OUTER JOIN qo%1M%2 M%2 ON (%3.IdM%2 = M%2.IdM%2) "
                             "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%3.IdMCurrency = MCurrency.IdMCurrency)")
                  .arg(module, party, t);
    b.Key = t + QStringLiteral(".Id") + t;
    b.Kd = b.Nm = t + QStringLiteral(".Bukti") + t;
    b.Ket = QStringLiteral("CONCAT('%1 ', M%2.NmM%2, ', ', MCurrency.KdMCurrency, ', Tgl. ', %3)")
                .arg(b.Label, party, dmy(t + QStringLiteral(".Tgl") + t));
    b.IdCur = t + QStringLiteral(".IdMCurrency");
    b.KdCur = QStringLiteral("MCurrency.KdMCurrency");
    b.Kurs = t + QStringLiteral(".Kurs");
    b.Nominal = t + (Jenis == u"S" ? QStringLiteral(".Jml") : QStringLiteral(".Total"));
    // A down payment without use in one of the three places has null there after the outer join,
    // and one null would make the whole balance null. With nominal 1,000, 300 paid, 200
    // transferred and no exchange, the balance is 500.
    b.Saldo = b.Nominal + QStringLiteral(" - Coalesce(%1.Jml, 0) - Coalesce(TTransferD.Jml, 0) - Coalesce(TGantiGiroD.Jml, 0)")
                              .arg(pay);
    b.IsAvailable = SqlOnOwnSide(b.Nominal, b.Saldo);
    (cust ? b.IdMCust : b.IdMSup) = t + QStringLiteral(".IdM") + party;
    b.Prk = QStringLiteral("M%1.IdMPrkDP").arg(party);
    // Opening rows count only when flagged as down payments; documents need no flag but must not
    // be void.
    b.Where = t + QStringLiteral(".Hapus = 0 AND ") + t + (Jenis == u"S" ? QStringLiteral(".IsDP = 1") : QStringLiteral(".Void = 0"));
    // Each term is limited to this kind because S and D ids come from different tables and can be
    // equal. Transfers are matched on the opposite MK, giro exchanges on the same one: for a
    // customer that is MK 0 for transfers and MK 1 for exchanges.
    b.Terms = {{g.PayLines, g.PayHeader, "IdMRef", pay + ".JenisMRef = " + j, "sum(" + pay + ".Jml)", g.PayCaller},
               {"qoKBTTransferD", "qoKBTTransfer", "IdMRef",
                "TTransfer.MK = " + SqlInt(1 - Side) + " AND TTransferD.JenisMRef = " + j, perKurs.arg("TTransferD"), "KTR"},
               {"qoKBTGantiGiroD", "qoKBTGantiGiro", "IdMRef",
                "TGantiGiro.MK = " + SqlInt(Side) + " AND TGantiGiroD.JenisMRef = " + j, perKurs.arg("TGantiGiroD"), "KGG"}};
    return b;
}

}  // namespace

TDBMRef::TDBMRef(QObject* Owner, TqoGlobal* Global_, int Side_, bool IncludeGiro_, bool IncludeDP_, bool IncludeAkun_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_), Side(Side_), IncludeGiro(IncludeGiro_),
      IncludeDP(IncludeDP_), IncludeAkun(IncludeAkun_)
{
}

// The closing is looked up as of the day before the period: a card from 1 March 2024 asks for the
// last one as of 29 February.
bool TDBMRef::BuildKartuSql(const QString& Kind, int Id, const QDate& DateFrom, const QDate& DateTo, QString& SQL)
{
    return CashFlowSql(Kind, Id, DateFrom, DateTo, SQL, AccountLastClosing(Connection, DateFrom.addDays(-1)));
}

// The letters are the JenisMRef values in the SQL and in the lock names, the words only what the
// user sees. An unknown letter gives an empty label through value().
const QHash<QString, QString>& TDBMRef::KindWords()
{
    static const QHash<QString, QString> words{{QStringLiteral("K"), QStringLiteral("Kas")},
                                               {QStringLiteral("B"), QStringLiteral("Bank")},
                                               {QStringLiteral("G"), QStringLiteral("Giro")},
                                               {QStringLiteral("D"), QStringLiteral("DP")},
                                               {QStringLiteral("S"), QStringLiteral("SA DP")},
                                               {QStringLiteral("P"), QStringLiteral("Akun")}};
    return words;
}

QString TDBMRef::AmbiguousText(const QString& Kode)
{
    return QStringLiteral("Kode %1 terdapat pada lebih dari satu jenis, pilih jenisnya terlebih dahulu.").arg(Kode);
}

bool TDBMRef::BuildRefSql(const QString& Kind, int Id, const QString& Code, int IdTrans, QString& SQL)
{
    return buildSql(Kind, Id, Code, IdTrans, false, SQL);
}

// An empty Kind asks for the kinds this object includes, and Id -1 for all their rows. SaldoOnly
// reduces each row to kind, id and balance and leaves out the currency read and the name joins.
// False means there is no statement to run, either after a failed read or because no kind applied.
bool TDBMRef::buildSql(const QString& Kind, int Id, const QString& Code, int IdTrans, bool SaldoOnly, QString& SQL)
{
    SQL.clear();
    // Cash, bank, giro and ledger rows carry the default currency at today's rate: read only
    // when one of them is asked for (a down payment's own look-up and a balance need neither).
    int idCur = 0;
    QString kdCur, rate;
    if (!SaldoOnly && (Kind.isEmpty() || (Kind != u"S" && Kind != u"D"))) {
        TMCurrency def;
        if (!TDBMCurrency(this, Global).GetDefault(def))
            return false;
        const std::optional<Currency> r = TDBTKurs(this, Global).RateAt(def.IdMCurrency, QDateTime::currentDateTime());
        if (!r)
            return false;
        idCur = def.IdMCurrency, kdCur = def.KdMCurrency, rate = SqlCurr(*r);
    }

    const TqoGiroSide& g = Side == 1 ? TqoGiroSide::Masuk() : TqoGiroSide::Keluar();
    // Holds a comparison without its left side, such as "= 15", so each branch can put its own key
    // in front and the use terms receive the same limit. It is empty for the whole list.
    const QString restrict = Id == -1 ? QString() : QStringLiteral("= ") + SqlInt(Id);
    // Only the kinds asked for are set up: a line's balance check names one, and setting up
    // the giro's terms for nothing took longer than the rest of the call on the client.
    const auto asked = [&Kind](const char* Jenis) { return Kind.isEmpty() || Kind == QLatin1StringView(Jenis); };
    QList<TRefBranch> branches;
    // Deleted and inactive accounts are left out. The balance stays at the default 0, which for
    // this kind does not mean that nothing is left to spend.
    if (asked("K")) {
        TRefBranch k;
        k.Jenis = "K", k.Label = KindWords().value("K"), k.Table = "qoKBMKas MKas", k.Key = "MKas.IdMKas", k.Kd = "MKas.KdMKas";
        k.Nm = k.Ket = "MKas.NmMKas", k.Prk = "MKas.IdMPrk", k.Where = "MKas.Hapus = 0 AND MKas.Aktif = 1";
        branches << k;
    }
    // IdMRef is here the id of the company's own account, not of the bank. The bank is joined only
    // for the description, which becomes null if the bank is not found.
    if (asked("B")) {
        TRefBranch b;
        b.Jenis = "B", b.Label = KindWords().value("B");
        b.Table = "qoKBMRek MRek", b.Joins = "LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)";
        b.Key = "MRek.IdMRek", b.Kd = "MRek.KdMRek", b.Nm = "MRek.NmMRek";
        b.Ket = "Concat(MBank.NmMBank, ' a.n ', MRek.NmMRek)", b.Prk = "MRek.IdMPrk";
        b.Where = "MRek.Hapus = 0 AND MRek.Aktif = 1";
        branches << b;
    }
    if (IncludeGiro && asked("G")) {
        // The giro's use as its status reads it, from the same terms.
        const QString a = g.Alias;
        TRefBranch r;
        r.Jenis = "G", r.Label = KindWords().value("G");
        r.Table = g.Table + u' ' + a;
        // The description below reads MBank, which an outgoing giro reaches through the own
        // account it is drawn on, so that side needs one more join.
        r.Joins = QString(g.Joins).replace(u'\n', u' ') +
                  (Side == 1 ? QString() : QStringLiteral(" LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)"));
        // The whole list from the kept states of the last posted month and the documents after
        // it; one giro's few rows are read along its index, which the look-up would only slow.
        const TClosing kept = Id == -1 && !SaldoOnly ? g.StatusClosing(Connection, QDateTime(), Code, IdTrans) : TClosing();
        // Has to agree with the closing given to UseJoins, because the use, cleared and bounced
        // expressions choose their text by it and must fit the joins made there.
        const bool k = kept.Exists();
        // A balance alone: the one giro's few rows summed along its index, nothing grouped.
        r.After = SaldoOnly ? QStringLiteral("  LEFT OUTER JOIN %1 %2 ON (%3.%4 = %2.%4)").arg(g.SATable, g.SAAlias, a, g.IdField)
                            : g.UseJoins(QDateTime(), restrict, Code, IdTrans, true, kept);
        r.Key = a + u'.' + g.IdField, r.Kd = a + u'.' + g.KodeField, r.Nm = a + u'.' + g.NamaField;
        r.Ket = QStringLiteral("Concat(%1, ', ', MBank.KdMBank, ' JT. ', %2)").arg(g.KetParty, dmy(a + ".TglJT"));
        r.Nominal = a + QStringLiteral(".Nominal");
        // The parentheses matter because the use may be a sum: without them only its first part
        // would be subtracted.
        r.Saldo = r.Nominal + QStringLiteral(" - (") + (SaldoOnly ? g.JmlPakaiSumSql(Code, IdTrans) : g.JmlPakaiSql(k)) + u')';
        // A cleared or bounced giro is unavailable whatever its balance. IF(x, 0, 1) turns a null
        // state into 1, so a giro with no recorded use counts as neither cleared nor bounced,
        // where a plain NOT would give null.
        r.IsAvailable = QStringLiteral("IF((%1 = 1) AND (IF(%2, 0, 1)) AND (IF(%3, 0, 1)), 1, 0)")
                            .arg(SqlOnOwnSide(r.Nominal, r.Saldo), g.ClearedSql(k), g.BouncedSql(k));
        (Side == 1 ? r.IdMCust : r.IdMSup) = a + u'.' + g.PartyField;
        r.Prk = a + QStringLiteral(".IdMPrk");
        // A void giro yields no row at all, so GetSaldo answers zero for it.
        r.Where = a + QStringLiteral(".Hapus = 0 AND ") + a + QStringLiteral(".Void = 0");
        branches << r;
    }
    if (IncludeDP)
        for (const char* jenis : {"S", "D"}) {
            if (!asked(jenis))
                continue;
            TRefBranch b = downPayment(QString::fromLatin1(jenis), Side);
            // For a balance alone the uses are subtracted as separate sums on the down payment's
            // key, starting again from the nominal. The terms are then cleared, or the loop
            // further down would also join them.
            if (SaldoOnly) {
                b.Saldo = b.Nominal;
                for (const TqoUseTerm& t : b.Terms)
                    b.Saldo += QStringLiteral(" - ") + UseTermSum(t, b.Key, Code, IdTrans);
                b.Terms.clear();
            }
            branches << b;
        }
    // The ledger account is itself the row, so its key and its posting account are the same id.
    if (IncludeAkun && asked("P")) {
        TRefBranch p;
        p.Jenis = "P", p.Label = KindWords().value("P"), p.Table = "qoGLMPrk MPrk", p.Key = "MPrk.IdMPrk", p.Kd = "MPrk.KdMPrk";
        p.Nm = p.Ket = "MPrk.NmMPrk", p.Prk = "MPrk.IdMPrk";
        p.Where = "MPrk.Hapus = 0 AND MPrk.Aktif = 1 AND MPrk.Periode = 0";
        branches << p;
    }
    QStringList parts;
    // UNION ALL matches columns by position, so each branch must give the same columns in the same
    // order. The casts give amounts and descriptions one type, though some branches supply a
    // literal 0 and others a computed value.
    for (const TRefBranch& b : branches) {
        QString s;
        if (SaldoOnly) {
            s = QStringLiteral("SELECT '%1' as JenisMRef, %2 as IdMRef, CAST(%3 as DECIMAL(19,4)) as Saldo\n  FROM ")
                    .arg(b.Jenis, b.Key, b.Saldo) +
                b.Table;
        } else {
            // The expressions go in through a single arg call, which does not search the inserted
            // text again; a marker-like sequence inside one of them is left alone.
            s = QStringLiteral("SELECT '%1' as JenisMRef, '%2' as LabelMRef, %3 as IdMRef, %4 as KdMRef, %5 as NmMRef, "
                               "Cast(%6 as char(500)) as KeteranganMRef, ")
                    .arg(b.Jenis, b.Label, b.Key, b.Kd, b.Nm, b.Ket) +
                (b.IdCur.isEmpty() ? SqlInt(idCur) : b.IdCur) + QStringLiteral(" as IdMCurrency, ") +
                (b.KdCur.isEmpty() ? SqlStr(kdCur) : b.KdCur) + QStringLiteral(" as KdMCurrency, ") +
                (b.Kurs.isEmpty() ? rate : b.Kurs) +
                QStringLiteral(" as Kurs, CAST(%1 as DECIMAL(19,4)) as Nominal, CAST(%2 as DECIMAL(19,4)) as Saldo, %3 as IsAvailable, %4 as IdMCust, %5 as IdMSup, "
                               "%6 as IdMPrk, MPrk.KdMPrk, MPrk.NmMPrk, CONCAT(MPrk.KdMPrk, ' - ', MPrk.NmMPrk) as KdNmMPrk"
                               "\n  FROM ")
                    .arg(b.Nominal, b.Saldo, b.IsAvailable, b.IdMCust, b.IdMSup, b.Prk) +
                b.Table;
            if (!b.Joins.isEmpty())
                s += u' ' + b.Joins;
            // The ledger branch already selects from qoGLMPrk as MPrk, and joining the same alias
            // twice would be an SQL error.
            if (b.Jenis != u"P")
                s += QStringLiteral(" LEFT OUTER JOIN qoGLMPrk MPrk ON (%1 = MPrk.IdMPrk AND MPrk.Periode = 0)").arg(b.Prk);
        }
        if (!b.After.isEmpty())
            s += u'\n' + b.After;
        for (const TqoUseTerm& t : b.Terms)
            s += u'\n' + UseTermJoin(t, b.Key, QDateTime(), restrict, Code, IdTrans);
        s += QStringLiteral("\n WHERE ") + b.Where;
        // The limit is set inside each branch on its real key column, so the rows are narrowed
        // before the branches are combined.
        if (!restrict.isEmpty())
            s += QStringLiteral(" AND ") + b.Key + u' ' + restrict;
        parts << s;
    }
    // Rows of different kinds differ in JenisMRef, so plain UNION would only add the work of
    // looking for duplicates. If no branch applied, as for kind P on an object without
    // IncludeAkun, the text is empty and the answer is false with no database error.
    SQL = parts.join(QStringLiteral("\nUNION ALL\n"));
    return !SQL.isEmpty();
}

// Wraps the list as a derived table so that conditions can use its column names, such as KdMRef,
// which a WHERE inside the branches could not. Where is appended as it stands, so a condition
// containing OR needs its own parentheses.
TqoFind TDBMRef::getWhere(const QString& Kind, int Id, const QString& Condition, const QString& Code, int IdTrans,
                          const QString& Where, TMRef& MRef, bool RefuseSeveral)
{
    const int errors = Connection->Errors();
    QString sql;
    // No statement: a kind this side does not list (nothing found) or the default currency
    // unread (its error shown).
    if (!BuildRefSql(Kind, Id, Code, IdTrans, sql))
        return Connection->Errors() == errors ? TqoFind::NotFound : TqoFind::Failed;
    QString where = Condition;
    if (!Where.trimmed().isEmpty())
        where += QStringLiteral("  AND ") + Where;
    if (!OpenSQL(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") MRef WHERE ") + where))
        return TqoFind::Failed;
    const int rows = RecordCount();
    TqoFind answer = TqoFind::NotFound;
    // Ids and codes are unique at most within a kind, so an empty Kind can match several rows: id
    // 5 may be both a cash account and a bank account. GetById takes the first row returned;
    // GetByKode refuses and tells the user to choose the kind.
    if (rows == 1 || (rows > 1 && !RefuseSeveral)) {
        readRecord(MRef);
        answer = TqoFind::Found;
    } else if (rows > 1) {
        Global->ShowError(AmbiguousText(FieldByName("KdMRef").AsString()));
        answer = TqoFind::Failed;
    }
    Close();
    return answer;
}

TqoFind TDBMRef::GetById(const QString& Kind, int Id, const QString& Code, int IdTrans, const QString& Where,
                         TMRef& MRef)
{
    return getWhere(Kind, Id, QStringLiteral("IdMRef = ") + SqlInt(Id), Code, IdTrans, Where, MRef, false);
}

// A code cannot be turned into the id limit, so the list of the kind is built whole and filtered
// from outside.
TqoFind TDBMRef::GetByKode(const QString& Kind, const QString& KdMRef, const QString& Code, int IdTrans,
                           const QString& Where, TMRef& MRef)
{
    return getWhere(Kind, -1, QStringLiteral("KdMRef = ") + SqlStr(KdMRef), Code, IdTrans, Where, MRef, true);
}

TqoFind TDBMRef::GetByKodeKindFirst(const QString& Kind, const QString& KdMRef, const QString& Code, int IdTrans,
                                    const QString& Where, TMRef& MRef)
{
    // The wider search runs only when nothing was found. A failure is handed back as it is,
    // because its message has been shown. After the second search the means may be of another kind
    // than asked for, so callers must take the kind from MRef.
    const TqoFind own = GetByKode(Kind, KdMRef, Code, IdTrans, Where, MRef);
    return own == TqoFind::NotFound && !Kind.isEmpty() ? GetByKode(QString(), KdMRef, Code, IdTrans, Where, MRef) : own;
}

Currency TDBMRef::GetSaldo(const QString& Kind, int Id, const QString& Code, int IdTrans)
{
    // A save reads its lines' balances again under its locks, and a line is checked again as
    // it is edited: each statement is built once.
    const auto key = std::make_tuple(Kind, Id, Code, IdTrans);
    // Only the statement is kept, never the balance, which is read anew on each call. The text
    // does not go stale because a balance statement contains neither today's rate nor a posted
    // month.
    auto it = SaldoSql_.find(key);
    if (it == SaldoSql_.end()) {
        QString sql;
        // Only the balance: no names, currency or state, so none of their joins or reads.
        if (!buildSql(Kind, Id, Code, IdTrans, true, sql))
            return Currency();
        // Keeps the map small by emptying it once it holds 64 statements; a dropped one is simply
        // built again.
        if (SaldoSql_.size() >= 64)
            SaldoSql_.clear();
        it = SaldoSql_.emplace(key, sql).first;
    }
    if (!OpenSQL(it->second))
        return Currency();
    // Zero stands for an empty balance, a missing row and a failed read alike. A caller that must
    // know the difference compares the connection's error count, as LockedGiroSaldo does.
    const Currency saldo = Eof() ? Currency() : FieldByName("Saldo").AsCurrency();
    Close();
    return saldo;
}

TFormqoBrowse* TDBMRef::Browse()
{
    return Lookup_.Get(parent(), Global, nullptr, [this](TFormqoBrowse& B) {
        loadWith(B, QString(), -1, QString(), -1);
        B.Fields.Clear();
        B.Fields.AddEx("Id", "IdMRef", "IdMRef", 3, 0, false);
        B.Fields.AddEx("JenisMRef", "JenisMRef", "JenisMRef", 1, 0, false);
        B.Fields.Add("Jenis", "LabelMRef", "LabelMRef", 1, 80);
        B.Fields.Add("Kode", "KdMRef", "KdMRef", 1, 80);
        B.Fields.AddEx("Nama", "NmMRef", "NmMRef", 1, 0, false);
        B.Fields.Add("Keterangan", "KeteranganMRef", "KeteranganMRef", 1, 200);
        B.Fields.Add("Nominal", "Nominal", "Nominal", TqoFieldType::Currency, 80);
        B.Fields.Add("Saldo", "Saldo", "Saldo", TqoFieldType::Currency, 80);
        B.Fields.AddEx("Kurs", "Kurs", "Kurs", TqoFieldType::Currency, 80, Side == 0);
        B.Fields.Add("Akun", "KdNmMPrk", "KdNmMPrk", 1, 120);
        B.IdFieldName = "IdMRef";
        B.KodeFieldName = "KdMRef";
        // The id alone does not identify a row of this list, since kinds share id values, so the
        // kind goes along as the second key.
        B.Key2FieldName = "JenisMRef";
        B.NamaFieldName = "NmMRef";
        B.Key4FieldName = "KeteranganMRef";
        B.DefaultFilterFieldIdx = 2;
        B.DefaultOrderFieldIdx = 1;
    });
}

// Puts a loader for the given means in place of the one for the whole list that Browse sets up.
void TDBMRef::SetBrowseSql(const QString& Kind, int Id, const QString& Code, int IdTrans)
{
    loadWith(*Browse(), Kind, Id, Code, IdTrans);
}

// The arguments are captured by value because the loader stays with the window and runs again long
// after this call. Running it once at the end gives the window its FROM text at once.
void TDBMRef::loadWith(TFormqoBrowse& B, const QString& Kind, int Id, const QString& Code, int IdTrans)
{
    // Made again before each load: the giros' kept month may have been posted or taken back.
    TFormqoBrowse* browse = &B;
    B.BeforeLoad = [this, browse, Kind, Id, Code, IdTrans] {
        QString sql;
        const bool built = BuildRefSql(Kind, Id, Code, IdTrans, sql);
        browse->FromText = QStringLiteral("( ") + sql + QStringLiteral(" ) MRef");
        return built;
    };
    B.BeforeLoad();
}

// Side 1, kind G and id 15 give "MRef 1G 15". Side and kind are part of the name because ids
// repeat between registers. The lock works only if everyone builds the name here, since a
// different spelling would be a different lock.
QString TDBMRef::LockNameOf(int Side, const QString& Kind, int Id)
{
    return QStringLiteral("MRef %1%2 %3").arg(Side).arg(Kind).arg(Id);
}

bool TDBMRef::LockedGiroSaldo(TqoGlobal* Global, int Side, int Id, Currency& Saldo)
{
    TqoDBMySQL* c = Global->Connection;
    // The lock comes before the read: a balance read first could be spent by another save before
    // the lock is held.
    if (!c->LockName(LockNameOf(Side, QStringLiteral("G"), Id)))
        return false;
    const int errors = c->Errors();
    // Giros have to be included in this object, or kind G would give no statement and a zero
    // balance without an error. The error count is compared because GetSaldo itself cannot report
    // a failure.
    Saldo = TDBMRef(nullptr, Global, Side, true, true, false).GetSaldo(QStringLiteral("G"), Id, QString(), -1);
    return c->Errors() == errors;
}

// The statement must return the kind in its first column and the id in its second. Names are added
// to what the list already holds, and a means that comes up twice is added twice.
bool TDBMRef::LockNamesOfMeans(TqoQuery& Q, int Side, const QString& Sql, QStringList& Names)
{
    if (!Q.OpenSQL(Sql))
        return false;
    // Cash, bank and ledger accounts have no balance a save weighs.
    for (; !Q.Eof(); Q.Next()) {
        const QString kind = Q.Field(0).AsString();
        if (kind == u"G" || kind == u"S" || kind == u"D")
            Names << LockNameOf(Side, kind, Q.Field(1).AsInteger());
    }
    Q.Close();
    return true;
}

// Needs an open result standing on a row, so getWhere calls it before Close. Availability, party
// ids and the ledger account are in the result but are not copied.
void TDBMRef::readRecord(TMRef& M)
{
    M.JenisMRef = FieldByName("JenisMRef").AsString();
    M.LabelMRef = FieldByName("LabelMRef").AsString();
    M.IdMRef = FieldByName("IdMRef").AsInteger();
    M.KdMRef = FieldByName("KdMRef").AsString();
    M.NmMRef = FieldByName("NmMRef").AsString();
    M.KeteranganMRef = FieldByName("KeteranganMRef").AsString();
    M.IdMCurrency = FieldByName("IdMCurrency").AsInteger();
    M.KdMCurrency = FieldByName("KdMCurrency").AsString();
    M.Kurs = FieldByName("Kurs").AsCurrency();
    M.Nominal = FieldByName("Nominal").AsCurrency();
    M.Saldo = FieldByName("Saldo").AsCurrency();
}
