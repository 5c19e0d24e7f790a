// The home page: its navigation column moves the checked mark and nothing else, its other buttons lead nowhere,
// it keeps its look in every theme and language and shows its captions in the interface language.
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>
#include <string>

#include "fake_windows.h"
#include "flulocale.h"
#include "fluhomebutton.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutheme.h"
#include "latestproject.h"
#include "latestprojectitem.h"
#include "mainhomebackhomepage.h"
#include "mainhomeseemore.h"
#include "mainhometab.h"
#include "page_pictures.h"

namespace {
// Drives whole home pages through real clicks, theme switches and language switches, and reads the
// result back from the child widgets. The helpers find buttons by type or by visible text, so a
// test never needs access to the page's own members. Tests that depend on the card layout wait in
// cardsSettled first, because the cards arrive only after the page is shown. Theme and locale are
// singletons shared with the other tests in the process, so the test that switches them sets them
// back to light and English at its end.
QList<FluHomeButton*> navigationOf(MainHomeTab& page) { return page.findChildren<FluHomeButton*>(); }

// The states come in the order of navigationOf, so position i here and button i there are the same
// button.
QList<bool> navigationChecked(MainHomeTab& page)
{
    QList<bool> states;
    for (FluHomeButton* button : navigationOf(page))
        states << button->isChecked();
    return states;
}

// Every caption a person reads on the page, in child order.
QStringList captionsOf(QWidget& page)
{
    QStringList texts;
    // Labels with a picture are left out, and so are icon glyphs: icon fonts keep them in
    // Unicode's private use area, which starts at 0xE000. Chinese captions pass, as "首" is U+9996.
    // The empty check has to come before at(0), which needs at least one character.
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->pixmap().isNull() && !label->text().isEmpty() && label->text().at(0).unicode() < 0xE000)
            texts << label->text();
    return texts;
}

// Waits until the scroll area has taken the filled grid's height: the cards then stand apart, row under row.
bool cardsSettled(MainHomeTab& page)
{
    auto* grid = page.findChild<LatestProject*>();
    // qWaitFor keeps processing events until the condition holds and returns false if it times
    // out, so callers assert on the result. The check for cards is needed because an empty grid
    // could meet the height condition at once, before anything was filled. The page must contain a
    // LatestProject, since the pointer is used unchecked.
    return QTest::qWaitFor([grid] {
        return !grid->findChildren<LatestProjectItem*>().isEmpty()
            && grid->height() >= grid->minimumSizeHint().height();
    });
}

// Returns the first match, or null when no button carries the text. The language test uses the
// null result to prove that a caption of the other language is gone.
FluPushButton* pushButtonWithText(QWidget& page, const QString& text)
{
    for (FluPushButton* button : page.findChildren<FluPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}
} // namespace

TEST(MainHomeTabTest, BuildsTheHeadNavigationAndRecentCards)
{
    MainHomeTab page;
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(cardsSettled(page));
    const float r = FluScale::ratio();

    auto* head = page.findChild<QWidget*>(QStringLiteral("Head"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->height(), 48);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("Separator"))->width(), static_cast<int>(r));
    EXPECT_EQ(navigationOf(page).size(), 3);
    for (FluHomeButton* button : navigationOf(page))
        EXPECT_EQ(button->size(), QSize(FluScale::scaled(200, r), FluScale::scaled(40, r)));
    // No entry is checked on a new page; the first mark appears with the first click.
    EXPECT_EQ(navigationChecked(page), (QList<bool>{false, false, false}));
    // This test installs no catalogue, so the buttons are found by their source texts, which are
    // Chinese.
    FluPushButton* newProject = pushButtonWithText(page, QStringLiteral("新建项目"));
    ASSERT_NE(newProject, nullptr);
    EXPECT_EQ(newProject->size(), QSize(FluScale::scaled(112, r), FluScale::scaled(32, r)));
    EXPECT_EQ(newProject->getButtonType(), FluPushButtonType::ProduceStart);
    FluPushButton* back = pushButtonWithText(page, QStringLiteral("返回"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getButtonType(), FluPushButtonType::General);

    // One page in the stack: the body with the recent cards, filled in whole columns of the scroll area's width.
    auto* stack = page.findChild<QStackedWidget*>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->count(), 1);
    EXPECT_NE(qobject_cast<MainHomeBackHomepage*>(stack->widget(0)), nullptr);
    auto* grid = page.findChild<LatestProject*>();
    ASSERT_NE(grid, nullptr);
    const QList<LatestProjectItem*> cards = grid->findChildren<LatestProjectItem*>();
    ASSERT_EQ(cards.size(), 20);
    // The expected layout is worked out from the width the grid really got, so the test does not
    // depend on the width of the scroll bar or the style's margins.
    const LatestProject::Layout expected = LatestProject::layoutFor(grid->width());
    EXPECT_GE(expected.columns, 2);
    EXPECT_EQ(cards.first()->width(), expected.cardWidth);
    // Seven rows of 200 with gaps of 16, scrolled in the area.
    EXPECT_GE(grid->height(), 7 * 200 + 6 * FluScale::scaled(16, r));
    // The cards sit inside the visible width: nothing runs under the right edge of the scroll area.
    auto* scrollArea = page.findChild<QScrollArea*>(QStringLiteral("ScrollArea"));
    // The viewport is compared rather than the scroll area, because its width leaves out the
    // vertical scroll bar.
    EXPECT_LE(grid->width(), scrollArea->viewport()->width());
}

