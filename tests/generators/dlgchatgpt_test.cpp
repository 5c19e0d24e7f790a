// The image-generation panel through its widgets against a local HTTPS stand-in of the service and its storage
// host: the request the controls make, the pictures fetched one after another into the chat (from the storage host
// too, without the key) and one placed in the drawing and saved with the project, and every failure told with its
// cause, ending the run with the send button usable again.
#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "chatgptdotwaitspinner.h"
#include "chatgptpreview.h"
#include "chatgptreply.h"
#include "chatgptuseritem.h"
#include "dlgchatgpt.h"
#include "file_dialog_answer.h"
#include "fluapplication.h"
#include "flucombobox.h"
#include "fluimagesizebutton.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "image_service_mock.h"
#include "layer_drawing.h"
#include "lc_filefilters.h"
#include "messagecatcher.h"
#include "promptedit.h"
#include "fake_project_window.h"
#include "qc_applicationwindow.h"
#include "rs_image.h"

namespace {
// This bounds a whole run, the request plus its downloads. It is not a delay: the waiting macro
// polls and goes on as soon as the panel is ready.
constexpr int kExchangeTimeoutMs = 30000;
// Besides being expected in the Authorization header, this text is searched for in log messages
// and in storage request headers, so it has to be distinctive enough not to turn up there by
// chance.
const QString kKey = QStringLiteral("tk-test-key-0123456789");
// Compared as untranslated source text; the tests that use it install no translator.
const QString kBusy = QStringLiteral("\u670d\u52a1\u5668\u7e41\u5fd9\uff0c\u8bf7\u7a0d\u540e\u91cd\u8bd5\u6216\u66f4"
                                     "\u6362API\u540e\u91cd\u8bd5\u3002");
const QString kNoPictures = QStringLiteral("The image service answered without naming any picture. Please send again.");

// The texts of the chat's rows that are bubbles, in order.
QStringList bubbles(const QListWidget* chat)
{
    QStringList texts;
    for (int i = 0; i < chat->count(); ++i) {
        // A row that holds another kind of widget, such as an answer with pictures, fails the cast
        // and is skipped. An index into the result is therefore not a row number; tests that count
        // rows use chat()->count().
        if (auto* bubble = qobject_cast<ChatGPTUserItem*>(chat->itemWidget(chat->item(i))))
            texts << bubble->text();
    }
    return texts;
}

class ChatPanelTest : public ::testing::Test {
protected:
    // The main window in its project role: the panel reaches the drawing through it.
    FakeProjectWindow project;
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown has to
        // cope with a panel that was not created.
        ASSERT_TRUE(mock.isRunning()) << "python3 and openssl run the stand-in service: " << mock.startFailure();
        // The icon font and interface font, as the main window installs them at start.
        FluApplication::getInstance()->init();
        // Downloaded pictures are looked for under this temporary folder, and it vanishes with the
        // fixture.
        facade()->setCacheDir(cache.path().toStdString());
        settings = {mock.origin(), kKey};
        // The panel gets a function rather than a value, so a test can change settings after the
        // panel exists and the next send sees the change. The lambda holds this, so the panel must
        // not outlive the fixture.
        panel = std::make_unique<DlgChatGPT>(nullptr, [this] { return settings; });
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        // The panel goes first, while the settings its function reads are still alive. The cache
        // path is cleared next, because the folder it names is deleted when the fixture is
        // destroyed.
        panel.reset();
        facade()->setCacheDir(std::string());
    }
    static QC_ApplicationWindow* facade() { return ProjectWindow::installedFacade(); }

    // Widgets are found by object name, which makes those names part of what the tests depend on:
    // findChild gives null for a name that is not there.
    PromptEdit* prompt() const { return panel->findChild<PromptEdit*>(QStringLiteral("EdtPrompt")); }
    QListWidget* chat() const { return panel->findChild<QListWidget*>(QStringLiteral("ListWidget")); }
    // Takes the first FluToolButton found under PromptWidget, so a further tool button placed
    // before the send button there would be clicked instead.
    FluToolButton* sendButton() const
    {
        return panel->findChild<QWidget*>(QStringLiteral("PromptWidget"))->findChild<FluToolButton*>();
    }
    // Tests pick a button by its index in this list, so they rely on the order in which the panel
    // holds its children.
    QList<FluImageSizeButton*> aspectButtons() const { return panel->findChildren<FluImageSizeButton*>(); }
    // The first slider found has to be the one for the number of images; callers check it through
    // the NumberImagesValue label or through the spinners and pictures that follow.
    FluSlider* numberSlider() const { return panel->findChildren<FluSlider*>().first(); }

