// The image assistant's road, once, through the real main window against a local HTTPS stand-in of the image
// service: the service set in the settings file by hand, the panel opened with the drawing bar's button, a prompt
// for four pictures, the second placed in the drawing, the project saved with the main bar's save button, and
// the program started again and the project opened with the picture in it.
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../generators/image_service_mock.h"
#include "chatgptpreview.h"
#include "chatgptreply.h"
#include "devicewindowtest.h"
#include "dlgchatgpt.h"
#include "drawingtoolbar.h"
#include "fluslider.h"
#include "flutoolbutton.h"
#include "mainprojecttab.h"
#include "maintoolbar.h"
#include "promptedit.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "rs_image.h"

namespace {
constexpr int kAssistantWaitMs = 30000;
const QString kServiceKey = QStringLiteral("tk-road-key-5eb1d0");
// One colour and size per picture the service offers, so the placed one is told from the others.
const QColor kOffered[4] = {QColor(200, 30, 30), QColor(30, 170, 60), QColor(40, 60, 200), QColor(220, 200, 20)};
const QSize kOfferedSize[4] = {{64, 64}, {96, 64}, {64, 96}, {80, 80}};

bool nearColour(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

class ImageAssistantRoadTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mock.isRunning()) << "python3 and openssl run the stand-in service: " << mock.startFailure();
        // The user's own service, put into the settings file by hand before the program starts.
        data.writeSettings(QStringLiteral(R"({"ImageServiceUrl": "%1", "ImageServiceKey": "%2"})")
                               .arg(mock.origin(), kServiceKey)
                               .toUtf8());
        DeviceWindowTest::SetUp();
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->onProjectTabAddClicked();
    }
    template <typename T> T* onProjectPage() const
    {
        MainProjectTab* tab = window->getCurrentMainProjectTab();
        return tab ? tab->findChild<T*>() : nullptr;
    }

    // What the user does in the panel: four pictures asked for, the second one placed.
    void drivePanel(DlgChatGPT* panel)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        panel->findChildren<FluSlider*>().first()->setValue(4);
        auto* prompt = panel->findChild<PromptEdit*>(QStringLiteral("EdtPrompt"));
        ASSERT_NE(prompt, nullptr);
        prompt->setFocus();
        QTest::keyClicks(prompt, QStringLiteral("four lighthouses, woodcut"));
        auto* send = panel->findChild<QWidget*>(QStringLiteral("PromptWidget"))->findChild<FluToolButton*>();
        ASSERT_NE(send, nullptr);
        QTest::mouseClick(send, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isReady(); }, kAssistantWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isReady(); }, kAssistantWaitMs));
        ChatGPTReply* reply = panel->currentReplyWidget();
        ASSERT_NE(reply, nullptr);
        for (int cell = 1; cell <= 4; ++cell) {
            ChatGPTPreview* preview = reply->preview(cell);
            ASSERT_TRUE(preview->hasImage()) << cell;
            EXPECT_TRUE(nearColour(QImage(preview->previewPath()).pixelColor(8, 8), kOffered[cell - 1])) << cell;
        }
        EXPECT_TRUE(send->isEnabled());
        placed = reply->preview(2)->previewPath();

        // The insert button shows while the pointer is over the picture.
        ChatGPTPreview* second = reply->preview(2);
        QEnterEvent enter(QPointF(10, 10), second->mapTo(panel, QPointF(10, 10)), second->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(second, &enter);
        FluToolButton* insert = second->insertButton();
        ASSERT_TRUE(insert->isVisible());
        QTest::mouseClick(insert, Qt::LeftButton);
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        EXPECT_TRUE(panel->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/imageassistant_road_panel.png")));
    }

    ImageServiceMock mock;
    QString placed;
};

void waitForAssistantWrite()
{
    ASSERT_TRUE(QTest::qWaitFor([] { return !QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); },
                                kAssistantWaitMs));
    QCoreApplication::processEvents();
}

