// The CNC page of the real window showing a program, opened as the user opens one: the window's G-code command, its
// file dialog answered with the program written into the cache folder.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "file_dialog_answer.h"
#include "flutext.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "mainwindow.h"

// The page once it shows the machine idle; null (and a failure) when none opened.
inline MainCNCWorkflow* openCncProgram(MainWindow& window, const QString& fileName, const QByteArray& lines, int waitMs)
{
    const QString path = window.getCacheDir() + QLatin1Char('/') + fileName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines);
    file.close();
    if (MainCNCWorkflow* shown = window.getCNCPage(); shown && shown->isVisible())
        emit shown->buttonBackClicked();
    answerNextFileDialog(path);
    window.onMainCNCWorkflow();
    MainCNCWorkflow* page = window.getCNCPage();
    EXPECT_NE(page, nullptr);
    if (page) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->form()->statusText->text() == QStringLiteral("Idle"); }, waitMs))
            << "waiting for the CNC page to show the machine idle";
    }
    return page;
}