    // Returns right after the click without waiting. Use it to look at the panel during a run, or
    // when no run is expected to start.
    void send(const QString& text)
    {
        prompt()->setPlainText(text);
        QTest::mouseClick(sendButton(), Qt::LeftButton);
    }
    // Sends and waits until the run has ended.
    void sendAndWait(const QString& text)
    {
        send(text);
        // The run is asynchronous, so the panel must be busy straight after the click. Without
        // this check a click that did nothing would pass the wait below at once, because an idle
        // panel is ready too.
        ASSERT_FALSE(panel->isReady());
        // The wait keeps the event loop turning, which lets network replies reach the panel.
        QTRY_VERIFY_WITH_TIMEOUT(panel->isReady(), kExchangeTimeoutMs);
    }
    QJsonObject lastBody() const
    {
        const QList<QJsonObject> requests = mock.requests();
        return requests.isEmpty()
            ? QJsonObject()
            : QJsonDocument::fromJson(requests.last().value(QStringLiteral("body")).toString().toUtf8()).object();
    }

    ImageServiceMock mock;
    QTemporaryDir cache;
    ImageServiceSettings settings;
    // Declared last, so it is destroyed before the settings, cache and service it works with, even
    // without the reset in TearDown.
    std::unique_ptr<DlgChatGPT> panel;
};
} // namespace

TEST_F(ChatPanelTest, AFreshPanelSendsTheDefaultsWithTheUsersKey)
{
    // An empty list ends the run without a download, which keeps this test to the request alone.
    mock.setReply(R"({"images":[]})");
    // The two Chinese characters show that the prompt survives the way through JSON and UTF-8
    // unchanged.
    sendAndWait(QStringLiteral("a fox in \u6728\u523b style"));
    ASSERT_EQ(mock.requests().size(), 1);
    const QJsonObject request = mock.requests().first();
    EXPECT_EQ(request.value(QStringLiteral("path")).toString(), QStringLiteral("/v1/images/generations"));
    const QJsonObject headers = request.value(QStringLiteral("headers")).toObject();
    EXPECT_EQ(headers.value(QStringLiteral("Authorization")).toString(), QStringLiteral("Bearer ") + kKey);
    EXPECT_EQ(headers.value(QStringLiteral("Content-Type")).toString(), QStringLiteral("application/json"));

    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value(QStringLiteral("prompt")).toString(), QStringLiteral("a fox in \u6728\u523b style"));
    EXPECT_EQ(body.value(QStringLiteral("image_size")).toString(), QStringLiteral("1024x1024"));
    EXPECT_EQ(body.value(QStringLiteral("batch_size")).toInt(), 1);
    EXPECT_EQ(body.value(QStringLiteral("num_inference_steps")).toInt(), 25);
    EXPECT_DOUBLE_EQ(body.value(QStringLiteral("guidance_scale")).toDouble(), 7.5);
    EXPECT_EQ(body.value(QStringLiteral("negative_prompt")).toString(), QString());
    EXPECT_EQ(body.value(QStringLiteral("seed")).toInteger(), 0);
    // With no reference picture chosen the field is left out altogether, not sent empty.
    EXPECT_FALSE(body.contains(QStringLiteral("image")));

    // The prompt stays in its box and in the chat; an empty list of pictures is told as what it is.
    EXPECT_EQ(prompt()->toPlainText(), QStringLiteral("a fox in \u6728\u523b style"));
    EXPECT_EQ(bubbles(chat()), QStringList({QStringLiteral("a fox in \u6728\u523b style"), kNoPictures}));
    EXPECT_TRUE(sendButton()->isEnabled());
}

