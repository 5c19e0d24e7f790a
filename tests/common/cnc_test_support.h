// What the CNC dialogs' tests share: a stand-in main window installed for each test, the tool library put
// back to its one default tool, and the alert a form opens over itself when it refuses something.
#pragma once

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "cnctoollibrary.h"
#include "dlgalertdialog.h"
#include "fake_windows.h"
#include "flutext.h"
#include "flutheme.h"
#include "flulocale.h"

class CncDialogTest : public ::testing::Test {
protected:
    void SetUp() override { CncToolLibrary::getInstance()->reset(); }
    void TearDown() override
    {
        CncToolLibrary::getInstance()->reset();
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    }

    // The message of the alert open over form, or an empty text when there is none; the alert is closed.
    static QString takeAlertMessage(QWidget* form)
    {
        QCoreApplication::processEvents();
        auto* alert = form->findChild<DlgAlertDialog*>();
        if (alert == nullptr || !alert->isVisible())
            return QString();
        const QList<FluText*> texts = alert->findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>();
        const QString message = texts.value(2)->text();
        alert->close();
        QCoreApplication::processEvents();
        return message;
    }

    // The forms reach the machine roles and the selection in the project role; all record into one list.
    FakeWindows fakes;
    FakeMachineRoles& window = fakes.machine;
    FakeProjectWindow& project = fakes.project;
};
