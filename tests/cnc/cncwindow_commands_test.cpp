// The main window's CNC commands through its real file dialogs: a cancelled choice makes nothing, and the relief
// view is made once and takes each picture chosen while it stays open.
#include <QImage>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../shell/devicewindowtest.h"
#include "dlgembossvisualizer.h"
#include "file_dialog_answer.h"
#include "glembosswidget.h"
#include "maincncworkflow.h"

namespace {
class CncWindowCommandsTest : public DeviceWindowTest {};
} // namespace

TEST_F(CncWindowCommandsTest, CancelledProgramChoiceMakesNoPage)
{
    window->onProjectTabAddClicked();
    answerNextFileDialog(QString());
    window->onMainCNCWorkflow();
    EXPECT_EQ(window->getCNCPage(), nullptr);
    EXPECT_EQ(window->getCurrentProjectStack()->currentIndex(), 0);
}

TEST_F(CncWindowCommandsTest, ReliefViewStaysOpenAndTakesTheNextPicture)
{
    QStringList pictures;
    for (const char* name : {"relief_a.png", "relief_b.png"}) {
        const QString path = window->getCacheDir() + QLatin1Char('/') + QLatin1String(name);
        QImage picture(40, 30, QImage::Format_Grayscale8);
        picture.fill(name[7] == 'a' ? 60 : 200);
        ASSERT_TRUE(picture.save(path));
        pictures << path;
    }
    answerNextFileDialog(QString());
    window->onCNCEmbossVisualizer();
    EXPECT_EQ(window->getEmbossView(), nullptr);
    for (const QString& path : pictures) {
        answerNextFileDialog(path);
        window->onCNCEmbossVisualizer();
        ASSERT_NE(window->getEmbossView(), nullptr);
        EXPECT_TRUE(window->getEmbossView()->isVisible());
        EXPECT_EQ(window->getEmbossView()->findChild<GLEmbossWidget*>()->image(), path);
    }
    EXPECT_EQ(window->findChildren<DlgEmbossVisualizer*>().size(), 1);
    // The folder of the picture chosen is where the next file dialog starts.
    EXPECT_EQ(window->getLastFolderName(), window->getCacheDir());
}
