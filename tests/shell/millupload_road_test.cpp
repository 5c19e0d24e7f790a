// The mill user's Send File on the CNC page, walked through the real window over a socat pair: to a plain GRBL
// firmware it is refused in words with nothing but the question on the port, in a notice that goes with one Escape,
// and the next console line is taken alone; to the mill's own firmware the program is stored and the notice closes;
// an upload whose notice the user closes with Escape stops at once and leaves the firmware reading lines alone.
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "../devices/blockreceiverpeer.h"
#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "alertrecorder.h"
#include "dlgconsole.h"
#include "cncprogram_open.h"
#include "dlgfiletransfer.h"
#include "flulineedit.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "millpresetwindowtest.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "notice_inspector.h"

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
    ASSERT_TRUE(pty.isReady());
    auto peer = std::make_unique<GrblPeer>(pty.machineEnd());
    ASSERT_TRUE(peer->isOpen());
    peer->setSetting(30, QStringLiteral("13000"));
    // The mill's own firmware, which says in its build info, read as the link opens, that it stores files.
    peer->setReply(QStringLiteral("$I"),
                   {QStringLiteral("[VER:1.1f.20230502:]"), QStringLiteral("[NEWOPT:ENUMS,RT+,HOME,SD,YM]"),
                    QStringLiteral("ok")});
    connectMill(pty, *peer);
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
} // namespace millupload