TEST(MainHomeTabTest, NavigationMovesOnlyTheCheckedMark)
{
    FakeWindows window;
    MainHomeTab page;
    page.show();
    struct Case {
        int button;
        QList<bool> checked;
    };
    // Clicking the checked button again keeps it checked.
    const Case cases[] = {{0, {true, false, false}},
                          {1, {false, true, false}},
                          {1, {false, true, false}},
                          {2, {false, false, true}},
                          {0, {true, false, false}}};
    auto* stack = page.findChild<QStackedWidget*>();
    // Kept to show that a click neither swaps the body for another page nor rebuilds it.
    QWidget* body = stack->currentWidget();
    for (const Case& c : cases) {
        QTest::mouseClick(navigationOf(page)[c.button], Qt::LeftButton);
        EXPECT_EQ(navigationChecked(page), c.checked) << c.button;
        // The checked look follows: blue behind the checked button only.
        QList<bool> blue;
        // The colour is read from each button's style sheet, separately from isChecked(), so a
        // mark that moves without its look, or the other way round, is caught.
        for (FluHomeButton* button : navigationOf(page))
            blue << button->styleSheet().contains(QStringLiteral("#FF348CFF"), Qt::CaseInsensitive);
        EXPECT_EQ(blue, c.checked) << c.button;
        EXPECT_EQ(stack->count(), 1);
        EXPECT_EQ(stack->currentWidget(), body);
    }
    EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(QLatin1Char(' ')).toStdString();
}

TEST(MainHomeTabTest, NewProjectAndBackChangeNothing)
{
    FakeWindows window;
    MainHomeTab page;
    page.resize(1280, 800);
    page.show();
    // Checks the middle entry first. On a new page nothing is checked, so a button that wrongly
    // reset the navigation would otherwise go unnoticed.
    QTest::mouseClick(navigationOf(page)[1], Qt::LeftButton);
    const QList<LatestProjectItem*> cards = page.findChildren<LatestProjectItem*>();
    const QString sheet = page.styleSheet();
    for (const QString& caption : {QStringLiteral("新建项目"), QStringLiteral("返回")}) {
        QTest::mouseClick(pushButtonWithText(page, caption), Qt::LeftButton);
        EXPECT_EQ(navigationChecked(page), (QList<bool>{false, true, false})) << caption.toStdString();
        EXPECT_EQ(page.findChildren<LatestProjectItem*>(), cards) << caption.toStdString();
        EXPECT_EQ(page.styleSheet(), sheet);
        EXPECT_TRUE(page.isVisible());
    }
    EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(QLatin1Char(' ')).toStdString();
}