TEST_F(ChatPanelTest, AspectButtonsAndAReferencePictureShapeTheNextRequests)
{
    mock.setReply(R"({"images":[]})");
    const QList<FluImageSizeButton*> aspects = aspectButtons();
    ASSERT_EQ(aspects.size(), 6);
    // Pressed twice on purpose: a second press must leave the button checked instead of toggling
    // it off. The loop then shows that index 3 is the single checked one of the six.
    QTest::mouseClick(aspects.at(3), Qt::LeftButton);
    QTest::mouseClick(aspects.at(3), Qt::LeftButton);
    for (int i = 0; i < aspects.size(); ++i)
        EXPECT_EQ(aspects.at(i)->isChecked(), i == 3) << i;

    const QByteArray picture = ImageServiceMock::png(QSize(8, 8), Qt::darkCyan);
    QFile reference(cache.filePath(QStringLiteral("reference.png")));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.write(picture);
    reference.close();
    bool asked = false;
    // The answer has to be arranged before the click, because the file dialog opens and closes
    // within it. The flag is read right after the click and proves that the dialog was shown.
    answerNextFileDialog(reference.fileName(), &asked);
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("ImportImage")), Qt::LeftButton);
    EXPECT_TRUE(asked);

    sendAndWait(QStringLiteral("first"));
    QJsonObject body = lastBody();
    EXPECT_EQ(body.value(QStringLiteral("image_size")).toString(), QStringLiteral("1596x2048"));
    const QString url = body.value(QStringLiteral("image")).toString();
    ASSERT_TRUE(url.startsWith(QLatin1String("data:image/png;base64,")));
    // Everything after the first comma of the data URL is the base64 part. Decoding it must give
    // back the bytes written to the file, so the picture is passed on as it is and not encoded
    // anew.
    EXPECT_EQ(QByteArray::fromBase64(url.mid(url.indexOf(QLatin1Char(',')) + 1).toLatin1()), picture);

    // Sent once.
    sendAndWait(QStringLiteral("second"));
    // The reference picture is used up by one request, while the chosen aspect stays in force for
    // the next.
    EXPECT_FALSE(lastBody().contains(QStringLiteral("image")));
    EXPECT_EQ(lastBody().value(QStringLiteral("image_size")).toString(), QStringLiteral("1596x2048"));
}

TEST_F(ChatPanelTest, TheLastTwoAuthorisationChoicesSendNoKey)
{
    mock.setReply(R"({"images":[]})");
    auto* api = panel->findChild<FluComboBox*>();
    ASSERT_NE(api, nullptr);
    settings.key.clear();
    // The signal is emitted directly instead of opening the list. Index 2 matters here: with the
    // default choice an empty key makes the panel explain its setup and send nothing, as a later
    // test shows.
    emit api->indexChanged(2);
    sendAndWait(QStringLiteral("no key"));
    ASSERT_EQ(mock.requests().size(), 1);
    // The header is still sent, with nothing after the blank that follows Bearer.
    EXPECT_EQ(
        mock.requests().first().value(QStringLiteral("headers")).toObject().value(QStringLiteral("Authorization")),
        QStringLiteral("Bearer "));
}

