// Where the file questions open: in the configured folder, never in whatever folder the
// program happens to run from.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/qoDialogService.h"

namespace {

TEST(DialogFolders, SavesOpenInTheConfiguredFolderAndOpensInItsNearestParent)
{
    QTemporaryDir dir;
    const QString excel = dir.filePath("Excel");
    // A save opens where the program keeps such files, made when still missing.
    EXPECT_EQ(TqoDialogService::StartFolder(excel + "/", true), excel);
    EXPECT_TRUE(QDir(excel).exists());
    EXPECT_EQ(TqoDialogService::StartFolder(excel, true), excel);
    // An open never makes folders: it starts in the nearest one there is.
    const QString report = dir.filePath("Report/Bulanan");
    EXPECT_EQ(TqoDialogService::StartFolder(report, false), dir.path());
    EXPECT_FALSE(QDir(dir.filePath("Report")).exists());
    EXPECT_EQ(TqoDialogService::StartFolder(QString(), false), QDir::homePath());
}

TEST(DialogFolders, PicturesAreLookedForBesideTheCurrentOne)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QFile(logo).open(QIODevice::WriteOnly);
    EXPECT_EQ(TqoDialogService::PictureFolder(logo), dir.path());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString none = QDir(pictures).exists() ? pictures : QDir::homePath();
    EXPECT_EQ(TqoDialogService::PictureFolder(QString()), none);
    EXPECT_EQ(TqoDialogService::PictureFolder(dir.filePath("gone/logo.png")), none);
}

}  // namespace
