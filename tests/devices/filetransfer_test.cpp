// The file upload notice and the file-sent notice: what they show, the progress they report, their buttons, and
// pictures of both in the two themes and the two languages.
#include <QImage>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "dlgfiletransfer.h"
#include "dlgfiletransfercompleted.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "page_pictures.h"

namespace {
// Walks the whole tree below the dialog, since findChildren is recursive by default. Empty texts
// and repeats are kept, so callers can count how many labels show the same string.
QStringList fluTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const FluText* text : dialog.findChildren<FluText*>())
        texts << text->text();
    return texts;
}

// The largest step of one colour channel from the body's colour inside the area: text that can be read stands
// far from it.
int strongestContrast(const QImage& picture, const QRect& area, const QColor& body)
{
    int strongest = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence the <=. An
    // empty area has them before top() and left(), so nothing is scanned and the result is 0.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            strongest = std::max({strongest, std::abs(qRed(p) - body.red()), std::abs(qGreen(p) - body.green()),
                                  std::abs(qBlue(p) - body.blue())});
        }
    }
    return strongest;
}

class FileTransferDialogs : public ::testing::Test {
protected:
    // The theme belongs to a singleton that outlives each test. Putting it back here also covers a
    // test that a failed ASSERT left early while dark.
    void TearDown() override { FluTheme::getInstance()->setThemeMode(FluThemeType::Light); }
};
} // namespace

TEST_F(FileTransferDialogs, NewTransferShowsTheDefaultNameAnEmptyBarAndNoProgress)
{
    DlgFileTransfer dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Transfer"));
    EXPECT_EQ(dialog.size(), QSize(FluScale::scaled(560), FluScale::scaled(320)));
    const QStringList texts = fluTexts(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("Sending file to device")));
    EXPECT_TRUE(texts.contains(QStringLiteral("temp.nc")));
    // Both percent labels start with the same text, so the count is checked: contains() would pass
    // with just one of them.
    EXPECT_EQ(texts.count(QStringLiteral("0%")), 2);
    auto* bar = dialog.findChild<FluProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0.0f);
    EXPECT_EQ(bar->maximum(), 100.0f);
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(dialog.findChildren<FluPushButton*>().isEmpty()) << "closed through its frame only";

    dialog.setFilename(QStringLiteral("2026-12-13_04-55-10.nc"));
    EXPECT_TRUE(fluTexts(dialog).contains(QStringLiteral("2026-12-13_04-55-10.nc")));
}

TEST_F(FileTransferDialogs, ProgressSetsTheBarAndTheRightHandPercentOnly)
{
    // Rows are total, sent and expected text: 50 of 200 gives 25.00%, and 1 of 1000000000000
    // rounds down to 0.00%. That total does not fit in 32 bits, so the sizes must stay qint64.
    const struct {
        qint64 total;
        qint64 sent;
        const char* percent;
    } cases[] = {
        {200, 50, "25.00%"}, {3, 1, "33.33%"}, {200, 200, "100.00%"}, {1000000000000, 1, "0.00%"},
        {0, 0, "0.00%"},     {0, 7, "0.00%"}, // an empty total: nothing of it was sent, and no division by zero
    };
    // One dialog serves all rows, so each row also shows that the range and text of the row before
    // are replaced.
    DlgFileTransfer dialog;
    auto* bar = dialog.findChild<FluProgressBar*>();
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        dialog.setProgressInfo(c.total, c.sent);
        EXPECT_EQ(DlgFileTransfer::percentText(c.total, c.sent), QString::fromLatin1(c.percent)) << c.total;
        const QStringList texts = fluTexts(dialog);
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.percent))) << c.total << " " << c.sent;
        // The list's contains() compares whole strings, so "0.00%" on the right cannot pass for
        // the left label's "0%".
        EXPECT_TRUE(texts.contains(QStringLiteral("0%"))) << "the left label stays";
        EXPECT_EQ(bar->minimum(), 0.0f);
        EXPECT_EQ(bar->maximum(), static_cast<float>(c.total));
        // For total 0 and sent 7 the bar must report 7 although its maximum is 0: the value is not
        // clamped to the range.
        EXPECT_EQ(bar->value(), static_cast<float>(c.sent));
        EXPECT_FALSE(dialog.grab().isNull()) << "painted with that range";
    }
}

