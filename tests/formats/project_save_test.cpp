// Project saves never damage the previous file: a read-only folder and a save cut short both fail cleanly.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lc_filefailure.h"
#include "project_test_support.h"
#include "rs_fileio.h"
#include "rs_line.h"
#include "scratch_disk.h"

using namespace kepfixture;

namespace {

// Exit codes of the child that saves.
constexpr int SavedTrue = 10;
constexpr int SavedFalse = 11;
constexpr int CannotDropRoot = 12;
// The uid the child takes when the test runs as root, who may write anywhere.
constexpr uid_t NobodyId = 65534;
// A failure's kind comes back as this plus its number.
constexpr int FailureBase = 20;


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
    const LC_FileResult failed = RS_FileIO::instance()->fileExport(g, path("no/such/folder/p.kep"), RS2::FormatKEP);
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find("Cannot create the project file " + path("no/such/folder/p.kep")), std::string::npos)
        << failed.error;
}

// What the user is told rests on the kind of a failure: a read-only and a full disk are told apart from the
// system's error, through the registry, for the project and for DXF.
TEST_F(ProjectSave, ReadOnlyAndFullDisksAreToldApart)
{
    RS_Graphic g;
    fillDrawing(g, 300);
    const std::string folder = path("scratch_disk");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const struct {
        bool readOnly;
        const char* file;
        RS2::FormatType format;
        LC_FileFailure kind;
    } cases[] = {
        {true, "p.kep", RS2::FormatKEP, LC_FileFailure::ReadOnly},
        {true, "p.dxf", RS2::FormatDXF, LC_FileFailure::ReadOnly},
        {false, "p.kep", RS2::FormatKEP, LC_FileFailure::DiskFull},
        {false, "p.dxf", RS2::FormatDXF, LC_FileFailure::DiskFull},
    };
    for (const auto& c : cases) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (!scratchdisk::mountScratchDisk(folder, c.readOnly)) {
                _exit(scratchdisk::NoNamespace);
            }
            const LC_FileResult saved = RS_FileIO::instance()->fileExport(g, folder + "/" + c.file, c.format);
            _exit(saved ? SavedTrue : FailureBase + static_cast<int>(saved.failure));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const int result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (result == scratchdisk::NoNamespace) {
            GTEST_SKIP() << "this system lets no user make a mount namespace";
        }
        EXPECT_EQ(result, FailureBase + static_cast<int>(c.kind)) << c.file << (c.readOnly ? " read-only" : " full");
    }
    // A folder that is not there, and a success.
    const LC_FileResult noFolder = RS_FileIO::instance()->fileExport(g, path("no/such/folder/p.kep"), RS2::FormatKEP);
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.failure, LC_FileFailure::NoFolder);
    const LC_FileResult saved = RS_FileIO::instance()->fileExport(g, path("p.kep"), RS2::FormatKEP);
    EXPECT_TRUE(saved);
    EXPECT_EQ(saved.failure, LC_FileFailure::None);
}

// The one mapping from the system's error numbers.
TEST(FileFailureKinds, SystemErrorsMapToWhatTheUserCanDo)
{
    const std::pair<int, LC_FileFailure> cases[] = {
        {ENOSPC, LC_FileFailure::DiskFull},  {EDQUOT, LC_FileFailure::DiskFull}, {EROFS, LC_FileFailure::ReadOnly},
        {EACCES, LC_FileFailure::ReadOnly},  {EPERM, LC_FileFailure::ReadOnly},  {ENOENT, LC_FileFailure::NoFolder},
        {ENOTDIR, LC_FileFailure::NoFolder}, {EISDIR, LC_FileFailure::Other},    {EFBIG, LC_FileFailure::Other},
        {0, LC_FileFailure::Other},
    };
    for (const auto& [error, kind] : cases) {
        EXPECT_EQ(RS_FileIO::failureOf(error), kind) << error;
    }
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