TEST_F(ChatPanelTest, FourPicturesArriveInOrderAndOneIsPlacedAndSavedWithTheProject)
{
    LC_FileFilters::registerAll();
    LayerDrawing drawing({{2}});
    drawing.drawing.getEngraveLayerList()->activate(drawing.layer(2));

    // Four clearly different colours let the checks below tell which picture ended up in which
    // cell.
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // The third picture is 1000 by 500, so the square preview is also tested with a source that is
    // not square.
    for (int i = 0; i < 4; ++i)
        mock.addFile(QStringLiteral("%1.png").arg(i),
                     ImageServiceMock::png(i == 2 ? QSize(1000, 500) : QSize(64, 64), colours[i]));
    mock.setReply(R"({"images":[{"url":"{origin}/files/0.png"},{"url":"{origin}/files/1.png"},)"
                  R"({"url":"{origin}/files/2.png"},{"url":"{origin}/files/3.png?sig=a&b=c"}]})");
    numberSlider()->setValue(4);
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("NumberImagesValue"))->text(), QStringLiteral("4"));

    // A plain send, because the answer has to be examined while its spinners are still turning.
    send(QStringLiteral("four foxes"));
    ChatGPTReply* reply = panel->currentReplyWidget();
    ASSERT_NE(reply, nullptr);
    // Two previews of 280 side by side take 560, which leaves 20 of the 580 for the space around
    // them.
    EXPECT_EQ(reply->size(), QSize(580, 580));
    for (int cell = 1; cell <= 4; ++cell)
        EXPECT_TRUE(reply->spinner(cell)->isSpinning()) << cell;
    // A second press while the request runs sends nothing.
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isReady(), kExchangeTimeoutMs);
    EXPECT_EQ(mock.requests().size(), 1);
    // The raw text is compared, so the tab after the colon counts as well: a different JSON writer
    // would fail here even with the same value.
    EXPECT_EQ(
        mock.requests().first().value(QStringLiteral("body")).toString().contains(QLatin1String("\"batch_size\":\t4")),
        true);

    // The order of the requests equals the order in the reply, and the query of the last address
    // is intact.
    EXPECT_EQ(mock.gets(),
              QStringList({QStringLiteral("/files/0.png"), QStringLiteral("/files/1.png"),
                           QStringLiteral("/files/2.png"), QStringLiteral("/files/3.png?sig=a&b=c")}));
    // This is a reference into the panel, used until the end of the test. It keeps its meaning
    // because no further request is sent.
    const QList<DlgChatGPT::ImageInfo>& queue = panel->downloadQueue();
    ASSERT_EQ(queue.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The name ends in the zero-based position and .jpeg, although the service handed out PNG
        // data; the third picture, for instance, ends in _2.jpeg. The digits in the middle vary,
        // so the pattern accepts any.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ai_image_\\d+_%1\\.jpeg$").arg(i))
                        .match(queue.at(i).fileName)
                        .hasMatch())
            << qPrintable(queue.at(i).fileName);
        // A value of 1 stands for a picture written to disk, which the file check below confirms.
        EXPECT_EQ(queue.at(i).saved, 1);
        const QString path = cache.filePath(queue.at(i).fileName);
        ASSERT_TRUE(QFile::exists(path));
        // Cell k shows picture k.
        ChatGPTPreview* preview = reply->preview(i + 1);
        // Cells count from 1 and the queue from 0, so queue entry 0 belongs to cell 1.
        EXPECT_TRUE(preview->hasImage());
        EXPECT_EQ(preview->previewPath(), path);
        const QImage shown = preview->findChild<QLabel*>(QStringLiteral("Preview"))->pixmap().toImage();
        ASSERT_EQ(shown.size(), QSize(280, 280));
        EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "rounded corner";
        const QColor middle = shown.pixelColor(140, 140);
        // The differences of the three channels are added up, and less than 40 is allowed because
        // JPEG and scaling shift colours a little. Red shown as (254, 0, 0) differs by 1, while
        // blue in place of red would differ by 510.
        EXPECT_LT(std::abs(middle.red() - colours[i].red()) + std::abs(middle.green() - colours[i].green())
                      + std::abs(middle.blue() - colours[i].blue()),
                  40)
            << i;
    }
    EXPECT_TRUE(sendButton()->isEnabled());

    // Hovering the second picture offers its insert button 12 from the top-right corner; it places the picture.
    ChatGPTPreview* second = reply->preview(2);
    QEvent enter(QEvent::Enter);
    // The event is sent by hand, so the test does not depend on where the real mouse pointer is.
    QApplication::sendEvent(second, &enter);
    FluToolButton* insert = second->insertButton();
    ASSERT_TRUE(insert->isVisible());
    const QWidget* frame = insert->parentWidget();
    // QRect::topRight gives the last column inside the rectangle, hence the extra 1. In a preview
    // 280 wide, a gap of 12 puts that column at 267.
    EXPECT_EQ(frame->geometry().topRight(), QPoint(second->width() - 12 - 1, 12));
    QTest::mouseClick(insert, Qt::LeftButton);
    ASSERT_EQ(drawing.drawing.count(), 1u);
    auto* image = dynamic_cast<RS_Image*>(drawing.drawing.entityAt(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(QString::fromStdString(image->getData().file), cache.filePath(queue.at(1).fileName));
    // The placed picture is 200 drawing units wide, although its source is 64 pixels wide, so the
    // width does not come from the pixel count.
    EXPECT_NEAR(image->getMax().x - image->getMin().x, 200.0, 0.01);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(second, &leave);
    EXPECT_FALSE(insert->isVisible());

    const QString project = cache.filePath(QStringLiteral("generated.kep"));
    ASSERT_TRUE(facade()->slotFileExportKEP(project.toStdString()).saved);
    QFile saved(project);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile placed(cache.filePath(queue.at(1).fileName));
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
    // The project holds the bytes of the cached file itself, so the picture stays with the drawing
    // after the cache folder is gone.
    EXPECT_TRUE(saved.readAll().contains("data:image/jpeg;base64," + placed.readAll().toBase64()));
}

// The service's own failures: busy only where it says so (429, 503), any other status or no answer at all told with
// its cause; every run ends with the answer removed and send usable again.
TEST_F(ChatPanelTest, AFailedRequestSaysWhyAndBusyOnlyWhenTheServiceIsBusy)
{
    // Created before the first run, so that the checks at the end cover the messages of all the
    // cases.
    MessageCatcher log;
    // Nothing is expected to listen on port 1, so the connection is refused at once and the test
    // need not wait for a timeout.
    const QString unreachable = QStringLiteral("https://127.0.0.1:1");
    // Status 202 counts as a refusal even with a well-formed body. Status 200 with a body that is
    // not JSON, or with entries whose url is a number or absent, counts as an answer that names no
    // picture.
    const struct {
        const char* reply;
        int status;
        bool serviceDown;
        QString said;
    } cases[] = {
        {R"({"error":"overloaded"})", 503, false, kBusy},
        {R"({"error":"slow down"})", 429, false, kBusy},
        {R"({"error":"internal"})", 500, false,
         QStringLiteral("The image service refused the request: HTTP 500 Internal Server Error")},
        {R"({"error":"bad key"})", 401, false,
         QStringLiteral("The image service refused the request: HTTP 401 Unauthorized")},
        {R"({"images":[]})", 202, false, QStringLiteral("The image service refused the request: HTTP 202 Accepted")},
        {"<html>busy</html>", 200, false, kNoPictures},
        {R"({"images":[{"url":7},{"name":"a"}]})", 200, false, kNoPictures},
        {R"({"images":[]})", 200, true, QStringLiteral("The image service could not be reached: Connection refused")},
    };
    int rows = 0;
    // All cases run on the same panel, so each also shows that the failure before it left the
    // panel able to send again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        mock.setReply(c.reply, c.status);
        settings.url = c.serviceDown ? unreachable : mock.origin();
        sendAndWait(QStringLiteral("one"));
        // Each run leaves two rows, the prompt and the message. After the eighth case there are
        // 16; an answer left behind would make the count too high.
        rows += 2;
        EXPECT_EQ(chat()->count(), rows) << "the prompt and what was said, the answer gone";
        EXPECT_EQ(bubbles(chat()).last(), c.said);
        EXPECT_EQ(panel->currentReplyWidget(), nullptr);
        EXPECT_TRUE(sendButton()->isEnabled());
    }
    EXPECT_TRUE(mock.gets().isEmpty());
    // The key must stay out of the log whatever the failure, including the reply that rejects the
    // key.
    for (const QString& message : log.all())
        EXPECT_FALSE(message.contains(kKey)) << qPrintable(message);
    // Failures are logged under this category. The check also keeps the loop above from passing
    // merely because nothing was caught.
    EXPECT_FALSE(log.inCategory(QStringLiteral("tk.generators")).isEmpty());
}

