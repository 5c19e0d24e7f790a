// The chat as model, view and delegate: a model item views can trust, the bubble's measures, and a press on a
// picture toggling its action box.
#include <QAbstractItemModelTester>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "chatgptdelegate.h"
#include "chatgptlistview.h"
#include "chatgptmodel.h"

TEST(ChatModel, PassesTheModelTesterWhileEntriesAreAddedAndToggled)
{
    ChatGPTModel model;
    // Attached before the first entry, so the tester sees the signals of each insertion and of the
    // flag change below. In Fatal mode a broken model rule ends the whole test program at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.addChat(QStringLiteral("user"), QStringLiteral("a fox"));
    model.addChat(QStringLiteral("ai"), QStringLiteral("/tmp/fox.jpeg"));
    EXPECT_EQ(model.rowCount(), 2);
    // A list has no children: under a valid parent the count must be 0, or views and the tester
    // would take the entries for a tree.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);

    const QModelIndex picture = model.index(1, 0);
    EXPECT_EQ(picture.data(ChatGPTModel::SenderRole).toString(), QStringLiteral("ai"));
    EXPECT_EQ(picture.data(ChatGPTModel::ContentRole).toString(), QStringLiteral("/tmp/fox.jpeg"));
    EXPECT_FALSE(picture.data(ChatGPTModel::ActionsShownRole).toBool());
    // The model gives nothing for the display role, so a delegate has to ask for the content by
    // its own role.
    EXPECT_FALSE(picture.data(Qt::DisplayRole).isValid());
    // The index taken above is still good here, as no row was added since. The tester is still
    // listening while the flag changes.
    EXPECT_TRUE(model.setData(picture, true, ChatGPTModel::ActionsShownRole));
    EXPECT_TRUE(picture.data(ChatGPTModel::ActionsShownRole).toBool());
    // Only the action flag can be set.
    EXPECT_FALSE(model.setData(picture, QStringLiteral("x"), ChatGPTModel::ContentRole));
    EXPECT_EQ(picture.data(ChatGPTModel::ContentRole).toString(), QStringLiteral("/tmp/fox.jpeg"));
}

TEST(ChatListView, APressTogglesAPicturesActionBoxOnly)
{
    QTemporaryDir dir;
    // Qt::darkYellow is (128, 128, 0), with no blue, which makes anything painted over the picture
    // easy to tell from it.
    QImage fox(40, 40, QImage::Format_RGB32);
    fox.fill(Qt::darkYellow);
    const QString path = dir.filePath(QStringLiteral("fox.png"));
    fox.save(path);

    ChatGPTListView view;
    view.resize(500, 800);
    view.addChatItem(QStringLiteral("user"), QStringLiteral("a fox"));
    view.addChatItem(QStringLiteral("ai"), path);
    view.show();
    // Row rectangles and the grab below depend on the view being laid out, so the test stops here
    // if the window does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex prompt = view.model()->index(0, 0);
    const QModelIndex picture = view.model()->index(1, 0);
    EXPECT_EQ(view.visualRect(picture).height(), ChatGPTDelegate::kPictureRowHeight);

    // visualRect() gives viewport coordinates, so the clicks go to the viewport and not to the
    // view. The prompt is pressed first to show that a text entry keeps its flag unset.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(prompt).center());
    EXPECT_FALSE(prompt.data(ChatGPTModel::ActionsShownRole).toBool());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(picture).center());
    EXPECT_TRUE(picture.data(ChatGPTModel::ActionsShownRole).toBool());

    // The action box is painted over the picture's top-right.
    const QImage shown = view.viewport()->grab().toImage();
    // The box starts at (212, 12) in the row, and the probe lies 48 right and 16 down inside it.
    // The second probe, at (180, 200), is left of the box and must still show the bare picture.
    const QPoint box = view.visualRect(picture).topLeft() + QPoint(212 + 48, 12 + 16);
    EXPECT_EQ(shown.pixelColor(box), QColor(102, 103, 97));
    EXPECT_EQ(shown.pixelColor(view.visualRect(picture).topLeft() + QPoint(40 + 140, 200)), QColor(Qt::darkYellow));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(picture).center());
    EXPECT_FALSE(picture.data(ChatGPTModel::ActionsShownRole).toBool());
}

TEST(ChatDelegate, AOneLineBubbleMeasuresItsAdvance)
{
    ChatGPTModel model;
    model.addChat(QStringLiteral("user"), QStringLiteral("a fox"));
    model.addChat(QStringLiteral("someone"), QStringLiteral("who"));
    ChatGPTDelegate delegate;
    QStyleOptionViewItem option;
    // The width of 600 decides the wrapping. The height of 10 is too small on purpose of neither
    // check: sizeHint() must take its height from the text.
    option.rect = QRect(0, 0, 600, 10);
    option.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    const QFontMetrics metrics(option.font);

    // The metrics come from the same font as the option, so the width must match exactly. A height
    // under two lines shows that the text did not wrap.
    const QSize text = delegate.measureContentSize(option, QStringLiteral("a fox"));
    EXPECT_EQ(text.width(), metrics.horizontalAdvance(QStringLiteral("a fox")));
    EXPECT_GE(text.height(), metrics.height());
    EXPECT_LT(text.height(), 2 * metrics.height());
    // The row is 48 higher than the text: 24 for the bubble's own padding and 24 left over around
    // it.
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(600, text.height() + 48));
    // Wrapped to the row less 104.
    const QSize wrapped = delegate.measureContentSize(option, QStringLiteral("fox ").repeated(60));
    EXPECT_LE(wrapped.width(), 600 - 104);
    EXPECT_GT(wrapped.height(), 2 * metrics.height());
    // An unknown sender takes room and paints nothing.
    QImage canvas(600, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The rectangle now takes the size of the canvas, as paint() works in the row it is given and
    // not in the one measured above.
    option.rect = QRect(0, 0, 600, 100);
    delegate.paint(&painter, option, model.index(1, 0));
    painter.end();
    // Comparing with a freshly cleared image covers the whole canvas, so one stray pixel would
    // fail.
    EXPECT_EQ(canvas, [] {
        QImage empty(600, 100, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }());

    // A bubble (w + 24) x (h + 24) at (40, 0) in the bubble grey.
    QImage bubble(600, 100, QImage::Format_ARGB32);
    bubble.fill(Qt::white);
    QPainter paint(&bubble);
    delegate.paint(&paint, option, model.index(0, 0));
    paint.end();
    const QColor grey(243, 243, 243);
    // Half the bubble's height keeps the side probes away from its corners. With a text 30 wide
    // the right edge is at 40 + 30 + 24 = 94, so the probes fall at 90, inside, and at 96,
    // outside.
    const int middle = (text.height() + 24) / 2;
    EXPECT_EQ(bubble.pixelColor(40 + 4, middle), grey);
    EXPECT_EQ(bubble.pixelColor(40 + text.width() + 24 - 4, middle), grey);
    EXPECT_EQ(bubble.pixelColor(40 + text.width() + 24 + 2, middle), QColor(Qt::white));
    EXPECT_EQ(bubble.pixelColor(38, middle), QColor(Qt::white));
    EXPECT_EQ(bubble.pixelColor(40 + 4, text.height() + 24 + 2), QColor(Qt::white));
}
