// Every CNC dialog as a person reads it, in both themes and both languages: each text is in the interface language
// and shows whole (a caption cut at its label's edge reads as another word, "Stock Bottor"), and a dialog opened in
// the dark theme is dark.
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "cnc_test_support.h"
#include "dlgchangetool.h"
#include "dlgcontour.h"
#include "dlggcodecentering.h"
#include "dlggcodeproducesettings.h"
#include "dlgpocket.h"
#include "dlgstocksetup.h"
#include "dlgtooledit.h"
#include "dlgtoollibrary.h"
#include "flumaterialcombobox.h"
#include "flumaterialpopup.h"
#include "flutheme.h"
#include "page_pictures.h"
#include "visible_texts.h"

namespace {
class ShownWordsTest : public CncDialogTest {};

// The stock form offers this many materials.
constexpr int kMaterialCount = 31;

// What the Chinese interface shows in English on purpose: units, the spindle head's name, the tool library's
// sample values and tools' names (the user's own), and the head the panel shows, which stay as set.
bool keptInEnglish(const QString& text)
{
    static const std::set<QString> kept{QStringLiteral("mm"),     QStringLiteral("mm/s"), QStringLiteral("mm/sec"),
                                        QStringLiteral("mm/min"), QStringLiteral("CNC"),  QStringLiteral("Laser")};
    if (kept.count(text.trimmed()))
        return true;
    for (const CncTool& tool : CncToolLibrary::getInstance()->tools()) {
        if (text.trimmed() == tool.name)
            return true;
    }
    // Sample values and tool captions: a number with its unit ("3.175 mm", "500.0 mm/min", "#102 End Mill (3.175 mm)").
    static const QRegularExpression sample(
        QStringLiteral("^(\\d[\\d.]*\\s*(mm|mm/min)?|#\\d+ .*|This is comment\\.)$"));
    return sample.match(text.trimmed()).hasMatch();
}

int longestWord(const QFontMetrics& metrics, const QString& text)
{
    int longest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    return longest;
}

// The labels and check boxes of root that cannot show their text whole, each as "where: text" with the room the
// text needs and has. A wrapping label needs the height of its lines at its width and room for its longest word.
QStringList clippedTexts(const QWidget* root)
{
    QStringList clipped;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (text.isEmpty() || !label->isVisibleTo(root) || Qt::mightBeRichText(text))
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const bool wraps = label->wordWrap();
        const int width = wraps ? longestWord(metrics, text) : metrics.horizontalAdvance(text);
        const int height = wraps ? label->heightForWidth(label->width()) : metrics.height();
        if (width > room.width() || height > (wraps ? label->height() : room.height()))
            clipped << QStringLiteral("%1: %2 (needs %3 x %4, has %5 x %6)")
                           .arg(visible_texts_detail::placeOf(label), text)
                           .arg(width)
                           .arg(height)
                           .arg(room.width())
                           .arg(room.height());
    }
    for (const QCheckBox* box : root->findChildren<QCheckBox*>()) {
        if (box->isVisibleTo(root) && box->width() < box->sizeHint().width())
            clipped << visible_texts_detail::placeOf(box) + QStringLiteral(": ") + box->text();
    }
    return clipped;
}


const std::vector<std::pair<const char*, std::function<QWidget*()>>>& cncDialogs()
{
    static const std::vector<std::pair<const char*, std::function<QWidget*()>>> dialogs = {
        {"contour", [] { return new DlgContour(); }},
        {"pocket", [] { return new DlgPocket(); }},
        {"stock", [] { return new DlgStockSetup(); }},
        {"tool library", [] { return new DlgToolLibrary(); }},
        {"tool form", [] { return new DlgToolEdit(); }},
        {"produce settings", [] { return new DlgGCodeProduceSettings(); }},
        {"tool change", [] { return new DlgChangeTool(); }},
        {"centering", [] { return new DlgGCodeCentering(); }},
    };
    return dialogs;
}
} // namespace

TEST_F(ShownWordsTest, EveryDialogSpeaksTheInterfaceLanguageAndShowsItsTextsWhole)
{
    int looks = 0;
    forEachLook([&](bool dark, bool chinese) {
        ++looks;
        for (const auto& [name, make] : cncDialogs()) {
            std::unique_ptr<QWidget> dialog(make());
            dialog->show();
            QCoreApplication::processEvents();
            const std::string look = std::string(name) + (dark ? " dark" : " light") + (chinese ? " zh" : " en");
            for (const ShownText& shown : visibleTexts(dialog.get())) {
                if (chinese)
                    EXPECT_FALSE(hasEnglishWord(shown.text) && !hasCjk(shown.text) && !keptInEnglish(shown.text))
                        << look << ": " << shown.text.toStdString() << " in " << shown.where.toStdString();
                else
                    EXPECT_FALSE(hasCjk(shown.text))
                        << look << ": " << shown.text.toStdString() << " in " << shown.where.toStdString();
            }
            EXPECT_EQ(clippedTexts(dialog.get()), QStringList()) << look;
            // The tools' list, opened: each tool's caption whole, its diameter with its unit.
            if (name == std::string("contour") || name == std::string("pocket")) {
                auto* tools = dialog->findChild<FluMaterialComboBox*>(QStringLiteral("Tool"));
                ASSERT_NE(tools, nullptr);
                QTest::mouseClick(tools, Qt::LeftButton);
                auto* popup = tools->findChild<FluMaterialPopup*>();
                ASSERT_TRUE(popup != nullptr && popup->isVisible()) << look;
                QCoreApplication::processEvents();
                EXPECT_EQ(clippedTexts(popup), QStringList()) << look;
                popup->close();
            }
            // Every material the stock's picker can show, the longest names included.
            if (auto* material = dialog->findChild<FluMaterialComboBox*>(); material && name == std::string("stock")) {
                for (int index = 0; index < kMaterialCount; ++index) {
                    material->setIndex(index);
                    EXPECT_EQ(clippedTexts(dialog.get()), QStringList()) << look << " material " << index;
                }
            }
        }
    });
    EXPECT_EQ(looks, 4);
}

// A dialog opened while the dark theme is on is dark from the start: the theme's light texts stand on the dark body,
// not on a white one where they cannot be read.
TEST_F(ShownWordsTest, ADialogOpenedInTheDarkThemeIsDark)
{
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    for (const auto& [name, make] : cncDialogs()) {
        std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        QCoreApplication::processEvents();
        const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
        ASSERT_NE(body, nullptr) << name;
        EXPECT_EQ(dialog->grab().toImage().pixelColor(body->geometry().bottomLeft() + QPoint(2, -2)),
                  QColor(0x43, 0x43, 0x43))
            << name;
    }
}