// Each picture that does not come says so, with why; the others come, and the run ends with send usable again.
TEST_F(ChatPanelTest, APictureThatCannotBeDownloadedIsToldWithWhy)
{
    MessageCatcher log;
    mock.addFile(QStringLiteral("good.png"), ImageServiceMock::png(QSize(32, 32), Qt::magenta));
    // The file is 1024 bytes over the limit and is not a picture either. The message expected for
    // it names the size, so the size is judged before the content.
    mock.addFile(QStringLiteral("big.png"), QByteArray(ImageGenRequest::kMaxImageBytes + 1024, 'x'));
    mock.addFile(QStringLiteral("text.png"), QByteArray("not a picture"));
    // Each entry pairs an address with the reason expected in the chat. The first points at the
    // service itself but over http, and has to be turned down because of its scheme.
    const struct {
        const char* url;
        QString why; // empty: it comes
    } cases[] = {
        {"http://127.0.0.1:%1/files/good.png", QStringLiteral("its address is not an https address")},
        {"{storage}/files/big.png", QStringLiteral("it is larger than 20 MB")},
        {"{storage}/files/good.png?sig=a&b=c", QString()},
        {"{storage}/files/gone.png", QStringLiteral("HTTP 404 Not Found")},
    };
    QStringList urls;
    QStringList said;
    for (int i = 0; i < 4; ++i) {
        // The port is known only at run time, so it is filled in here; addresses without the
        // marker pass through unchanged.
        const QString url =
            QString::fromLatin1(cases[i].url).replace(QLatin1String("%1"), QString::number(mock.serverPort()));
        urls << QStringLiteral("{\"url\":\"%1\"}").arg(url);
        // The chat counts pictures from 1, so the entry at index 3 is reported as Picture 4.
        if (!cases[i].why.isEmpty())
            said << QStringLiteral("Picture %1 could not be downloaded: %2").arg(i + 1).arg(cases[i].why);
    }
    // A fifth picture is past the count fetched from one reply: never asked for, nothing said.
    urls << QStringLiteral("{\"url\":\"{origin}/files/text.png\"}");
    mock.setReply(QStringLiteral("{\"images\":[%1]}").arg(urls.join(QLatin1Char(','))).toUtf8());
    numberSlider()->setValue(4);
    sendAndWait(QStringLiteral("four"));

    // The remaining answer is not a bubble, so the list holds the prompt and the three failures,
    // in the order of the pictures.
    EXPECT_EQ(bubbles(chat()), QStringList({QStringLiteral("four")}) + said);
    // The big, the good and the missing file were asked for. The http address was rejected before
    // any request, and the empty list below shows that the fifth picture, which lies on the
    // service, was not fetched.
    EXPECT_EQ(mock.storageGets().size(), 3);
    EXPECT_TRUE(mock.gets().isEmpty());
    ChatGPTReply* reply = panel->currentReplyWidget();
    ASSERT_NE(reply, nullptr) << "the answer stays with the picture that came";
    // The picture that came was third in the reply, yet it stands in cell 1: cells are filled by
    // the pictures that arrive, not by their place in the list.
    EXPECT_TRUE(reply->preview(1)->hasImage());
    EXPECT_FALSE(reply->preview(2)->hasImage());
    // A cell left without a picture may have lost its spinner or kept a stopped one; it must not
    // go on turning.
    for (int cell = 2; cell <= 4; ++cell)
        EXPECT_TRUE(reply->spinner(cell) == nullptr || !reply->spinner(cell)->isSpinning()) << cell;
    EXPECT_TRUE(sendButton()->isEnabled());

    // None comes: the answer goes, and each picture is told.
    mock.setReply(R"({"images":[{"url":"{origin}/files/text.png"},{"url":"{storage}/files/gone.png"}]})");
    // The slider still stands at 4 while this reply names two pictures, so the messages follow the
    // reply and not the number asked for.
    const int rows = chat()->count();
    sendAndWait(QStringLiteral("five"));
    // Three rows are added, the prompt and two failures. The answer from the run before stays, and
    // the one from this run is removed because it has no picture.
    EXPECT_EQ(chat()->count(), rows + 3);
    EXPECT_EQ(bubbles(chat()).mid(bubbles(chat()).size() - 3),
              QStringList({QStringLiteral("five"),
                           QStringLiteral("Picture 1 could not be downloaded: what arrived is not a picture"),
                           QStringLiteral("Picture 2 could not be downloaded: HTTP 404 Not Found")}));
    EXPECT_FALSE(bubbles(chat()).contains(kBusy));
    for (const QString& message : log.all()) {
        EXPECT_FALSE(message.contains(kKey)) << qPrintable(message);
        // The query of an address can carry a signature that grants access to the picture, so it
        // has to stay out of the log just like the key.
        EXPECT_FALSE(message.contains(QLatin1String("sig=a"))) << qPrintable(message);
    }
}