// The program's own catalogues are installed as the language menu installs them; the page follows each switch,
// back to Chinese too, and no caption of the other language is left behind.
TEST(MainHomeTabTest, KeepsItsLookInEveryThemeAndShowsItsCaptionsInTheInterfaceLanguage)
{
    struct Language {
        FluLocaleType::LocaleMode mode;
        // Base name of the catalogue file, without path or suffix; QTranslator::load adds ".qm"
        // itself when it looks for the file.
        const char* catalogue;
        // The navigation column and the recent files' heading, then the new-project and back buttons.
        QStringList captions;
        QStringList buttons;
    };
    const Language languages[] = {
        {FluLocaleType::en_US,
         "Tavrinkep_en_US",
         {QStringLiteral("Home"), QStringLiteral("Tutorials"), QStringLiteral("Community"),
          QStringLiteral("Recent files")},
         {QStringLiteral("New project"), QStringLiteral("Back")}},
        {FluLocaleType::zh_CN,
         "Tavrinkep_zh_CN",
         {QStringLiteral("首页"), QStringLiteral("软件教学"), QStringLiteral("社区资源"), QStringLiteral("最近文件")},
         {QStringLiteral("新建项目"), QStringLiteral("返回")}},
    };
    MainHomeTab page;
    page.show();
    const QString sheet = page.styleSheet();
    // Makes sure that the sheet kept for comparison has real content; two empty sheets would also
    // compare equal.
    EXPECT_TRUE(sheet.contains(QStringLiteral("#Head {background: #36383b;}")));
    for (const Language& language : languages) {
        // Picks the entry that is not the current one by comparing addresses, which works because
        // the loop variable is a reference into the array.
        const Language& other = &language == &languages[0] ? languages[1] : languages[0];
        QTranslator translator;
        // The new-project and back buttons have Chinese source texts, so a missing Chinese
        // catalogue could slip through the caption checks below without this assertion.
        ASSERT_TRUE(
            translator.load(QLatin1String(language.catalogue), QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
        // The catalogue goes in before the locale mode changes, so whatever reads its texts again
        // on that change already finds the new language.
        QCoreApplication::installTranslator(&translator);
        FluLocale::getInstance()->setLocaleMode(language.mode);
        for (const FluThemeType::ThemeMode theme : {FluThemeType::Dark, FluThemeType::Light}) {
            FluTheme::getInstance()->setThemeMode(theme);
            const std::string where = std::string(language.catalogue) + " theme " + std::to_string(int(theme));
            EXPECT_EQ(page.styleSheet(), sheet) << where;
            const QStringList captions = captionsOf(page);
            for (const QString& caption : language.captions)
                EXPECT_TRUE(captions.contains(caption)) << where << " " << caption.toStdString();
            // Looking for the wanted captions alone would miss a label that kept its old text, so
            // the other language's captions must be absent as well.
            for (const QString& caption : other.captions)
                EXPECT_FALSE(captions.contains(caption)) << where << " " << caption.toStdString();
            for (const QString& button : language.buttons)
                EXPECT_NE(pushButtonWithText(page, button), nullptr) << where << " " << button.toStdString();
            for (const QString& button : other.buttons)
                EXPECT_EQ(pushButtonWithText(page, button), nullptr) << where << " " << button.toStdString();
        }
        // The translator lives for one round of the loop only. It is taken out before the next
        // catalogue is installed, so the two never overlap.
        QCoreApplication::removeTranslator(&translator);
    }
    // Later tests in the same process see the same singletons and must not inherit the last theme
    // and language of the loop.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
}

TEST(MainHomeSeeMoreTest, ListsTenCardsUnderTheNewProjectButton)
{
    // The page is never shown: child lookup, size limits and size hints can all be read without
    // it.
    MainHomeSeeMore page;
    auto* list = page.findChild<QListWidget*>(QStringLiteral("LatestFileWidget"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 10);
    for (int i = 0; i < list->count(); ++i) {
        auto* card = qobject_cast<LatestProjectItem*>(list->itemWidget(list->item(i)));
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(list->item(i)->sizeHint(), QSize(280, 260));
        // The card may shrink to half of its list entry in both directions, 140 of 280 and 130 of
        // 260, but never outgrow it.
        EXPECT_EQ(card->minimumSize(), QSize(140, 130));
        EXPECT_EQ(card->maximumSize(), QSize(280, 260));
    }
    // The list is at least as high as its ten rows together, so rows of 260 make it 2600 high.
    EXPECT_EQ(list->minimumHeight(), list->sizeHintForRow(0) * 10);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("NoticeArea"))->height(), 240);
    EXPECT_TRUE(page.styleSheet().contains(QStringLiteral("#BtnNewProject:hover {border: 1px solid #34AEFF;}")));
    const QStringList captions = captionsOf(page);
    EXPECT_TRUE(captions.contains(QStringLiteral("查找更多")));
}

TEST(MainHomeTabTest, Pictures)
{
    EXPECT_EQ(
        grabPagePictures(QStringLiteral("mainhometab"), QSize(1280, 760), [] { return new MainHomeTab(); }).size(), 4);
    // The grabbed pictures come from untouched pages; this extra one shows the look with the
    // second navigation entry checked.
    MainHomeTab page;
    page.resize(1280, 760);
    page.show();
    // Without the wait the picture could be taken before the cards have moved apart into their
    // rows.
    ASSERT_TRUE(cardsSettled(page));
    QTest::mouseClick(navigationOf(page)[1], Qt::LeftButton);
    // save() does not create missing folders, so the output folder is made first; mkpath also
    // succeeds when it already exists.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    EXPECT_TRUE(page.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/mainhometab_teach_checked.png")));
}
