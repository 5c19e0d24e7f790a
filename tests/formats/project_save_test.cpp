// Project saves never damage the previous file: a read-only folder and a save cut short both fail cleanly.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project_test_support.h"
#include "rs_line.h"

using namespace kepfixture;

namespace {

// Exit codes of the child that saves.
constexpr int SavedTrue = 10;
constexpr int SavedFalse = 11;
constexpr int CannotDropRoot = 12;
// The uid the child takes when the test runs as root, who may write anywhere.
constexpr uid_t NobodyId = 65534;


} // namespace

class ProjectSave : public ProjectTest {
protected:
    void fillDrawing(RS_Graphic& g, int lines)
    {
        g.newDoc();
        for (int i = 0; i < lines; ++i) {
            g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(i, 0), RS_Vector(i, 100))));
        }
    }

    // Saves g to target in a child process prepared by prepare(); answers the child's exit code.
    template <class Prepare> int saveInChild(RS_Graphic& g, const std::string& target, Prepare prepare)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            prepare();
            RS_FilterKEPRW filter;
            const bool ok = filter.fileExport(g, target, RS2::FormatKEP);
            _exit(ok ? SavedTrue : (filter.lastError().empty() ? 1 : SavedFalse));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int filesIn(const std::string& folder) const
    {
        return static_cast<int>(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size());
    }
};

TEST_F(ProjectSave, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    const std::string folder = path("locked");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string target = folder + "/p.kep";
    writeText(target, "previous project");
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);

    RS_Graphic g;
    fillDrawing(g, 3);
    const int result = saveInChild(g, target, [] {
        if (geteuid() == 0 && (setgid(NobodyId) != 0 || setuid(NobodyId) != 0)) {
            _exit(CannotDropRoot);
        }
    });
    if (result == CannotDropRoot) {
        chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "root may write into any folder and cannot give up that right here";
    }
    EXPECT_EQ(result, SavedFalse);
    EXPECT_EQ(readText(target), "previous project");
    EXPECT_EQ(filesIn(folder), 1) << "no temporary file is left behind";
    chmod(folder.c_str(), 0755);

    // The same through the registry, for a folder that does not exist: false, not success.
    EXPECT_FALSE(RS_FileIO::instance()->fileExport(g, path("no/such/folder/p.kep"), RS2::FormatKEP));
    EXPECT_NE(RS_FileIO::lastError().find("Cannot create the project file " + path("no/such/folder/p.kep")),
              std::string::npos)
        << RS_FileIO::lastError();
}

TEST_F(ProjectSave, SaveCutShortKeepsTheOldFile)
{
    const std::string target = path("p.kep");
    RS_Graphic small;
    fillDrawing(small, 1);
    ASSERT_TRUE(save(small, "p.kep"));
    const std::string previous = readText(target);

    RS_Graphic big;
    fillDrawing(big, 2000);
    // The disk "fills up" after 4 KiB: the write fails part way through.
    const int result = saveInChild(big, target, [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(result, SavedFalse);
    EXPECT_EQ(readText(target), previous);
    EXPECT_EQ(filesIn(dir.path().toStdString()), 1) << "no temporary file is left behind";

    // A save that is killed before it ends leaves the old file whole as well.
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        RS_FilterKEPRW filter;
        filter.fileExport(big, target, RS2::FormatKEP);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child died in the middle of its write";
    EXPECT_EQ(readText(target), previous);

    ASSERT_TRUE(save(big, "p.kep"));
    EXPECT_GT(readText(target).size(), 4096u);
}
