// Shared helpers of the main window suite: a scratch data directory, a window made in it, the catcher that reads
// and answers the next modal alert, and one that cancels the next connect dialog.
#pragma once

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "alert_answer.h"
#include "appdirs.h"
#include "controller.h"
#include "laserdevice.h"
#include "devicelistwindow.h"
#include "dlgconnectdevice.h"
#include "jogwindow.h"
#include "machinecommandwindow.h"
#include "machinemodewindow.h"
#include "machinereadoutwindow.h"
#include "file_dialog_answer.h"
#include "mainwindow.h"
#include "millcommandwindow.h"
#include "projectwindow.h"
#include "test_user_dirs.h"
#include "viewwindow.h"

// The window is the one every page reaches: each role it serves answers with it.
inline void expectWindowServesEveryRole(MainWindow& window)
{
    EXPECT_EQ(ProjectWindow::get(), &window);
    EXPECT_EQ(DeviceListWindow::get(), &window);
    EXPECT_EQ(MachineReadoutWindow::get(), &window);
    EXPECT_EQ(MachineModeWindow::get(), &window);
    EXPECT_EQ(JogWindow::get(), &window);
    EXPECT_EQ(MachineCommandWindow::get(), &window);
    EXPECT_EQ(MillCommandWindow::get(), &window);
    EXPECT_EQ(ViewWindow::get(), &window);
}

// How long a road through the window waits on a machine over a pseudo-terminal before it fails.
inline constexpr int kRoadWaitMs = 20000;

// The connected machine has been read since its last reset (its settings and modes): the rules judge it from now on.
inline bool machineRead(const MainWindow& window)
{
    const LaserDevice* device = window.getCurrentDevice().get();
    const Controller* controller = device ? device->getController() : nullptr;
    return controller && controller->machineSettingsRead().known;
}

// A program folder "bin" beside "Resources/data" with the built translation catalogues copied in (the read-only
// data a program finds beside itself), and user folders of its own for what the program writes.
class ScratchDataDir {
public:
    ScratchDataDir()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("bin"));
        root.mkpath(QStringLiteral("Resources/data/files/i18n"));
        for (const char* name : {"Tavrinkep_zh_CN.qm", "Tavrinkep_en_US.qm"}) {
            QFile::copy(QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n/") + QLatin1String(name),
                        filesDir() + QStringLiteral("/i18n/") + QLatin1String(name));
        }
        AppDirs::setProgramDir(dir.path() + QStringLiteral("/bin"));
    }
    ~ScratchDataDir() { AppDirs::setProgramDir(QString()); }

    // The read-only data files beside the program.
    QString filesDir() const { return dir.path() + QStringLiteral("/Resources/data/files"); }
    QString settingsPath() const { return AppDirs::configDir() + QStringLiteral("/settings.json"); }
    void writeSettings(const QByteArray& text) const
    {
        QDir().mkpath(AppDirs::configDir());
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A settings file that postponed the user notice just now, for windows shown without it.
    void postponeUserNotice() const
    {
        writeSettings(QStringLiteral("{\"UserNoticeStart\": %1}").arg(QDateTime::currentSecsSinceEpoch()).toLatin1());
    }
    // The root of the user folders (data, config, cache, state) the program writes into.
    QString userRoot() const { return userDirs.path(); }
    QByteArray readSettings() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir;
    ScratchUserDirs userDirs;
};

// Arms a check that runs inside the next connect dialog's modal loop: it counts the dialog and cancels it.
inline void cancelNextConnectDialog(int& seen)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto* dialog = qobject_cast<DlgConnectDevice*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        ++seen;
        dialog->reject();
    });
    poll->start();
}