// The picture entities of a drawing.
QList<RS_Image*> picturesOf(RS_Graphic* drawing)
{
    QList<RS_Image*> found;
    for (RS_Entity* e = drawing->firstEntity(RS2::ResolveNone); e; e = drawing->nextEntity(RS2::ResolveNone)) {
        if (auto* image = dynamic_cast<RS_Image*>(e))
            found << image;
    }
    return found;
}
} // namespace

TEST_F(ImageAssistantRoadTest, FourPicturesOnePlacedSavedAndReopened)
{
    for (int i = 0; i < 4; ++i)
        mock.addFile(QStringLiteral("%1.png").arg(i), ImageServiceMock::png(kOfferedSize[i], kOffered[i]));
    mock.setReply(R"({"images":[{"url":"{origin}/files/0.png"},{"url":"{origin}/files/1.png"},)"
                  R"({"url":"{origin}/files/2.png"},{"url":"{origin}/files/3.png"}]})");

    // The drawing bar's Text to Image button opens the panel.
    DrawingToolBar* bar = onProjectPage<DrawingToolBar>();
    ASSERT_NE(bar, nullptr);
    FluToolButton* textToImage = nullptr;
    for (FluToolButton* b : bar->findChildren<FluToolButton*>()) {
        if (b->toolTip() == QStringLiteral("Text to Image"))
            textToImage = b;
    }
    ASSERT_NE(textToImage, nullptr);
    bool panelShown = false;
    auto* poll = new QTimer(window.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* panel = qobject_cast<DlgChatGPT*>(QApplication::activeModalWidget());
        if (!panel)
            return;
        poll->stop();
        panelShown = true;
        drivePanel(panel);
        panel->reject();
    });
    poll->start();
    QTest::mouseClick(textToImage, Qt::LeftButton);
    ASSERT_TRUE(panelShown);
    ASSERT_FALSE(HasFatalFailure());

    // One request, with the key of the settings file; the four pictures fetched in order.
    ASSERT_EQ(mock.requests().size(), 1);
    EXPECT_EQ(
        mock.requests().first().value(QStringLiteral("headers")).toObject().value(QStringLiteral("Authorization")),
        QStringLiteral("Bearer ") + kServiceKey);
    EXPECT_EQ(mock.gets(),
              (QStringList{QStringLiteral("/files/0.png"), QStringLiteral("/files/1.png"),
                           QStringLiteral("/files/2.png"), QStringLiteral("/files/3.png")}));

    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    QList<RS_Image*> pictures = picturesOf(drawing);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(QString::fromStdString(pictures.first()->getFile()), placed);
    EXPECT_TRUE(window->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/imageassistant_road_placed.png")));

    // The main bar's save button.
    QTemporaryDir projects;
    const QString project = projects.filePath(QStringLiteral("lighthouse.kep"));
    answerNextFileDialog(project);
    QTest::mouseClick(onProjectPage<MainToolBar>()->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    waitForAssistantWrite();
    ASSERT_TRUE(QFile::exists(project));

    // The program started again, the downloaded picture gone from the cache, the project opened.
    window.reset();
    ASSERT_TRUE(QFile::remove(placed));
    window = std::make_unique<MainWindow>();
    window->resize(1400, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->onProjectTabAddClicked();
    bool asked = false;
    answerNextFileDialog(project, &asked);
    window->onFileOpenClicked();
    EXPECT_TRUE(asked);
    drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    pictures = picturesOf(drawing);
    ASSERT_EQ(pictures.size(), 1);
    const QImage* picture = pictures.first()->getOriginalImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), kOfferedSize[1]);
    EXPECT_TRUE(nearColour(picture->pixelColor(picture->width() / 2, picture->height() / 2), kOffered[1]));
    // Placed 200 mm across its longer side.
    EXPECT_NEAR(pictures.first()->getImageWidth(), 200.0, 0.01);
    EXPECT_TRUE(window->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/imageassistant_road_reopened.png")));
    drawing->setModified(false);
}