// A service that hands its pictures out on a storage host of their own: they come from there, asked for without
// the key, which goes to the service alone.
TEST_F(ChatPanelTest, PicturesOnAStorageHostArriveAndTheKeyStaysWithTheService)
{
    const QColor colours[2] = {Qt::darkGreen, Qt::darkMagenta};
    for (int i = 0; i < 2; ++i)
        mock.addFile(QStringLiteral("s%1.png").arg(i), ImageServiceMock::png(QSize(48, 48), colours[i]));
    // One address has a signed query and one has none; both must be requested exactly as given.
    mock.setReply(
        R"({"images":[{"url":"{storage}/files/s0.png?X-Signature=abc&Expires=9"},{"url":"{storage}/files/s1.png"}]})");
    numberSlider()->setValue(2);
    sendAndWait(QStringLiteral("two on the storage host"));

    ASSERT_EQ(mock.storageGets().size(), 2);
    EXPECT_EQ(mock.storageGets().at(0).value(QStringLiteral("path")).toString(),
              QStringLiteral("/files/s0.png?X-Signature=abc&Expires=9"));
    EXPECT_EQ(mock.storageGets().at(1).value(QStringLiteral("path")).toString(), QStringLiteral("/files/s1.png"));
    for (const QJsonObject& get : mock.storageGets()) {
        const QJsonObject headers = get.value(QStringLiteral("headers")).toObject();
        EXPECT_FALSE(headers.contains(QStringLiteral("Authorization")));
        // Looking at the values of all headers also catches a key sent under some other name than
        // Authorization.
        for (auto header = headers.begin(); header != headers.end(); ++header)
            EXPECT_FALSE(header.value().toString().contains(kKey)) << qPrintable(header.key());
    }
    EXPECT_TRUE(mock.gets().isEmpty());
    // The prompt is the one bubble: a failed download would have added another.
    EXPECT_EQ(bubbles(chat()), QStringList({QStringLiteral("two on the storage host")}));
    ChatGPTReply* reply = panel->currentReplyWidget();
    ASSERT_NE(reply, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(panel->downloadQueue().at(i).saved, 1) << i;
        // Here the file on disk is read instead of the preview. It keeps the 48 by 48 size of the
        // source, which puts its middle at 24, 24.
        const QImage saved(cache.filePath(panel->downloadQueue().at(i).fileName));
        ASSERT_FALSE(saved.isNull()) << i;
        const QColor middle = saved.pixelColor(24, 24);
        EXPECT_LT(std::abs(middle.red() - colours[i].red()) + std::abs(middle.green() - colours[i].green())
                      + std::abs(middle.blue() - colours[i].blue()),
                  40)
            << i;
        EXPECT_TRUE(reply->preview(i + 1)->hasImage()) << i;
    }
    EXPECT_TRUE(sendButton()->isEnabled());
}

