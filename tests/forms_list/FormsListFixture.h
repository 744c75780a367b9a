/*
 * Puts the database, the layout file and the scripted dialogs into a known state before each test
 * and opens the list window that the tests drive. One GlobalFixture per suite is reached through
 * fx, and SetUp resets what tests change in it, so rows and grants have to be in place before
 * openList builds a window. The helpers then act on that window as a user would and read its rows
 * back in display order.
 */
#pragma once
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/qoLayoutFile.h"
#include "foundation/qoSYMUser.h"
#include "tests/forms_list/StnWindows.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

// One context for the binary; each test starts from the same units and an empty layout file.
class FormsListTest : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    static constexpr int MenuId = 101;
    static constexpr int LevelId = 7;
    TMUser developer;
    TMUser clerk;  // a user of level 7, whose grants each test sets

    // Runs once for each suite built on this fixture. GoogleTest finishes one suite before it
    // starts the next, so the shared pointer is free again by then.
    static void SetUpTestSuite() { fx = new GlobalFixture(); }
    static void TearDownTestSuite()
    {
        delete fx;
        fx = nullptr;
    }

    void SetUp() override
    {
        QFile::remove(TqoLayoutFile::DefaultFileName());
        exec("DELETE FROM qoINMStn");
        // Unit 6 is marked deleted, unit 3 is inactive, and units 2 and 3 sit on the first and
        // last second of one day to probe the date filters.
        exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn, Aktif, Hapus, TglCreate) VALUES "
             "(1, 'KG', 'Kilogram', 1, 0, '2024-03-05 08:30:00'),"
             "(2, 'GR', 'Gram', 1, 0, '2024-03-06 00:00:00'),"
             "(3, 'LTR', 'Liter', 0, 0, '2024-03-06 23:59:59'),"
             "(4, 'PCS', 'Pieces', 1, 0, '2024-03-07 10:00:00'),"
             "(5, 'BOX', 'Box kg', 1, 0, '2024-03-08 10:00:00'),"
             "(6, 'OLD', 'Dihapus', 1, 1, '2024-01-01 00:00:00')");
        exec("DELETE FROM qoSYMUser");
        exec("DELETE FROM qosytlevelmanager");
        exec("DELETE FROM qosymmenuitem");
        exec("DELETE FROM qosymhakakses");
        exec("DELETE FROM qoSYLogTrans");
        exec("INSERT INTO qosymmenuitem (IdMMenuItem, KdMMenuItem, NmMMenuItem, IsShow) VALUES (101, 'STN', 'Satuan', 1)");
        for (int r = 1; r <= 9; ++r)
            exec(QStringLiteral("INSERT INTO qosymhakakses (IdMHakAkses, KdMHakAkses) VALUES (%1, 'R%1')").arg(r));
        exec("INSERT INTO qoSYMUser (IdMUser, KdMUser, NmMUser, IdMLevel, Aktif, Hapus) VALUES "
             "(11, 'ANI', 'Ani', 7, 1, 0), (12, 'BUDI', 'Budi', 7, 1, 0)");
        TDBMUser users(nullptr, &fx->global());
        // The user table holds only ids 11 and 12 here, so the lookup of -1 has to succeed without
        // a row.
        ASSERT_TRUE(users.GetById(-1, developer));
        ASSERT_TRUE(users.GetById(11, clerk));
        fx->dialogs.clear();
        fx->dialogs.answers.clear();
        fx->dialogs.inputs.clear();
        fx->dialogs.fileNames.clear();
    }

    // Grants of level 7 on the list's menu: 1 add ... 9 change code.
    static void grant(std::initializer_list<int> rights)
    {
        // Clears the grants of every level, so an empty list leaves none.
        exec("DELETE FROM qosytlevelmanager");
        for (int r : rights)
            exec(QStringLiteral("INSERT INTO qosytlevelmanager (IdMLevel, IdMMenuItem, IdMHakAkses) VALUES (7, 101, %1)")
                     .arg(r));
    }

    std::unique_ptr<TFormTestStn> openList(const TMUser& user, const QString& extraColumns = QString(),
                                           bool show = true)
    {
        std::unique_ptr<TFormTestStn> w(CreateForm<TFormTestStn>(nullptr, &fx->global(), user, MenuId, QString()));
        // Replaced before the window is shown; with show false the caller can still set flags and
        // presets.
        if (!extraColumns.isEmpty())
            w->DesignSQL = TFormTestStn::ListSQL(extraColumns);
        if (show)
            w->show();
        return w;
    }

    // Chooses a column and an operator of a filter row by their texts.
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // sent by hand.
        emit box->activated(i);
    }

    static QStringList column(TqoDataGridModel* model, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->Value(r, field).toString();
        return out;
    }
};

}  // namespace ombrit::test
