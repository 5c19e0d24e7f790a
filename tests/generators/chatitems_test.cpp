// The chat's item widgets: the spinner's dots, the answer grid filling its cells in order, the picture squeezed
// into its rounded square, and the four-picture row.
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "chatgptaiitem.h"
#include "chatgptdotwaitspinner.h"
#include "chatgptpreview.h"
#include "chatgptpreviewwidget.h"
#include "chatgptreply.h"
#include "chatgptwaititem.h"
#include "flutoolbutton.h"

namespace {
// Saves a plain picture of one colour and hands back its full path. QImage::save picks the file
// format from the suffix of the name, and Format_RGB32 carries no alpha, so a picture loaded from
// it is opaque. The file goes when the QTemporaryDir of the caller does, so that must outlive the
// widgets reading it.
QString pictureFile(const QTemporaryDir& dir, const QString& name, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}
} // namespace

TEST(ChatSpinner, DotsFadeWithTheirDistanceFromTheCurrentOne)
{
    struct Case {
        int dots;
        int current;
        std::vector<int> alphas;
    };
    // The expected values fit 255 - 255 × distance / dots with the division rounded down: one step
    // away among 8 dots gives 255 - 31 = 224, and 11 steps away among 12 gives 255 - 233 = 22,
    // which is raised to 30.
    const Case cases[] = {
        {8, 0, {255, 224, 192, 160, 128, 96, 64, 32}},
        {8, 7, {32, 64, 96, 128, 160, 192, 224, 255}},
        // The distance does not wrap round; far dots keep at least 30.
        {12, 0, {255, 234, 213, 192, 170, 149, 128, 107, 85, 64, 43, 30}},
    };
    for (const Case& c : cases) {
        std::vector<int> alphas;
        for (int i = 0; i < c.dots; ++i)
            alphas.push_back(ChatGPTDotWaitSpinner::dotAlpha(i, c.current, c.dots));
        EXPECT_EQ(alphas, c.alphas) << c.dots << " dots, current " << c.current;
    }

    ChatGPTDotWaitSpinner spinner;
    EXPECT_EQ(spinner.sizeHint(), QSize(52, 52));
    // Values that are too small are raised to the least allowed: 3 dots, a dot size of 1 and an
    // inner radius of 5. The size hint follows from the raised values, 2 × (5 + 1) = 12.
    spinner.setDotCount(1);
    spinner.setDotSize(0);
    spinner.setInnerRadius(0);
    EXPECT_EQ(spinner.dotCount(), 3);
    EXPECT_EQ(spinner.dotSize(), 1);
    EXPECT_EQ(spinner.innerRadius(), 5);
    EXPECT_EQ(spinner.sizeHint(), QSize(12, 12));

    // Runs while shown, and steps round.
    spinner.start();
    EXPECT_TRUE(spinner.isSpinning());
    // The current dot moves on while events are processed, which QTRY_VERIFY does between its
    // checks.
    QTRY_VERIFY(spinner.currentDot() != 0);
    // Stopping also hides the spinner, and showing or hiding it starts or stops it, so visibility
    // and spinning go together.
    spinner.stop();
    EXPECT_FALSE(spinner.isSpinning());
    EXPECT_FALSE(spinner.isVisible());
    spinner.show();
    EXPECT_TRUE(spinner.isSpinning());
    spinner.hide();
    EXPECT_FALSE(spinner.isSpinning());
}

TEST(ChatReply, PicturesTakeTheCellsInOrderOfArrival)
{
    QTemporaryDir dir;
    ChatGPTReply reply;
    // The count is set before the reply is shown. Cells are numbered from 1, and the spinners
    // beyond the count exist but stay hidden.
    reply.setWaitNum(2);
    reply.show();
    EXPECT_TRUE(reply.spinner(1)->isSpinning());
    EXPECT_TRUE(reply.spinner(2)->isSpinning());
    EXPECT_FALSE(reply.spinner(3)->isVisible());
    // Two waits sit in the top row.
    EXPECT_EQ(reply.spinner(1)->geometry().top(), reply.spinner(2)->geometry().top());
    EXPECT_LT(reply.spinner(1)->geometry().left(), reply.spinner(2)->geometry().left());

    const QString first = pictureFile(dir, QStringLiteral("a.png"), QSize(10, 10), Qt::red);
    const QString second = pictureFile(dir, QStringLiteral("b.png"), QSize(10, 10), Qt::blue);
    // No cell is named: the reply finds the next free one itself, so the order of the calls
    // decides the place. The second spinner must go on until its own picture comes.
    reply.setPreviewPath(first);
    EXPECT_EQ(reply.preview(1)->previewPath(), first);
    EXPECT_TRUE(reply.preview(1)->isVisible());
    EXPECT_TRUE(reply.spinner(2)->isSpinning());
    reply.setPreviewPath(second);
    EXPECT_EQ(reply.preview(2)->previewPath(), second);
    // Once both pictures are in, spinner() gives null for their cells, so a caller has to check
    // it. The check is repeated while events run, as the removal need not be done when
    // setPreviewPath returns.
    QTRY_VERIFY(reply.spinner(1) == nullptr && reply.spinner(2) == nullptr);

    // Beyond the fourth picture nothing changes; a file that does not load still takes its cell.
    reply.setPreviewPath(dir.filePath(QStringLiteral("missing.png")));
    reply.setPreviewPath(first);
    // hasImage() is true here even for the file that did not load, so it tells that a cell is
    // taken and not that a picture can be seen.
    EXPECT_TRUE(reply.preview(3)->hasImage());
    EXPECT_TRUE(reply.preview(4)->hasImage());
    reply.setPreviewPath(second);
    EXPECT_EQ(reply.preview(4)->previewPath(), first);

    // Three waits and one picture leave spinners 2 and 3 running, and stopWaiting() must end both
    // without a picture.
    ChatGPTReply ended;
    ended.setWaitNum(3);
    ended.setPreviewPath(first);
    ended.stopWaiting();
    EXPECT_FALSE(ended.spinner(2)->isSpinning());
    EXPECT_FALSE(ended.spinner(3)->isSpinning());
}