TEST_F(ChatPanelTest, WithoutAServiceThePanelSaysHowToSetItUp)
{
    // Three incomplete setups: nothing set, an address that is not https, and an address without a
    // key.
    for (const ImageServiceSettings& unset :
         {ImageServiceSettings{}, ImageServiceSettings{QStringLiteral("http://127.0.0.1:1"), kKey},
          ImageServiceSettings{mock.origin(), QString()}}) {
        settings = unset;
        // The plain send is needed, because no run starts and sendAndWait would fail on its check
        // that the panel is busy.
        send(QStringLiteral("anything"));
        EXPECT_TRUE(panel->isReady());
        EXPECT_TRUE(bubbles(chat()).last().contains(QLatin1String("ImageServiceUrl")));
    }
    EXPECT_TRUE(mock.requests().isEmpty());
    // A refused prompt is not added to the chat; the advice appears without it.
    EXPECT_EQ(bubbles(chat()).filter(QStringLiteral("anything")).size(), 0);

    // An empty prompt sends nothing and adds nothing.
    settings = {mock.origin(), kKey};
    const int rows = chat()->count();
    send(QString());
    EXPECT_EQ(chat()->count(), rows);
    EXPECT_TRUE(mock.requests().isEmpty());
}

TEST_F(ChatPanelTest, BubblesAnswersAndControls)
{
    // A short prompt: 28 wider than its text; a long one: as wide as the chat, wrapped.
    panel->appendUserMessage(QStringLiteral("short"));
    const int listWidth = chat()->width();
    // Twenty repeats make the text far longer than a row, so that it has to wrap.
    const QString longText = QString(QStringLiteral("engrave a detailed map of the coast ")).repeated(20);
    panel->appendUserMessage(longText);
    const QFontMetrics metrics(panel->font());
    auto* shortBubble = qobject_cast<ChatGPTUserItem*>(chat()->itemWidget(chat()->item(0)));
    auto* longBubble = qobject_cast<ChatGPTUserItem*>(chat()->itemWidget(chat()->item(1)));
    ASSERT_TRUE(shortBubble && longBubble);
    EXPECT_EQ(shortBubble->width(), metrics.horizontalAdvance(QStringLiteral("short")) + 28);
    EXPECT_LE(chat()->item(1)->sizeHint().width(), listWidth);
    // Words are not split, so a wrapped line may fall short of the full width. The bound allows
    // for one word and the padding of 28.
    EXPECT_GT(chat()->item(1)->sizeHint().width(),
              listWidth - metrics.horizontalAdvance(QStringLiteral("coast ")) - 28);
    // Being taller than two text lines plus 52 proves that the text was wrapped and that the row
    // grew with it.
    EXPECT_GT(chat()->item(1)->sizeHint().height(), 2 * metrics.height() + 52);
    EXPECT_GT(longBubble->width(), listWidth / 2);

    // Three images: a 2 x 2 answer with three spinners.
    numberSlider()->setValue(3);
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("NumberImagesValue"))->text(), QStringLiteral("3"));
    // Called directly, this shows the waiting answer without sending a request. Three images take
    // the same 580 by 580 grid as four, with one cell left without a turning spinner.
    panel->showWait();
    ChatGPTReply* reply = panel->currentReplyWidget();
    EXPECT_EQ(reply->size(), QSize(580, 580));
    int spinning = 0;
    for (int cell = 1; cell <= 4; ++cell)
        spinning += reply->spinner(cell)->isSpinning() ? 1 : 0;
    EXPECT_EQ(spinning, 3);
    panel->closeWait();
    EXPECT_EQ(panel->currentReplyWidget(), nullptr);

    // Example two replaces the prompt.
    prompt()->setPlainText(QStringLiteral("mine"));
    FluPushButton* second = nullptr;
    for (FluPushButton* button : panel->findChildren<FluPushButton*>()) {
        // The button is recognised by its untranslated caption, so this works while no translator
        // is installed.
        if (button->text() == QStringLiteral("\u6587\u672c\u4e8c"))
            second = button;
    }
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(prompt()->toPlainText().startsWith(QLatin1String("Stock image, front view")));

    // The prompt frame turns blue with the focus, and the theme follows.
    emit prompt()->focusIn();
    // The focus signal is emitted by hand, because real keyboard focus depends on the window
    // system. Qt reads these colours with alpha first, so the leading FF means opaque.
    EXPECT_TRUE(panel->styleSheet().contains(QLatin1String("#PromptWidget{border:1px solid #FF34AEFF")));
    emit prompt()->focusOut();
    EXPECT_TRUE(panel->styleSheet().contains(QLatin1String("#PromptWidget{border:1px solid #FFE8E8E8")));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_TRUE(panel->styleSheet().contains(QLatin1String("#Body{background:#FF434343;}")));
    // The theme object is shared by the whole process, so it is put back for the tests that
    // follow.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

