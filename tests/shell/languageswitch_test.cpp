// A switch of the interface language reaches what is open already and what the toolkit itself draws: the console
// opened before the switch, and the labels and buttons of the file dialogs, which come from Qt's own catalogue.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "dlgconsole.h"
#include "fluapplication.h"
#include "flupushbutton.h"
#include "lc_filefilters.h"
#include "shell_test_support.h"
#include "visible_texts.h"

namespace {
class LanguageSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FluApplication::getInstance()->init();
        LC_FileFilters::registerAll();
        window = std::make_unique<MainWindow>();
        window->onProjectTabAddClicked();
    }
    void TearDown() override { window->switchLocale(FluLocaleType::en_US); }

    ScratchDataDir data;
    std::unique_ptr<MainWindow> window;
};

// The captions a person reads on the file dialog: its labels and its buttons.
QStringList fileDialogWords(const QFileDialog& dialog)
{
    QStringList words;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&dialog) && !label->text().isEmpty())
            words << label->text();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&dialog) && !button->text().isEmpty())
            words << button->text();
    }
    return words;
}
} // namespace

TEST_F(LanguageSwitchTest, TheConsoleOpenedBeforeTheSwitchFollowsIt)
{
    window->onViewConsoleClicked();
    auto* console = window->findChild<DlgConsole*>();
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(console->windowTitle(), QStringLiteral("Console"));
    window->switchLocale(FluLocaleType::zh_CN);
    EXPECT_TRUE(hasCjk(console->windowTitle())) << console->windowTitle().toStdString();
    const QList<FluPushButton*> macros = console->findChildren<FluPushButton*>();
    ASSERT_EQ(macros.size(), 3);
    for (const FluPushButton* macro : macros)
        EXPECT_TRUE(hasCjk(macro->text())) << macro->text().toStdString();
    window->switchLocale(FluLocaleType::en_US);
    EXPECT_EQ(console->windowTitle(), QStringLiteral("Console"));
    EXPECT_EQ(macros.first()->text(), QStringLiteral("Macro 1"));
}

// Qt's own dialog is shown (not the platform's), so its labels and buttons are Qt's, in the interface language.
TEST_F(LanguageSwitchTest, TheFileDialogsSpeakTheInterfaceLanguage)
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"open", [this] { window->onFileOpenClicked(); }},
        {"save", [this] { window->onFileSaveClicked(); }},
        {"save G-code", [this] { window->onFileExportGCodeClicked(); }},
    };
    for (const FluLocaleType::LocaleMode mode : {FluLocaleType::zh_CN, FluLocaleType::en_US}) {
        window->switchLocale(mode);
        for (const auto& [name, open] : commands) {
            SCOPED_TRACE(std::string(name) + (mode == FluLocaleType::zh_CN ? " in Chinese" : " in English"));
            QStringList words;
            answerNextFileDialogWith(QString(), [&words](const QFileDialog& dialog) {
                EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
                words = fileDialogWords(dialog);
            });
            open();
            ASSERT_GE(words.size(), 4) << words.join(u'|').toStdString();
            for (const QString& word : words) {
                if (mode == FluLocaleType::zh_CN)
                    EXPECT_TRUE(hasCjk(word)) << word.toStdString();
                else
                    EXPECT_FALSE(hasCjk(word)) << word.toStdString();
            }
        }
    }
}
