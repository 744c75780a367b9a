/*
 * Checks how window layouts are kept in an ini file, with each test working on files in its own
 * temporary folder. Values go in through the Write calls and reach the disk with UpdateFile, whose
 * result the tests check. They are then compared twice: as the exact text of the file, and as what
 * a newly made TqoLayoutFile reads back. The remaining cases cover defaults, two objects open on
 * one file, a path that cannot be written and the default file name.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/qoLayoutFile.h"

namespace {

QString readAll(const QString& path)
{
    // Opened without QIODevice::Text, so line ends reach the comparisons as they are on disk. A
    // file that cannot be opened gives an empty string, which fails against the non-empty texts
    // expected here.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeAll(const QString& path, const QString& text)
{
    QFile f(path);
    // ASSERT_TRUE returns from this helper alone, and compiles here because the helper returns
    // void; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

const QString kList = TqoLayoutFile::SectionName("FormMain", "FormqoINMStn");

}  // namespace

TEST(LayoutFile, AMissingFileOrKeyGivesTheDefaults)
{
    QTemporaryDir dir;
    TqoLayoutFile missing(dir.filePath("ombrit.Ini"));
    for (const TqoWindowLayout& l : {missing.ReadLayout(kList),
                                     missing.ReadLayout("FormMain_Other")}) {
        EXPECT_FALSE(l.Maximized);
        EXPECT_FALSE(l.Width.has_value());
        EXPECT_FALSE(l.Height.has_value());
        EXPECT_TRUE(l.ColWidths.isEmpty());
        EXPECT_FALSE(l.OrderFieldIdx.has_value());
        EXPECT_FALSE(l.OrderModeIdx.has_value());
        EXPECT_EQ(l.MaxRecords, 50);
        EXPECT_FALSE(l.DoOrder);
    }

    // Values that do not read fall back the same way.
    writeAll(dir.filePath("bad.Ini"), "[FormMain_FormqoINMStn]\nWindowState=wsMinimized\n"
                                      "Width=abc\nMaxRecords=lima\nDoOrder=ya\nColWidth_x=5\n"
                                      "ColWidth_1=\nOrderFieldIdx=-1\n");
    // wsMinimized is not taken as maximized, "abc" leaves Width unset, "lima" gives 50, and
    // neither the key ColWidth_x nor the empty ColWidth_1 adds a column.
    const TqoWindowLayout bad = TqoLayoutFile(dir.filePath("bad.Ini")).ReadLayout(kList);
    EXPECT_FALSE(bad.Maximized);
    EXPECT_FALSE(bad.Width.has_value());
    EXPECT_EQ(bad.MaxRecords, 50);
    EXPECT_FALSE(bad.DoOrder);
    EXPECT_TRUE(bad.ColWidths.isEmpty());
    EXPECT_EQ(bad.OrderFieldIdx, -1);  // read as written; the window decides it means none
}

TEST(LayoutFile, WhatAWindowWritesAtCloseReadsBackInTheSameForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ombrit.Ini");
    {
        TqoLayoutFile file(path);
        file.WriteWindow(kList, true, 1366, 705);
        // A width's place in the list becomes its key's number: 170 is third, so it is written as
        // ColWidth_2. A width of 0 is kept too.
        file.WriteColumnWidths(kList, {0, 80, 170});
        file.WriteOrder(kList, 2, 1);
        file.WriteMaxRecords(kList, " 200 ");
        const QString lookup = TqoLayoutFile::SectionName("FormqoINMBrgInput", "FormqoBrowse_1");
        file.WriteWindow(lookup, false, 640, 400);
        file.WriteMaxRecords(lookup, "semua");  // not a whole number: 50
        file.WriteDoOrder(lookup, true);
        ASSERT_TRUE(file.UpdateFile());
    }
    // Comparing the whole text also fixes the order: sections and keys stand as they were first
    // written.
    EXPECT_EQ(readAll(path),
              "[FormMain_FormqoINMStn]\nWindowState=wsMaximized\nWidth=1366\nHeight=705\n"
              "ColWidth_0=0\nColWidth_1=80\nColWidth_2=170\nOrderFieldIdx=2\nOrderModeIdx=1\n"
              "MaxRecords=200\n"
              "[FormqoINMBrgInput_FormqoBrowse_1]\nWindowState=wsNormal\nWidth=640\nHeight=400\n"
              "MaxRecords=50\nDoOrder=1\n");

    TqoLayoutFile again(path);
    const TqoWindowLayout l = again.ReadLayout("formmain_formqoinmstn");  // any case
    EXPECT_TRUE(l.Maximized);
    // An optional without a value never equals a number, so this also proves that the key was
    // read.
    EXPECT_EQ(l.Width, 1366);
    EXPECT_EQ(l.Height, 705);
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(l.ColWidths, (QMap<int, int>{{0, 0}, {1, 80}, {2, 170}}));
    EXPECT_EQ(l.OrderFieldIdx, 2);
    EXPECT_EQ(l.OrderModeIdx, 1);
    EXPECT_EQ(l.MaxRecords, 200);
    const TqoWindowLayout lookup = again.ReadLayout("FormqoINMBrgInput_FormqoBrowse_1");
    EXPECT_FALSE(lookup.Maximized);
    EXPECT_EQ(lookup.MaxRecords, 50);
    EXPECT_TRUE(lookup.DoOrder);
}

TEST(LayoutFile, AWriteKeepsWhatOthersWroteMeanwhileAndTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ombrit.Ini");
    writeAll(path, "; kept\r\n[FormMain_FormqoARMCust]\r\nmaxrecords=75\r\nColWidth_0=90\r\n\r\n"
                   "[FormMain_FormqoINMStn]\r\nWidth=700\r\n");
    TqoLayoutFile first(path);   // both windows open at once
    TqoLayoutFile second(path);
    first.WriteMaxRecords("FormMain_FormqoARMCust", "100");
    ASSERT_TRUE(first.UpdateFile());
    second.WriteInteger(kList, "Height", 500);
    ASSERT_TRUE(second.UpdateFile());

    // The new value takes the old one's place under the key's existing spelling, Height joins the
    // end of its section, and CRLF line ends become LF.
    EXPECT_EQ(readAll(path), "; kept\n[FormMain_FormqoARMCust]\nmaxrecords=100\nColWidth_0=90\n\n"
                             "[FormMain_FormqoINMStn]\nWidth=700\nHeight=500\n");
    TqoLayoutFile after(path);
    EXPECT_EQ(after.ReadLayout("FormMain_FormqoARMCust").MaxRecords, 100);
    EXPECT_EQ(after.ReadLayout(kList).Width, 700);
    EXPECT_EQ(after.ReadInteger(kList, "height", 0), 500);
}

TEST(LayoutFile, AFileThatCannotBeWrittenFailsQuietlyAndKeepsNothingHalfDone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no-such-folder/ombrit.Ini");
    TqoLayoutFile file(path);
    file.WriteDoOrder(kList, true);
    EXPECT_FALSE(file.UpdateFile());
    EXPECT_FALSE(QFile::exists(path));
    // Hidden files are listed as well, so a leftover temporary file would show.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(LayoutFile, LivesBesideTheProgramWithTheIniExtension)
{
    const QString name = TqoLayoutFile::DefaultFileName();
    // Holds only while the test program itself is named test_ui.
    EXPECT_TRUE(name.endsWith("/test_ui.Ini")) << name.toStdString();
}
