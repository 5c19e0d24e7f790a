// The mill user's Send File on the CNC page, walked through the real window over a socat pair: to a plain GRBL
// firmware it is refused in words with nothing but the question on the port, in a notice that goes with one Escape,
// and the next console line is taken alone; to the mill's own firmware the program is stored and the notice closes;
// an upload whose notice the user closes with Escape stops at once and leaves the firmware reading lines alone; Send File
// of the drawing's job names a tool edited in the library since, as Start does, and its Cancel sends nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "../devices/blockreceiverpeer.h"
#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "alertrecorder.h"
#include "cnctool.h"
#include "cnctoollibrary.h"
#include "dlgconsole.h"
#include "cncprogram_open.h"
#include "dlgfiletransfer.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "millpresetwindowtest.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "lc_millcut.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "notice_inspector.h"
#include "open_alert.h"
#include "originpreview.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace millupload {
constexpr int kWaitMs = 20000;

// A program inside the mill's bed (the work zero at the machine's), long enough for several data blocks.
QByteArray insideProgram()
{
    QByteArray program = "G0 X10 Y-10\n";
    for (int i = 0; i < 300; ++i)
        program += QStringLiteral("G1 X%1 Y-%2 F500\n").arg(10 + i % 40).arg(10 + i % 30).toLatin1();
    return program;
}

class MillUploadRoadTest : public MillPresetWindowTest {
protected:
    // A line typed in the console and sent with Return.
    DlgConsole* typeInTheConsole(const QString& line)
    {
        window->onViewConsoleClicked();
        auto* console = window->findChild<DlgConsole*>();
        EXPECT_NE(console, nullptr);
        if (console) {
            console->getInput()->setText(line);
            QTest::keyClick(console->getInput(), Qt::Key_Return);
        }
        return console;
    }
    static qint64 packetsOf(const QString& path) { return (QFileInfo(path).size() + 1023) / 1024 + 3; }
    // The mill's own firmware at the end of pty, which says in its build info, read as the link opens, that it stores
    // files; the mill connected to it in its CNC mode.
    void connectFileStoringMill(PtyPair& pty, std::unique_ptr<GrblPeer>& peer)
    {
        ASSERT_TRUE(pty.isReady());
        peer = std::make_unique<GrblPeer>(pty.machineEnd());
        ASSERT_TRUE(peer->isOpen());
        peer->setSetting(30, QStringLiteral("13000"));
        peer->setReply(QStringLiteral("$I"),
                       {QStringLiteral("[VER:1.1f.20230502:]"), QStringLiteral("[NEWOPT:ENUMS,RT+,HOME,SD,YM]"),
                        QStringLiteral("ok")});
        connectMill(pty, *peer);
    }

    AlertRecorder alerts;
};

TEST_F(MillUploadRoadTest, ToAPlainFirmwareSendFileIsRefusedInWordsAndTheNextConsoleLineIsTakenAlone)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd());
    ASSERT_TRUE(peer.isOpen());
    peer.setSetting(30, QStringLiteral("13000"));
    connectMill(pty, peer);
    ASSERT_FALSE(HasFatalFailure());
    MainCNCWorkflow* page = openCncProgram(*window, QStringLiteral("upload_road.nc"), insideProgram(), kWaitMs);
    ASSERT_NE(page, nullptr);
    const qsizetype firstLine = peer.lines.size();
    const qsizetype firstByte = peer.raw.size();

    // The refusal answers the user's click: met as the user meets it, it holds the keyboard, has one button and goes
    // with one Escape, for good.
    alerts.leaveTitles << QString();
    NoticeInspector notices;
    QTest::mouseClick(page->form()->sendFileButton, Qt::LeftButton);
    DlgFileTransfer* notice = page->fileTransferDialog();
    ASSERT_NE(notice, nullptr);
    const QString told = QStringLiteral("The machine's firmware (1.1h.20190830) does not store files: the file was not "
                                        "sent to it. Start the program from the CNC page instead.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.seen.isEmpty(); }, kWaitMs))
        << "waiting to be told: " << alerts.messages.join(u'|').toStdString();
    const NoticeSeen refused = notices.seen.first();
    EXPECT_EQ(refused.message, told);
    EXPECT_TRUE(refused.notice);
    EXPECT_EQ(refused.buttons, QStringList{QStringLiteral("Confirm")});
    EXPECT_TRUE(refused.tookKeyboard);
    EXPECT_TRUE(refused.closedByEscape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(refused.box.isNull());
    EXPECT_FALSE(notice->isVisible());
    // Its build info was read as the link opened: nothing more is asked, and no block goes.
    EXPECT_EQ(peer.lines.mid(firstLine), QStringList());
    EXPECT_FALSE(peer.raw.mid(firstByte).contains('\x01'));
    EXPECT_FALSE(peer.raw.mid(firstByte).contains('\xFF'));

    DlgConsole* console = typeInTheConsole(QStringLiteral("G0 X10 Y-10"));
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return console->getLog()->toPlainText().endsWith(QStringLiteral("ok\n\n")); }, kWaitMs))
        << "waiting for the console line's answer: " << console->getLog()->toPlainText().toStdString();
    EXPECT_EQ(peer.lines.last(), QStringLiteral("G0 X10 Y-10"));
    // Told once: it does not come back behind the console.
    EXPECT_TRUE(alerts.messages.isEmpty()) << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(notices.seen.size(), 1);
    console->close();
}

