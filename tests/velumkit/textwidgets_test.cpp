// Line edit, plain text edit and text label: style sheets by state and theme, the edit-finished keys and the
// focus signals.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "flulineedit.h"
#include "fluplaintextedit.h"
#include "fluscale.h"
#include "flutext.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Feeds made-up key, focus and hover events to a line edit, a plain text edit and a text label,
// then compares their style sheets and signals with fixed expectations. The events are delivered
// synchronously, so a test can check the result on the next line without an event loop or real
// keyboard focus. Most style checks follow one pattern: change a state, call applyStyleSheet where
// the widget does not restyle by itself, and read the sheet back. The last test paints all three
// widgets in both themes and saves the pictures.
void sendKey(QWidget* widget, int key, const QString& text = QString())
{
    // The text is what an editor would insert, so it stays empty for keys such as Return. No
    // release event follows.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Only the event is sent; the application's focus widget does not change. A widget that asked
// hasFocus instead of noting the event would fail these tests.
void sendFocus(QWidget* widget, QEvent::Type type)
{
    QFocusEvent focus(type, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &focus);
}

// Builds the whole sheet, not a fragment, because it is compared for equality: a changed space or
// rule order in the widget shows up as a failure.
QString lineEditSheet(const char* background, const char* text, const char* border)
{
    return QStringLiteral("#FluLineEdit {background-color: %1; color: %2}#FluLineEdit {border: 1px solid "
                          "%3;border-radius: 2px; padding-left: 6px}#FluLineEdit {font-size: 13px}"
                          "#FluLineEdit:placeholder {color: #999999;}")
        .arg(QLatin1String(background), QLatin1String(text), QLatin1String(border));
}

// Only names the suite; the set-up comes from the shared fixture.
class FluTextWidgetsTest : public ThemedTest {};
} // namespace

// Four border rules are covered: disabled beats everything, focus beats hover, hover beats the
// resting colour, and the resting colour depends on the theme. In the fourth row an edit that is
// hovered and focused but disabled still gets the plain #FFD7D7D7.
TEST_F(FluTextWidgetsTest, LineEditBorderFollowsFocusHoverAndTheme)
{
    const struct {
        FluThemeType::ThemeMode theme;
        bool enabled, hovered, focused;
        const char *background, *text, *border;
    } cases[] = {
        {FluThemeType::Light, true, false, false, "#FFFFFFFF", "#FF000000", "#FFD7D7D7"},
        {FluThemeType::Light, true, true, false, "#FFFFFFFF", "#FF000000", "#FF34AEFF"},
        {FluThemeType::Light, true, true, true, "#FFFFFFFF", "#FF000000", "#FF0084FF"},
        {FluThemeType::Light, false, true, true, "#FFFFFFFF", "#FF000000", "#FFD7D7D7"},
        {FluThemeType::Dark, true, false, false, "#FF363636", "#FFFFFFFF", "#FF363636"},
        {FluThemeType::Dark, true, false, true, "#FF363636", "#FFFFFFFF", "#FF0084FF"},
        {FluThemeType::Dark, false, false, false, "#FF363636", "#FFFFFFFF", "#FF363636"},
    };
    for (const auto& c : cases) {
        FluTheme::getInstance()->setThemeMode(c.theme);
        FluLineEdit edit;
        EXPECT_EQ(edit.objectName(), QStringLiteral("FluLineEdit"));
        // A new edit carries no sheet until something asks for one.
        EXPECT_TRUE(edit.styleSheet().isEmpty());
        if (c.hovered)
            sendEnter(&edit);
        if (c.focused)
            sendFocus(&edit, QEvent::FocusIn);
        // Disabling comes after the events, so hover and focus are already noted and the disabled
        // look has to override them.
        edit.setEnabled(c.enabled);
        edit.applyStyleSheet();
        EXPECT_EQ(edit.styleSheet(), lineEditSheet(c.background, c.text, c.border))
            << int(c.theme) << c.enabled << c.hovered << c.focused;
    }
    // Losing focus falls back to the plain border, also when it happens while disabled.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    FluLineEdit edit;
    edit.setEnabled(false);
    // Focus comes and goes while the edit is disabled. If the loss were ignored in that state, the
    // edit would show the focus border once enabled again.
    sendFocus(&edit, QEvent::FocusIn);
    sendFocus(&edit, QEvent::FocusOut);
    edit.setEnabled(true);
    edit.applyStyleSheet();
    EXPECT_TRUE(edit.styleSheet().contains(QStringLiteral("solid #FFD7D7D7")));
}