TEST_F(FileTransferDialogs, CompletedNoticeAcceptsOnOkAndRejectsOnCancel)
{
    // The click closes the dialog, so each button gets a new one.
    for (const bool ok : {true, false}) {
        DlgFileTransferCompleted dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send file completed"));
        EXPECT_EQ(dialog.size(), QSize(FluScale::scaled(560), FluScale::scaled(480)));
        EXPECT_TRUE(fluTexts(dialog).contains(QStringLiteral("Send file completed")));
        const QList<FluPushButton*> buttons = dialog.findChildren<FluPushButton*>();
        const auto button = std::find_if(buttons.begin(), buttons.end(), [ok](FluPushButton* b) {
            return b->text() == (ok ? QStringLiteral("Ok") : QStringLiteral("Cancel"));
        });
        ASSERT_NE(button, buttons.end());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(*button, Qt::LeftButton);
        // Rejected is also the result of a dialog nobody answered, so for Cancel it is this check
        // that proves the click did something.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(FileTransferDialogs, TextsStandOutFromTheBodyInBothThemesAndAfterASwitch)
{
    FluApplication::getInstance()->init();
    // The upload notice is kept by its page: the theme may change while it exists.
    for (const bool madeDark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(madeDark ? FluThemeType::Dark : FluThemeType::Light);
        DlgFileTransfer transfer;
        DlgFileTransferCompleted completed;
        // The first pass checks the theme the dialogs were made in, the second the same dialogs
        // after a switch, which gives four combinations in all.
        for (const bool dark : {madeDark, !madeDark}) {
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            const QColor body = dark ? QColor(0x43, 0x43, 0x43) : QColor(Qt::white);
            for (QWidget* dialog : {static_cast<QWidget*>(&transfer), static_cast<QWidget*>(&completed)}) {
                dialog->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
                const QImage picture = dialog->grab().toImage();
                // Below the title bar, at the body's left margin.
                EXPECT_EQ(picture.pixelColor(4, picture.height() - 4), body) << dark;
                for (FluText* text : dialog->findChildren<FluText*>()) {
                    // An empty label paints no text, so its contrast would stay near 0 and fail
                    // the check.
                    if (text->text().isEmpty())
                        continue;
                    // A label's own position is relative to its parent; mapTo gives it in the
                    // dialog's coordinates, which the picture is read by.
                    const QRect area(text->mapTo(dialog, QPoint(0, 0)), text->size());
                    // Clipping to the picture keeps pixel() within valid coordinates. On the dark
                    // body (67 per channel) a darker pixel differs by 67 at most, so only light
                    // text, above 167 in some channel, can pass 100.
                    EXPECT_GT(strongestContrast(picture, area & picture.rect(), body), 100)
                        << qPrintable(text->text()) << (dark ? " dark" : " light") << (madeDark ? ", made dark" : "");
                }
            }
        }
    }
}

TEST_F(FileTransferDialogs, PicturesInBothThemesAndLanguages)
{
    // Makes a new dialog on each call, a quarter sent, so the pictures show a partly filled bar
    // and 25.00%.
    const auto notice = [] {
        auto* dialog = new DlgFileTransfer();
        dialog->setFilename(QStringLiteral("2026-12-13_04-55-10.nc"));
        dialog->setProgressInfo(200, 50);
        return dialog;
    };
    QStringList saved = grabPagePictures(QStringLiteral("filetransfer"), QSize(560, 320), notice);
    saved += grabPagePictures(QStringLiteral("filetransfercompleted"), QSize(560, 480),
                              [] { return new DlgFileTransferCompleted(); });
    // The upload notice as a window of its own, with the close button that stops the upload.
    saved += grabWindowPictures(QStringLiteral("filetransfer_window"), notice);
    // Three sets of pictures, each with two themes in two languages: 3 x 4 = 12.
    EXPECT_EQ(saved.size(), 12);
}
