#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMJenisPrk.h"
#include "ledger/qoGLMPrk.h"
#include "ledger/qoGLTSAPrk.h"
#include "tests/support/GlobalFixture.h"

namespace ombrit::test {

// Saves as an entry window does, as user IdMUser; an edit is checked against Loaded (the
// record as it was read). The refusal's warning, if any, goes to Message.
template <class R>
bool save(TqoTableOf<R>& Table, R& Record, int Mode, const R* Loaded = nullptr,
          QString* Message = nullptr, int IdMUser = 7)
{
    QString message;
    const bool ok = Table.SaveRow(Record, Mode, Loaded ? *Loaded : Record, IdMUser, message);
    if (Message)
        *Message = message;
    return ok;
}

// An empty chart with two account types ("AKT" active Aktiva, "OLD" inactive Biaya) and
// no posted period; every table that can name an account starts empty.
class AccountTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TDBMJenisPrk jenis{nullptr, &f.global()};
    TDBMPrk prk{nullptr, &f.global()};
    TDBTSAPrk sa{nullptr, &f.global()};
    TMJenisPrk aktiva;
    TMJenisPrk inactive;

    void SetUp() override
    {
        for (const char* table :
             {"qoGLMJenisPrk", "qoGLMPrk", "qoGLTSAPrk", "qoGLPosting", "qoGLLJurnalHrn",
              "qoINMKategoriBrg", "qoINMBrg", "qoINTPenyesuaian", "qoINTPenyesuaianD",
              "qoAPMSup", "qoAPTKorHut", "qoAPTKorHutD", "qoARMCust", "qoARTKorPiut",
              "qoARTKorPiutD", "qoKBMKas", "qoKBMRek", "qoKBMGiroM", "qoKBMGiroK",
              "qoKBTTransfer", "qoKBTTransferD", "qoGLTJurnal", "qoGLTJurnalD",
              "qoGLMFixedAsset", "qoGLMTemplate", "qoGLMTemplateD", "qoSYSettingInfo"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table)))
                << table;
        aktiva = type("AKT", "Harta Lancar", 1, true);
        inactive = type("OLD", "Biaya Lama", 5, false);
        f.dialogs.clear();
    }

    TMJenisPrk type(const char* kode, const char* nama, int tipe, bool aktif)
    {
        TMJenisPrk t;
        t.KdMJenisPrk = QString::fromUtf8(kode);
        t.NmMJenisPrk = QString::fromUtf8(nama);
        t.TipePrk = tipe;
        t.Aktif = aktif;
        EXPECT_TRUE(save(jenis, t, 1));
        return t;
    }

    TMPrk account(const char* kode, const char* nama, bool aktif = true)
    {
        TMPrk a;
        a.KdMPrk = QString::fromUtf8(kode);
        a.NmMPrk = QString::fromUtf8(nama);
        a.IdMJenisPrk = aktiva.IdMJenisPrk;
        a.Aktif = aktif;
        EXPECT_TRUE(save(prk, a, 1));
        return a;
    }

    // Period n posted, dated the first day of the given month.
    static void postPeriode(int n, QDate month)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoGLPosting (Periode, Tgl, Posted) "
                                           "VALUES (") +
                            SqlInt(n) + QStringLiteral(", ") + SqlDate(month) +
                            QStringLiteral(", 1)")));
    }
};

}  // namespace ombrit::test
