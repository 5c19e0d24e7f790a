// The first OpenGL context of a process, made by a view in a child process held to one core: the window's thread
// stays on that core all along (the software driver moves the thread that first uses it to every core in turn), and
// so does every thread the driver starts (its shader-cache writer gives itself every core).
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>

#include "../velumkit/childrun.h"
#include "glsupport.h"
#include "offscreenglwidget.h"

namespace {
constexpr const char* kChildVariable = "TK_GL_CORES_CHILD";

// How often the kernel moved the calling thread to another core; -1 when the kernel does not say.
long long threadMigrations()
{
    QFile file(QStringLiteral("/proc/thread-self/sched"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("se.nr_migrations"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

cpu_set_t threadCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof(cores), &cores);
    return cores;
}

// The last core this process may run on.
int lastCore()
{
    const cpu_set_t cores = threadCores();
    int last = 0;
    for (int i = 0; i < CPU_SETSIZE; ++i) {
        if (CPU_ISSET(i, &cores))
            last = i;
    }
    return last;
}
} // namespace

TEST(GLThreadCoresChild, TheFirstContextLeavesTheThreadOnItsCore)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs in the child process of GLThreadCores";
    const cpu_set_t before = threadCores();
    ASSERT_EQ(CPU_COUNT(&before), 1) << "the child runs held to one core";
    const long long migrationsBefore = threadMigrations();
    ASSERT_GE(migrationsBefore, 0);

    OffscreenGLWidget view;
    view.resize(64, 48);
    ASSERT_FALSE(view.grabFramebuffer().isNull()) << "no OpenGL context on this display";

    // Held to one core, the thread never changes core unless it was moved off it.
    EXPECT_EQ(threadMigrations(), migrationsBefore);
    const cpu_set_t after = threadCores();
    EXPECT_TRUE(CPU_EQUAL(&before, &after));

    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        ASSERT_EQ(sched_getaffinity(static_cast<pid_t>(task.toLong()), sizeof cores, &cores), 0);
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        name.open(QIODevice::ReadOnly);
        EXPECT_TRUE(CPU_EQUAL(&before, &cores))
            << "thread " << name.readAll().trimmed().toStdString() << " has " << CPU_COUNT(&cores) << " cores";
    }
}

TEST(GLThreadCores, TheFirstContextLeavesTheWindowThreadOnTheCoresItWasGiven)
{
    if (QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty())
        GTEST_SKIP() << "taskset is not installed";
    if (threadMigrations() < 0)
        GTEST_SKIP() << "this kernel does not count a thread's migrations";
    // A shader cache of its own, so that the driver starts its cache writer.
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const ChildRun run = runChild(QStringLiteral("GLThreadCoresChild.*"),
                                  {{kChildVariable, QStringLiteral("1")},
                                   {QStringLiteral("MESA_SHADER_CACHE_DIR"), cache.path()},
                                   {QStringLiteral("MESA_SHADER_CACHE_DISABLE"), QStringLiteral("false")}},
                                  {QStringLiteral("taskset"), QStringLiteral("-c"), QString::number(lastCore())});
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}
