// The text panel over a real project tab of the facade: what Add places, the size and style it reads, Escape,
// and what a language switch starts over.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "designwidget.h"
#include "facade_tab.h"
#include "fake_project_window.h"
#include "flucombobox.h"
#include "flufontcombobox.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "page_pictures.h"
#include "rs_text.h"
#include "textwidget.h"

namespace {
const char* const kSample = "Lorem ipsum dolor sit amet, consectetur adipiscing elit";

class TextWidgetTest : public ::testing::Test {
protected:
    FluPlainTextEdit* content() const { return panel.findChild<FluPlainTextEdit*>(); }
    FluFontComboBox* font() const { return panel.findChild<FluFontComboBox*>(); }
    FluComboBox* style() const { return panel.findChild<FluComboBox*>(); }
    FluLineEdit* size() const { return panel.findChild<FluLineEdit*>(); }
    void add() const { QTest::mouseClick(panel.findChild<FluPushButton*>(), Qt::LeftButton); }

    // The texts of the drawing, in drawing order.
    std::vector<RS_Text*> texts() const
    {
        std::vector<RS_Text*> out;
        for (RS_Entity* e : tab.visible()) {
            if (e->rtti() == RS2::EntityText)
                out.push_back(static_cast<RS_Text*>(e));
        }
        return out;
    }

    FakeProjectWindow window;
    FacadeTab tab;
    TextWidget panel;
};
} // namespace

TEST_F(TextWidgetTest, AddPlacesTheFormAsOneTextObject)
{
    // Straight after construction: the sample, the default font, 16 and regular.
    ASSERT_FALSE(font()->getPath().isEmpty());
    add();
    ASSERT_EQ(texts().size(), 1u);
    const RS_TextData& first = texts().front()->getData();
    EXPECT_EQ(first.text, kSample);
    EXPECT_EQ(first.style, font()->getPath().toLocal8Bit().toStdString());
    EXPECT_EQ(first.fontSize, 16.0);
    EXPECT_FALSE(first.bold);
    EXPECT_FALSE(first.italic);
    EXPECT_EQ(tab.undoSteps(), 1);

    // The form stays as it is: Add again places an identical second object.
    EXPECT_EQ(content()->toPlainText(), QLatin1String(kSample));
    add();
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[1]->getData().text, kSample);
    EXPECT_EQ(texts()[1]->getData().fontSize, 16.0);
}

TEST_F(TextWidgetTest, SizeAndStyleAsTheFieldsGiveThem)
{
    struct Case {
        const char* size;
        int style;
        double fontSize;
        bool bold, italic;
    };
    const Case cases[] = {
        {"", 0, 16.0, false, false},    {"-", 0, 16.0, false, false}, {".", 2, 16.0, false, true},
        {"24.5", 1, 24.5, true, false}, {"8", 2, 8.0, false, true},
    };
    content()->setPlainText(QStringLiteral("Ab 文字"));
    for (const Case& c : cases) {
        size()->setText(QLatin1String(c.size));
        style()->setIndex(c.style);
        const std::size_t before = texts().size();
        add();
        ASSERT_EQ(texts().size(), before + 1) << c.size;
        const RS_TextData& made = texts().back()->getData();
        EXPECT_EQ(made.text, "Ab 文字");
        EXPECT_EQ(made.fontSize, c.fontSize) << c.size;
        EXPECT_EQ(made.bold, c.bold) << c.style;
        EXPECT_EQ(made.italic, c.italic) << c.style;
    }
}

TEST_F(TextWidgetTest, EscapeEndsTheTextToolAndOtherKeysStayWithThePanel)
{
    // In the content the key ends the tool twice over (the field, then the panel it passes on to): no harm.
    QTest::keyClick(content(), Qt::Key_Escape);
    EXPECT_FALSE(window.calls.isEmpty());
    EXPECT_EQ(window.calls.count(QStringLiteral("onEditKillAllActions")), window.calls.size());
    window.calls.clear();
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(window.calls, QStringList{"onEditKillAllActions"});

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    key.ignore();
    QApplication::sendEvent(&panel, &key);
    EXPECT_TRUE(key.isAccepted());
    EXPECT_EQ(window.calls.size(), 1);

    // The panel takes the focus only while it is shown.
    panel.show();
    EXPECT_EQ(panel.focusPolicy(), Qt::StrongFocus);
    panel.hide();
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

TEST_F(TextWidgetTest, LanguageSwitchStartsContentAndStyleOverButKeepsFontAndSize)
{
    content()->setPlainText(QStringLiteral("typed"));
    style()->setIndex(2);
    size()->setText(QStringLiteral("30"));
    const QString path = font()->getPath();
    {
        // With the Chinese catalogue the panel and the bar beside it speak Chinese.
        DesignWidget bar;
        QTranslator chinese;
        ASSERT_TRUE(chinese.load(QStringLiteral("Tavrinkep_zh_CN"), QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
        QCoreApplication::installTranslator(&chinese);
        FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
        QCoreApplication::removeTranslator(&chinese);
        EXPECT_EQ(style()->getText(), QStringLiteral("常规"));
        EXPECT_EQ(panel.findChild<FluPushButton*>()->text(), QStringLiteral("添加"));
        EXPECT_NE(content()->toPlainText(), QLatin1String(kSample));
        EXPECT_EQ(bar.findChild<FluPushButton*>()->text(), QStringLiteral("完成"));
        FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
        EXPECT_EQ(bar.findChild<FluPushButton*>()->text(), QStringLiteral("Done"));
    }
    EXPECT_EQ(content()->toPlainText(), QLatin1String(kSample));
    EXPECT_EQ(style()->getIndex(), 0);
    EXPECT_EQ(style()->getText(), QStringLiteral("Regular"));
    EXPECT_EQ(size()->text(), QStringLiteral("30"));
    EXPECT_EQ(font()->getPath(), path);
}

TEST_F(TextWidgetTest, Pictures)
{
    const QStringList saved =
        grabPagePictures(QStringLiteral("textwidget"), QSize(200, 600), [] { return new TextWidget(); });
    EXPECT_EQ(saved.size(), 4);
}
