// The file dialogs every page opens: they start in the folder the user was last in and remember the folder of the
// file the user chose, whether it was opened or saved, typed or clicked; a cancel or a folder that is gone changes
// nothing.
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "appdirs.h"
#include "file_dialog_answer.h"
#include "filedialogs.h"

namespace {
class RecordingFolderWindow : public FolderWindow {
public:
    RecordingFolderWindow() { install(this); }
    QString getLastFolderName() const override { return folder; }
    void setLastFolderName(const QString& name) override { folder = name; }
    QString folder;
};

struct Ask {
    const char* name;
    bool opens;
    std::function<QString()> run;
};

const Ask asks[] = {
    {"open", true, [] { return FileDialogs::openFile(nullptr, QStringLiteral("Open"), QStringLiteral("Any (*)")); }},
    {"save", false,
     [] { return FileDialogs::saveFile(nullptr, QStringLiteral("Save"), QStringLiteral("Jobs (*.nc)")); }},
    {"save with an extension", false,
     [] {
         return FileDialogs::saveFile(nullptr, QStringLiteral("Save"), QStringLiteral("Jobs (*.nc)"),
                                      QStringLiteral("nc"));
     }},
};

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(home()));
        ASSERT_TRUE(QDir().mkpath(jobs()));
        window.folder = home();
    }
    QString home() const { return files.filePath(QStringLiteral("home")); }
    QString jobs() const { return files.filePath(QStringLiteral("jobs")); }

    QTemporaryDir files;
    RecordingFolderWindow window;
};
} // namespace

TEST_F(FileDialogsTest, TheChosenFilesFolderIsWhereTheNextDialogStarts)
{
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.name);
        window.folder = home();
        // Opened, the file exists; saved, it is a new one (a file of its name would be asked about first).
        const QString chosen = QDir(jobs()).filePath(QLatin1String(ask.name) + QStringLiteral(".nc"));
        if (ask.opens) {
            QFile existing(chosen);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        }
        SeenFileDialog seen;
        answerNextFileDialog(chosen, &seen);
        EXPECT_EQ(ask.run(), chosen);
        EXPECT_EQ(seen.folder, home());
        EXPECT_EQ(window.folder, jobs());

        SeenFileDialog next;
        answerNextFileDialog(QString(), &next);
        EXPECT_TRUE(ask.run().isEmpty());
        EXPECT_EQ(next.folder, jobs());
        // A cancel leaves the folder the user was in.
        EXPECT_EQ(window.folder, jobs());
    }
}

// A name typed below the folder the dialog shows is a file of that folder, which becomes the last one.
TEST_F(FileDialogsTest, ANameTypedIntoASubfolderMakesItTheLastFolder)
{
    const QString typed = QStringLiteral("../jobs/engrave");
    answerNextFileDialog(typed);
    const QString path =
        FileDialogs::saveFile(nullptr, QStringLiteral("Save"), QStringLiteral("Jobs (*.nc)"), QStringLiteral("nc"));
    EXPECT_EQ(QDir::cleanPath(path), QDir(jobs()).filePath(QStringLiteral("engrave.nc")));
    EXPECT_EQ(window.folder, jobs());
}

TEST_F(FileDialogsTest, AFolderThatIsGoneIsNeitherStartedInNorKept)
{
    // The last folder was removed since: the documents folder is shown instead.
    window.folder = files.filePath(QStringLiteral("removed"));
    SeenFileDialog seen;
    answerNextFileDialog(QString(), &seen);
    FileDialogs::openFile(nullptr, QStringLiteral("Open"), QStringLiteral("Any (*)"));
    EXPECT_EQ(seen.folder, QDir(AppDirs::documentsDir()).absolutePath());

    // A name typed into a folder that does not exist: the file cannot be written there, and the folder is not kept.
    window.folder = home();
    answerNextFileDialog(QStringLiteral("gone/job.nc"));
    const QString path = FileDialogs::saveFile(nullptr, QStringLiteral("Save"), QStringLiteral("Jobs (*.nc)"));
    EXPECT_EQ(path, QDir(home()).filePath(QStringLiteral("gone/job.nc")));
    EXPECT_EQ(window.folder, home());
}

TEST(FileDialogsWithoutWindow, TheDocumentsFolderIsShownAndNothingKept)
{
    ASSERT_EQ(FolderWindow::get(), nullptr);
    SeenFileDialog seen;
    answerNextFileDialog(QString(), &seen);
    EXPECT_TRUE(FileDialogs::openFile(nullptr, QStringLiteral("Open"), QStringLiteral("Any (*)")).isEmpty());
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.folder, QDir(AppDirs::documentsDir()).absolutePath());
}