TEST_F(MillUploadRoadTest, ToTheMillTheProgramIsStoredAndEscapeStopsAnUploadAtOnce)
{
    PtyPair pty;
    std::unique_ptr<GrblPeer> peer;
    connectFileStoringMill(pty, peer);
    ASSERT_FALSE(HasFatalFailure());
    MainCNCWorkflow* page = openCncProgram(*window, QStringLiteral("upload_road.nc"), insideProgram(), kWaitMs);
    ASSERT_NE(page, nullptr);
    // The mill's own firmware takes the port from here on.
    peer.reset();
    BlockReceiverPeer mill(pty.machineEnd());
    ASSERT_TRUE(mill.isOpen());
    const qint64 packets = packetsOf(page->fileName());
    ASSERT_GT(packets, 6);

    QTest::mouseClick(page->form()->sendFileButton, Qt::LeftButton);
    DlgFileTransfer* notice = page->fileTransferDialog();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, kWaitMs)) << "waiting for the upload's end";
    EXPECT_EQ(mill.packets, packets);
    EXPECT_EQ(mill.lines, QStringList());
    EXPECT_FALSE(mill.isReceiving());
    EXPECT_TRUE(alerts.messages.isEmpty()) << alerts.messages.join(u'|').toStdString();

    // The next upload stalls in its second data block; the user closes the notice.
    mill.answeredPackets = mill.packets + 2;
    QTest::mouseClick(page->form()->sendFileButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.packets == packets + 3; }, kWaitMs))
        << "waiting for the second data block";
    ASSERT_TRUE(notice->isVisible());
    QTest::keyClick(notice, Qt::Key_Escape);
    EXPECT_FALSE(notice->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.aborts == 1; }, kWaitMs))
        << "waiting for the receiver to be told to drop the file";
    EXPECT_FALSE(mill.isReceiving());

    DlgConsole* console = typeInTheConsole(QStringLiteral("G0 X10 Y-10"));
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.lines.size() == 1; }, kWaitMs))
        << "waiting for the console line: " << mill.raw.right(16).toHex().constData();
    EXPECT_EQ(mill.lines.last(), QStringLiteral("G0 X10 Y-10"));
    EXPECT_EQ(mill.resets, 0);
    // A cancel is the user's own: nothing tells him of it.
    EXPECT_TRUE(alerts.messages.isEmpty()) << alerts.messages.join(u'|').toStdString();
    console->close();
}

// The tool library as it was before a test that edits it, and again after it.
struct ToolLibraryReset {
    ToolLibraryReset() { CncToolLibrary::getInstance()->reset(); }
    ~ToolLibraryReset() { CncToolLibrary::getInstance()->reset(); }
};