TEST(ChatPreview, APictureIsSqueezedIntoTheRoundedSquare)
{
    QTemporaryDir dir;
    ChatGPTPreview preview;
    // The source is twice as wide as high, so the two directions are scaled differently: 280/1000
    // across and 280/500 down. With the aspect kept it would be 140 high, and the probes near the
    // top and bottom edges would miss it.
    preview.setPreviewPath(pictureFile(dir, QStringLiteral("wide.png"), QSize(1000, 500), QColor(0, 128, 0)));
    const QImage shown = preview.findChild<QLabel*>(QStringLiteral("Preview"))->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(280, 280));
    // Filled edge to edge (the aspect is not kept), and clear beyond the corner radius of 24.
    EXPECT_EQ(shown.pixelColor(140, 1), QColor(0, 128, 0));
    EXPECT_EQ(shown.pixelColor(140, 278), QColor(0, 128, 0));
    // The corner arc has its centre at (24, 24). Pixel (1, 1) lies about 32 pixels from it, beyond
    // the radius of 24, and so is clear, while the centre itself is opaque.
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(278, 278)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(24, 24)), 255);

    // Shown only while the pointer is over the picture.
    preview.resize(300, 280);
    preview.show();
    FluToolButton* insert = preview.insertButton();
    EXPECT_FALSE(insert->isVisible());
    // The event is sent straight to the widget and handled before sendEvent returns, so the test
    // needs no real pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&preview, &enter);
    EXPECT_TRUE(insert->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&preview, &leave);
    EXPECT_FALSE(insert->isVisible());
}

TEST(ChatRows, FourPictureRowsAndGridsFillInOrder)
{
    QTemporaryDir dir;
    const QString a = pictureFile(dir, QStringLiteral("a.png"), QSize(20, 20), Qt::red);
    const QString b = pictureFile(dir, QStringLiteral("b.png"), QSize(20, 20), Qt::blue);

    ChatGPTAiItem item;
    item.show();
    // The second argument is how many pictures the row is to hold. Each call fills the next place,
    // and places beyond the count stay hidden.
    item.setPreviewPath(a, 2);
    item.setPreviewPath(b, 2);
    EXPECT_TRUE(item.picture(2)->isVisible());
    EXPECT_FALSE(item.picture(3)->isVisible());
    EXPECT_EQ(item.previewPath(1), a);
    EXPECT_EQ(item.previewPath(2), b);
    EXPECT_EQ(item.buttonFrame(2)->pos(), QPoint(462, 12));
    QEvent enter(QEvent::Enter);
    // The event goes to the second picture itself, not to the row, and must open the button frame
    // of the same number alone.
    QApplication::sendEvent(item.picture(2), &enter);
    EXPECT_TRUE(item.buttonFrame(2)->isVisible());
    EXPECT_FALSE(item.buttonFrame(1)->isVisible());

    ChatGPTPreviewWidget grid;
    grid.show();
    // A count above the four cells still shows the fourth. The one path goes into the first cell
    // and the others wait empty.
    grid.setPreviewPath(a, 7);
    EXPECT_TRUE(grid.preview(4)->isVisible());
    EXPECT_EQ(grid.preview(1)->previewPath(), a);
    EXPECT_FALSE(grid.preview(2)->hasImage());

    ChatGPTWaitItem waits;
    waits.show();
    // This call takes a count and no path: 3 starts the third spinner and leaves the fourth still.
    // Unlike the grid above, a count of 5 does not bring the fourth into play.
    waits.setPreviewPaht(3);
    EXPECT_TRUE(waits.spinner(3)->isSpinning());
    EXPECT_FALSE(waits.spinner(4)->isSpinning());
    waits.setPreviewPaht(5);
    EXPECT_FALSE(waits.spinner(4)->isSpinning());
}