TEST_F(ChatPanelTest, PicturesForAPerson)
{
    // A picture from the storage host, and one that cannot be downloaded, told in the language of the run.
    mock.addFile(QStringLiteral("a.png"), ImageServiceMock::png(QSize(64, 64), QColor(0x34, 0xAE, 0xFF)));
    mock.setReply(R"({"images":[{"url":"{storage}/files/a.png"},{"url":"{storage}/files/b.png"}]})");
    numberSlider()->setValue(2);
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool chinese : {false, true}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(chinese ? QStringLiteral("Tavrinkep_zh_CN") : QStringLiteral("Tavrinkep_en_US"),
                                    QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
        // The panel already exists at this point, so its texts have to follow the change of
        // language while it is open.
        QCoreApplication::installTranslator(&translator);
        FluLocale::getInstance()->setLocaleMode(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        sendAndWait(QStringLiteral("a lighthouse on a cliff, woodcut"));
        const QString told = bubbles(chat()).last();
        // The English wording must appear in the English run and be absent from the Chinese one.
        // The HTTP cause at the end is the same in both.
        EXPECT_EQ(told.contains(QLatin1String("could not be downloaded")), !chinese) << qPrintable(told);
        EXPECT_TRUE(told.endsWith(QLatin1String("HTTP 404 Not Found"))) << qPrintable(told);
        for (const bool dark : {false, true}) {
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            QCoreApplication::processEvents();
            const QString look = QStringLiteral("%1_%2").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                             chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            EXPECT_TRUE(panel->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/dlgchatgpt_%1.png").arg(look)));
            // While the pictures are awaited.
            panel->showWait();
            // The waiting answer is the last row, and without scrolling it could lie outside the
            // saved image.
            chat()->scrollToBottom();
            QCoreApplication::processEvents();
            EXPECT_TRUE(panel->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/dlgchatgpt_wait_%1.png").arg(look)));
            // Removes the waiting answer before the next theme is drawn, so that the next image
            // shows the finished chat again.
            panel->closeWait();
        }
        // The title's source text is Chinese, so an English run that still shows it was not
        // translated.
        if (!chinese)
            EXPECT_NE(panel->windowTitle(), QStringLiteral("\u6587\u751f\u56fe"));
        // Taken out before the next pass, so that the two languages do not mix.
        QCoreApplication::removeTranslator(&translator);
    }
    // Theme and locale outlast this test, so both are set back to light and English.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
}