TEST_F(FluTextWidgetsTest, LineEditFocusSignalsComeAfterTheRestyle)
{
    FluLineEdit edit;
    QString sheetAtFocusIn;
    // Copies the sheet inside the slot. The edit starts without one, so finding the focus border
    // here proves that the restyle ran before the signal.
    QObject::connect(&edit, &FluLineEdit::focusIn, [&] { sheetAtFocusIn = edit.styleSheet(); });
    QSignalSpy focusOut(&edit, &FluLineEdit::focusOut);
    sendFocus(&edit, QEvent::FocusIn);
    EXPECT_TRUE(sheetAtFocusIn.contains(QStringLiteral("solid #FF0084FF")));
    sendFocus(&edit, QEvent::FocusOut);
    // For the loss of focus only the signal is counted, not its order against the restyle.
    EXPECT_EQ(focusOut.count(), 1);
}

// Both keys must give the same pair, editFinished with the current text and then QLineEdit's own
// returnPressed. One shared list records the two signals, so their order is checked as well as
// their number.
TEST_F(FluTextWidgetsTest, ReturnAndEnterFinishALineEditAndQtsOwnHandlingFollows)
{
    FluLineEdit edit;
    edit.setText(QStringLiteral("12.5"));
    QStringList order;
    QObject::connect(&edit, &FluLineEdit::editFinished, [&](const QString& text) { order << "finished:" + text; });
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { order << QStringLiteral("return"); });
    sendKey(&edit, Qt::Key_Return);
    sendKey(&edit, Qt::Key_Enter);
    // An ordinary key adds no entry to the list but must still reach QLineEdit, which appends the
    // letter.
    sendKey(&edit, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("finished:12.5"), QStringLiteral("return"), QStringLiteral("finished:12.5"),
                           QStringLiteral("return")}));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5a"));

    // A slot may delete the editor on Return.
    auto* doomed = new FluLineEdit();
    // editFinished comes before Qt's own handling of the key, so the key handler may touch the
    // edit after the signal only if it still exists.
    QObject::connect(doomed, &FluLineEdit::editFinished, [doomed] { delete doomed; });
    sendKey(doomed, Qt::Key_Return);
}

