// Shared helpers of the main window suite: a scratch data directory, a window made in it, and a catcher
// that reads and answers the next modal alert.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "appdirs.h"
#include "dlgalertdialog.h"
#include "file_dialog_answer.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "mainwindow.h"
#include "test_user_dirs.h"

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
    QByteArray readSettings() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir;
    ScratchUserDirs userDirs;
};

// What an alert showed; answered by pressing one of its buttons (or rejected when the button is absent).
struct CaughtAlert {
    bool seen = false;
    QString windowTitle;
    QString title;
    QString message;
    QStringList buttons;
};

enum class AlertAnswer { Confirm, Cancel, Extra };

// Arms a check that runs inside the next modal loop: it reads the alert and answers it.
inline void answerNextAlert(CaughtAlert& caught, AlertAnswer answer = AlertAnswer::Cancel)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, &caught, answer] {
        auto* dialog = qobject_cast<DlgAlertDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        caught.seen = true;
        caught.windowTitle = dialog->windowTitle();
        // The frame's title bar has texts and buttons of its own: only the body's count.
        const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
        const QList<FluText*> texts = body->findChildren<FluText*>();
        // Created in this order: icon, title, message.
        caught.title = texts.value(1)->text();
        caught.message = texts.value(2)->text();
        const QList<FluPushButton*> buttons = body->findChildren<FluPushButton*>();
        for (FluPushButton* button : buttons) {
            if (button->isVisibleTo(dialog))
                caught.buttons << button->text();
        }
        // Created in this order: extra, cancel, confirm.
        FluPushButton* pressed = buttons.value(answer == AlertAnswer::Extra        ? 0
                                                   : answer == AlertAnswer::Cancel ? 1
                                                                                   : 2);
        if (pressed && pressed->isVisibleTo(dialog))
            emit pressed->clicked();
        else
            dialog->reject();
    });
    poll->start();
}