// A 30 mm square inside the mill's bed, as the drawing places it, on a cut layer of the drawing,
// selected, with a contour of 1 mm cut with the library's first tool; the square, with its toolpath made.
RS_Polyline* squareWithContour(RS_Graphic& drawing)
{
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->speed = 600;
    drawing.getEngraveLayerList()->add(layer);
    auto* square = new RS_Polyline(&drawing, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    square->appendVertexs(
        {{RS_Vector(20, 20), 0.0}, {RS_Vector(50, 20), 0.0}, {RS_Vector(50, 50), 0.0}, {RS_Vector(20, 50), 0.0}});
    square->setEngraveConfig(layer);
    square->calculateBorders();
    drawing.addEntity(square);
    for (RS_Entity* e : drawing)
        e->setSelected(e == square);
    QC_ApplicationWindow::getAppWindow()->slotPathContour("Outline", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0,
                                                          RS2::ContourOnPath, false, 0.0, 0.0, 0);
    return square;
}

// Send File of the drawing's job on the mill that stores files, with the library's tool measured anew since the
// contour was made: the contour's tool is named first, as Start names it, in the interface's language. Cancel sends
// nothing, writes no job and leaves the page as it was; Send File stores the job.
TEST_F(MillUploadRoadTest, SendFileOfTheDrawingsJobNamesAToolEditedSinceAndCancelSendsNothing)
{
    ToolLibraryReset library;
    PtyPair pty;
    std::unique_ptr<GrblPeer> peer;
    connectFileStoringMill(pty, peer);
    ASSERT_FALSE(HasFatalFailure());
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    const RS_ToolpathConfig* contour = squareWithContour(*drawing)->getToolpathConfig(false);
    ASSERT_NE(contour, nullptr);
    // The library's tool measured anew.
    CncTool measured = CncToolLibrary::getInstance()->tool(0);
    ASSERT_EQ(measured.number, contour->tool.number);
    measured.diameter = 3.1;
    CncToolLibrary::getInstance()->setTool(0, measured);
    ASSERT_EQ(QC_ApplicationWindow::getAppWindow()->getToolsToCheck().size(), 1u);

    window->onWorkflowButtonClicked();
    MainCNCWorkflow* page = window->getCNCPage();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->programLoaded());
    MainCNCWorkflowPrivate* f = page->form();
    ASSERT_TRUE(
        QTest::qWaitFor([f] { return f->originPreview->note().isEmpty() && f->sendFileButton->isEnabled(); }, kWaitMs))
        << "waiting for the page to show the drawing's job";
    // The mill's own firmware takes the port from here on.
    peer.reset();
    BlockReceiverPeer mill(pty.machineEnd());
    ASSERT_TRUE(mill.isOpen());

    const QString check = MainWindow::tr("Check the tools before cutting");
    const QString contourName = QString::fromStdString(contour->name);
    const QC_ExportRunner& runner = QC_ApplicationWindow::getAppWindow()->getExportRunner();
    // The question as the user meets it, its buttons, and a picture of it.
    QStringList buttons;
    QString picture;
    alerts.beforeAnswer = [&](const QString& title) {
        if (title != check && title != MainWindow::tr(check.toUtf8().constData()))
            return;
        DlgAlertDialog* box = openAlert();
        if (!box)
            return;
        buttons.clear();
        for (FluPushButton* button : box->findChildren<FluPushButton*>()) {
            if (button->isVisibleTo(box))
                buttons << button->text();
        }
        if (picture.isEmpty())
            return;
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        box->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/%1.png").arg(picture));
    };
    // Cancel, in English and in Chinese: nothing is written or sent, and the page stays as it was.
    QStringList titles;
    for (const FluLocaleType::LocaleMode language : {FluLocaleType::en_US, FluLocaleType::zh_CN}) {
        const bool chinese = language == FluLocaleType::zh_CN;
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        window->switchLocale(language);
        const QString title = MainWindow::tr(check.toUtf8().constData());
        titles << title;
        if (chinese)
            EXPECT_NE(title, check) << "asked in English under the Chinese interface";
        picture = chinese ? QStringLiteral("SendFile_tools_check_zh") : QStringLiteral("SendFile_tools_check_en");
        ASSERT_TRUE(QTest::qWaitFor(
            [f] { return f->originPreview->note().isEmpty() && f->sendFileButton->isEnabled(); }, kWaitMs))
            << "waiting for Send File";
        alerts.declineTitles = QStringList{title};
        const qsizetype asked = alerts.titles.count(title);
        const std::uint64_t writes = runner.startedCount();
        QTest::mouseClick(f->sendFileButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.count(title) == asked + 1; }, kWaitMs))
            << "waiting for the tools question: " << alerts.titles.join(u'|').toStdString();
        const QString said = alerts.messages.value(alerts.titles.lastIndexOf(title));
        EXPECT_TRUE(said.contains(contourName)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("#%1").arg(contour->tool.number))) << said.toStdString();
        EXPECT_TRUE(said.endsWith(chinese ? QStringLiteral("用这些刀具将任务发送到机器吗？")
                                          : QStringLiteral("Send the job to the machine with these tools?")))
            << said.toStdString();
        EXPECT_TRUE(buttons.contains(MainWindow::tr("Send File"))) << buttons.join(u'|').toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(runner.startedCount(), writes) << "a job was written after Cancel";
        // Nothing but the link's status queries: no block, no line.
        EXPECT_EQ(mill.packets, 0);
        EXPECT_FALSE(mill.raw.contains('\x01') || mill.raw.contains('\x02')) << mill.raw.toHex().constData();
        EXPECT_EQ(mill.lines, QStringList());
        EXPECT_TRUE(page->fileTransferDialog() == nullptr || !page->fileTransferDialog()->isVisible());
        EXPECT_TRUE(f->sendFileButton->isEnabled());
        EXPECT_TRUE(f->startButton->isEnabled());
        EXPECT_TRUE(f->originPreview->note().isEmpty());
    }
    window->switchLocale(FluLocaleType::en_US);
    picture.clear();

    // Send File goes on: the job is written and stored on the mill.
    alerts.declineTitles.clear();
    alerts.confirmTitles << check;
    QTest::mouseClick(f->sendFileButton, Qt::LeftButton);
    DlgFileTransfer* notice = page->fileTransferDialog();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.packets > 0 && !notice->isVisible(); }, kWaitMs))
        << "waiting for the upload's end: " << alerts.messages.join(u'|').toStdString();
    EXPECT_FALSE(mill.isReceiving());
    EXPECT_EQ(mill.lines, QStringList());
    EXPECT_EQ(alerts.titles, titles + QStringList{check}) << alerts.messages.join(u'|').toStdString();
    alerts.beforeAnswer = nullptr;
    drawing->setModified(false);
}
} // namespace millupload
