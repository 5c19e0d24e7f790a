// The prompt box announces gaining and losing the focus, once each.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "page_pictures.h"
#include "promptedit.h"

TEST(PromptEditTest, ReportsFocusInAndFocusOutOnceEach)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* prompt = new PromptEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(prompt);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // The focus starts in the other field, so that the click below is a real change of focus for
    // the prompt.
    other->setFocus();
    QCoreApplication::processEvents();

    // The spies are attached only after the window has settled, so focus changes made while it was
    // being shown are not counted.
    QSignalSpy in(prompt, &PromptEdit::focusIn);
    QSignalSpy out(prompt, &PromptEdit::focusOut);
    // A text edit takes its mouse events through its viewport, so the click goes there and not to
    // the prompt itself.
    QTest::mouseClick(prompt->viewport(), Qt::LeftButton);
    EXPECT_EQ(in.count(), 1);
    EXPECT_EQ(out.count(), 0);
    EXPECT_TRUE(prompt->hasFocus());

    // Editing is the plain-text edit's own.
    QTest::keyClicks(prompt, QStringLiteral("a red fox"));
    EXPECT_EQ(prompt->toPlainText(), QStringLiteral("a red fox"));

    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Still one: neither the typing nor the loss of focus announced a second gain.
    EXPECT_EQ(in.count(), 1);
    EXPECT_EQ(out.count(), 1);
}

TEST(PromptEditTest, Pictures)
{
    EXPECT_EQ(grabPagePictures(QStringLiteral("promptedit"), QSize(320, 120),
                               [] {
                                   auto* prompt = new PromptEdit();
                                   prompt->setPlainText(QStringLiteral("A fox in a birch forest, 一只狐狸"));
                                   return prompt;
                               })
                  .size(),
              4);
}
