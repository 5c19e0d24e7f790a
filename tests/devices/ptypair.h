// A linked pseudo-terminal pair made by socat: what one end writes, the other reads, as over a serial cable.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PtyPair {
public:
    PtyPair()
    {
        machineLink = dir.path() + QStringLiteral("/machine");
        programLink = dir.path() + QStringLiteral("/program");
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("pty,raw,echo=0,link=") + machineLink,
                     QStringLiteral("pty,raw,echo=0,link=") + programLink});
        // socat makes the links once both terminals exist.
        ready = socat.waitForStarted()
            && QTest::qWaitFor([this] { return QFileInfo::exists(machineLink) && QFileInfo::exists(programLink); },
                               10000);
    }
    ~PtyPair()
    {
        socat.terminate();
        socat.waitForFinished(5000);
    }

    bool isReady() const { return ready; }
    // The terminal devices themselves (/dev/pts/N), as the system lists serial ports.
    QString machineEnd() const { return QFileInfo(machineLink).symLinkTarget(); }
    QString programEnd() const { return QFileInfo(programLink).symLinkTarget(); }
    // The program's end under the name socat gave it, as a user would type it.
    QString programLinkPath() const { return programLink; }
    // Cuts the link, as an unplugged cable does.
    void cut()
    {
        socat.terminate();
        socat.waitForFinished(5000);
    }

private:
    QTemporaryDir dir;
    QString machineLink;
    QString programLink;
    QProcess socat;
    bool ready = false;
};