TEST_F(FluTextWidgetsTest, EscapeFinishesAPlainTextEditAndReachesTheDialog)
{
    QDialog dialog;
    auto* edit = new FluPlainTextEdit(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    EXPECT_EQ(edit->objectName(), QStringLiteral("FluPlainTextEdit"));
    EXPECT_EQ(edit->font().pixelSize(), 14);
    edit->setPlainText(QStringLiteral("G0 X0\nG1 X10"));
    dialog.show();
    QSignalSpy finished(edit, &FluPlainTextEdit::editFinished);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // setPlainText leaves the cursor at the start, so the new line lands in front of the text.
    sendKey(edit, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("\nG0 X0\nG1 X10")); // Return is a line break
    // Unlike in the line edit, Escape is the finishing key here, and the signal carries the full
    // text with its line breaks.
    sendKey(edit, Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("\nG0 X0\nG1 X10"));
    EXPECT_EQ(rejected.count(), 1); // the unhandled Escape went on to the dialog

    edit->applyStyleSheet();
    const QString sheet = edit->styleSheet();
    EXPECT_EQ(sheet, QStringLiteral("#FluPlainTextEdit{border:1px solid #E8E8E8;border-radius:2px;}"));
    // Neither the dark theme nor hovering changes this sheet; its border colour is the same in
    // both.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    sendEnter(edit);
    EXPECT_EQ(edit->styleSheet(), sheet);

    // Without a parent there is no font to inherit, so the 14 pixels must come from the edit
    // itself.
    FluPlainTextEdit orphan;
    EXPECT_EQ(orphan.font().pixelSize(), 14);
}

// Follows one label through type, theme, size and icon changes. The steps build on each other: the
// 12 pixels set midway are still expected after setIcon.
TEST_F(FluTextWidgetsTest, TextColourTypeSizeAndGlyph)
{
    FluText text(QStringLiteral("Power"));
    EXPECT_EQ(text.objectName(), QStringLiteral("FluText"));
    EXPECT_EQ(text.font().pixelSize(), 14);
    EXPECT_TRUE(text.styleSheet().isEmpty());
    text.applyStyleSheet();
    EXPECT_EQ(text.styleSheet(), QStringLiteral("#FluText{color:#FF000000;}#FluText QToolTip{font-size:14px;}"));
    text.setTextType(FluTextType::Highlight);
    EXPECT_TRUE(text.styleSheet().contains(QStringLiteral("#FF000000"))); // waits for applyStyleSheet
    text.applyStyleSheet();
    EXPECT_TRUE(text.styleSheet().contains(QStringLiteral("color:#FF34AEFF")));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    // The accent colour is the same in both themes, whereas the General type below turns from
    // black to white.
    EXPECT_TRUE(text.styleSheet().contains(QStringLiteral("color:#FF34AEFF")));
    text.setTextType(FluTextType::General);
    text.applyStyleSheet();
    EXPECT_TRUE(text.styleSheet().contains(QStringLiteral("color:#FFFFFFFF")));

    text.setTextSize(12, false);
    EXPECT_EQ(text.font().pixelSize(), 12);
    text.setTextSize(12, true);
    EXPECT_EQ(text.font().pixelSize(), 12); // ratio 1
    text.setBold(true);
    EXPECT_EQ(text.font().weight(), QFont::Bold);
    // Switches the font family and sets the glyph as text, but keeps the pixel size chosen before.
    text.setIcon(FluIconType::Settings);
    EXPECT_EQ(text.font().family(), QStringLiteral("FluAwesome"));
    EXPECT_EQ(text.font().pixelSize(), 12);
    EXPECT_EQ(text.text(), QString(QChar(char16_t(FluIconType::Settings))));
    text.setText(QStringLiteral("Speed"));
    EXPECT_EQ(text.font().family(), QStringLiteral("FluAwesome")); // the owner sets a text font back itself
    FluScale::setFixedSize(&text, 80, 20);
    EXPECT_EQ(text.size(), QSize(80, 20));
}

// Compares no pixels; it fails only if a picture cannot be written. The looks are left for a
// person to judge.
TEST_F(FluTextWidgetsTest, RenderedTextWidgetsInBothThemes)
{
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        QWidget sheet;
        setBackdrop(&sheet, themeBackdrop(theme));
        auto* layout = new QVBoxLayout(&sheet);
        auto* title = new FluText(QString::fromUtf8("\xe6\x8f\x8f\xe8\xbe\xb9\xe9\x80\x9f\xe5\xba\xa6 Speed"));
        title->setBold(true);
        title->applyStyleSheet();
        auto* highlight = new FluText(QStringLiteral("Highlighted label"));
        highlight->setTextType(FluTextType::Highlight);
        highlight->applyStyleSheet();
        auto* edit = new FluLineEdit();
        edit->setPlaceholderText(QString::fromUtf8("\xe8\xbe\x93\xe5\x85\xa5\xe5\x90\x8d\xe7\xa7\xb0"));
        FluScale::setFixedHeight(edit, 32);
        edit->applyStyleSheet();
        auto* focused = new FluLineEdit();
        focused->setText(QStringLiteral("1200 mm/min"));
        FluScale::setFixedHeight(focused, 32);
        // The focus event restyles this edit, so it needs no applyStyleSheet call like the others.
        sendFocus(focused, QEvent::FocusIn);
        auto* plain = new FluPlainTextEdit();
        plain->setPlainText(QStringLiteral("G21\nG90\nM3 S1000"));
        FluScale::setFixedHeight(plain, 70);
        plain->applyStyleSheet();
        // The casts give the braced list a single element type, without which the loop would not
        // compile. Adding the widgets to the layout makes the sheet their parent, which deletes
        // them at the end of each pass.
        for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(highlight), static_cast<QWidget*>(edit),
                           static_cast<QWidget*>(focused), static_cast<QWidget*>(plain)})
            layout->addWidget(w);
        sheet.resize(280, 240);
        EXPECT_TRUE(saveTestImage(sheet.grab().toImage(),
                                  theme == FluThemeType::Dark ? "textwidgets_dark.png" : "textwidgets_light.png"));
    }
}
