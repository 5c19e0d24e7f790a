// The capture interface: FourCC texts, the format rule, picture files served as cameras, and several contexts
// listed as one.
#include <QFile>
#include <QImageReader>
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "camera_test_support.h"
#include "camerastation.h"
#include "filecapcontext.h"

using cameratest::format;

// Two literal values pin the byte order. In 0x76303234 the bytes from the low end are 0x34, 0x32,
// 0x30, 0x76, which read "420v"; "RGB3" starts with R, 0x52, so that byte ends up lowest in
// 0x33424752. The round trip of "v024" could not show this alone, because it would also pass if
// both functions used the opposite order.
TEST(CameraCapture, FourccTextReadsLeastSignificantByteFirst)
{
    EXPECT_EQ(CapContext::fourccText(0x76303234u), QStringLiteral("420v"));
    EXPECT_EQ(CapContext::fourccText(CapContext::fourccOf("v024")), QStringLiteral("v024"));
    EXPECT_EQ(CapContext::fourccOf("RGB3"), 0x33424752u);
}

TEST(CameraCapture, FormatRuleTakesTheLastThatBeatsWidthOrHeight)
{
    struct Case {
        const char* name;
        std::vector<CapFormatInfo> formats;
        // The index chosen so far, handed in and returned unchanged when no format qualifies; -1
        // stands for no choice yet.
        int current;
        int chosen;
    };
    // Each candidate is measured against the last one taken. In RgbLargest the MJPG entry is
    // passed over, 640x480 is taken, 1920x1080 beats it, and 1280x720 beats neither side, so index
    // 2 stays.
    const Case cases[] = {
        // The height of the third beats 1080, so it is taken although it is the smallest picture.
        {"BiPlanarByHeight", {format("v024", 1280, 720), format("v024", 1920, 1080), format("v024", 640, 1440)}, -1, 2},
        {"NothingQualifiesKeepsCurrent", {format("YUYV", 1920, 1080), format("MJPG", 3840, 2160)}, -1, -1},
        {"NothingQualifiesKeepsEarlierChoice", {format("YUYV", 1920, 1080)}, 4, 4},
        // On this system the formats delivered as RGB stand in for the bi-planar code; others are not looked at.
        {"RgbLargest",
         {format("MJPG", 3840, 2160), format("RGB3", 640, 480), format("RGB3", 1920, 1080), format("RGB3", 1280, 720)},
         -1,
         2},
        // Case counts: "V024" is not the code.
        {"CodeIsCaseSensitive", {format("V024", 1920, 1080), format("v024", 640, 480)}, -1, 1},
        {"Empty", {}, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CameraStation::chooseFormat(c.formats, c.current), c.chosen) << c.name;
    }
}

TEST(CameraCapture, PictureFilesAreCamerasWhoseFramesAreThePictures)
{
    const QString folder = cameratest::testFolder();
    const QImage photo = cameratest::bedPhoto(64, 48);
    cameratest::savePhoto(folder, QStringLiteral("b_side.png"), photo);
    // Saved second but expected as camera 0, so the order comes from the names and not from the
    // time of writing. The mirror image makes the two pictures differ, so a frame taken from the
    // wrong file would fail the comparison below.
    cameratest::savePhoto(folder, QStringLiteral("a_bed.png"), photo.mirrored(true, false));
    // The suffix is that of a picture and only the content is not, so a listing that went by file
    // names would count three cameras.
    QFile notPicture(folder + QStringLiteral("/notes.png"));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("not a picture");
    notPicture.close();

    FileCapContext context(FileCapContext::picturesIn(folder));
    ASSERT_EQ(context.getDeviceCount(), 2); // the unreadable file is no camera
    EXPECT_EQ(context.getDeviceName(0), QStringLiteral("a_bed"));
    EXPECT_EQ(context.getDeviceName(1), QStringLiteral("b_side"));
    // An index equal to the count is already out of range and gives an empty name.
    EXPECT_EQ(context.getDeviceName(2), QString());
    ASSERT_EQ(context.getNumFormats(1), 1);
    CapFormatInfo info;
    ASSERT_TRUE(context.getFormatInfo(1, 0, info));
    EXPECT_EQ(info.width, 64u);
    EXPECT_EQ(info.height, 48u);
    EXPECT_EQ(CapContext::fourccText(info.fourcc), QStringLiteral("RGB3"));
    EXPECT_FALSE(context.getFormatInfo(1, 1, info));
    EXPECT_EQ(context.openStream(1, 1), -1);

    const int stream = context.openStream(1, 0);
    ASSERT_GE(stream, 0);
    std::vector<unsigned char> frame(64 * 48 * 3);
    ASSERT_TRUE(context.captureFrame(stream, frame.data(), frame.size()));
    // QImage wraps the buffer without copying it, so the frame must stay alive and unchanged until
    // the comparison. The row length of 192 bytes is passed because the frame rows are packed
    // without padding.
    const QImage got(frame.data(), 64, 48, 64 * 3, QImage::Format_RGB888);
    EXPECT_EQ(got, photo);

    // A frame buffer too small, a picture that changed size, a picture gone: no frame.
    EXPECT_FALSE(context.captureFrame(stream, frame.data(), frame.size() - 1));
    // The stream was opened for 64x48 and stays open while its file is replaced and then removed,
    // so both failures come from the capture itself and not from a closed stream.
    cameratest::savePhoto(folder, QStringLiteral("b_side.png"), cameratest::bedPhoto(32, 48));
    EXPECT_FALSE(context.captureFrame(stream, frame.data(), frame.size()));
    QFile::remove(folder + QStringLiteral("/b_side.png"));
    EXPECT_FALSE(context.captureFrame(stream, frame.data(), frame.size()));
    context.closeStream(stream);
    EXPECT_FALSE(context.captureFrame(stream, frame.data(), frame.size()));

    EXPECT_TRUE(FileCapContext::picturesIn(folder + QStringLiteral("/missing")).isEmpty());
}

TEST(CameraCapture, APictureTaggedAQuarterTurnIsACameraOfItsUprightSize)
{
    const QString folder = cameratest::testFolder();
    const QString path = folder + QStringLiteral("/turned.jpg");
    // A JPEG with an orientation tag of 6 (turn a quarter clockwise to show it upright) put in by hand.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(cameratest::bedPhoto(64, 48).save(&buffer, "JPG"));
    // The length is given explicitly because the data holds zero bytes, at which a plain C string
    // would end.
    const QByteArray exif =
        QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    QByteArray app1("\xff\xe1", 2);
    // The segment length counts its own two bytes: 32 + 2 = 34. The high byte is a fixed zero, so
    // this form holds only for lengths below 256.
    app1.append(char(0)).append(char(exif.size() + 2)).append(exif);
    // Offset 2 is right behind the JPEG's two-byte start marker, which must remain first in the
    // file.
    jpeg.insert(2, app1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    // Makes sure Qt recognises the handmade tag; otherwise a failure below could not be blamed on
    // the context.
    ASSERT_TRUE(QImageReader(path).transformation() & QImageIOHandler::TransformationRotate90);

    FileCapContext context({path});
    CapFormatInfo info;
    ASSERT_TRUE(context.getFormatInfo(0, 0, info));
    EXPECT_EQ(info.width, 48u);
    EXPECT_EQ(info.height, 64u);
    const int stream = context.openStream(0, 0);
    ASSERT_GE(stream, 0);
    // Turned or not, the picture needs 9216 bytes, so the buffer size cannot reveal a missed turn;
    // the width and height checks above do.
    std::vector<unsigned char> frame(48 * 64 * 3);
    EXPECT_TRUE(context.captureFrame(stream, frame.data(), frame.size()));
    context.closeStream(stream);
}

TEST(CameraCapture, ContextListNumbersCamerasAndStreamsAcrossItsParts)
{
    auto first = std::make_unique<cameratest::ScriptedContext>(std::vector<cameratest::ScriptedContext::Camera>{
        {QStringLiteral("one"), {format("RGB3", 8, 8)}}, {QStringLiteral("two"), {format("RGB3", 8, 8)}}});
    auto second = std::make_unique<cameratest::ScriptedContext>(std::vector<cameratest::ScriptedContext::Camera>{
        {QStringLiteral("three"), {format("RGB3", 4, 4), format("RGB3", 2, 2)}}});
    // Ownership moves into the list below, so this plain pointer may be used only while the list
    // is alive.
    cameratest::ScriptedContext* secondPart = second.get();
    std::vector<std::unique_ptr<CapContext>> parts;
    parts.push_back(std::move(first));
    // A part without cameras in the middle must not shift the numbering: the first part holds 0
    // and 1, and the third part starts at 2.
    parts.push_back(std::make_unique<FileCapContext>(QStringList()));
    parts.push_back(std::move(second));
    CapContextList list(std::move(parts));

    ASSERT_EQ(list.getDeviceCount(), 3);
    EXPECT_EQ(list.getDeviceName(2), QStringLiteral("three"));
    EXPECT_EQ(list.getDeviceName(3), QString());
    EXPECT_EQ(list.getDeviceName(-1), QString());
    EXPECT_EQ(list.getNumFormats(2), 2);
    CapFormatInfo info;
    ASSERT_TRUE(list.getFormatInfo(2, 1, info));
    EXPECT_EQ(info.width, 2u);

    const int stream = list.openStream(2, 1);
    ASSERT_GE(stream, 0);
    ASSERT_EQ(secondPart->opened.size(), 1u);
    // Camera 2 of the list reaches the part as its own camera 0, after the two of the first part
    // are taken off; the format index 1 passes through unchanged.
    EXPECT_EQ(secondPart->opened[0], std::make_pair(0, 1));
    std::vector<unsigned char> frame(2 * 2 * 3, 0);
    EXPECT_TRUE(list.captureFrame(stream, frame.data(), frame.size()));
    // The buffer started as zeros, so 128 shows that the part's frame arrived in it.
    EXPECT_EQ(frame[0], 128);
    list.closeStream(stream);
    // The part is told its own stream number, 0, whatever number the list gave out.
    EXPECT_EQ(secondPart->closed, std::vector<int>{0});
    EXPECT_FALSE(list.captureFrame(stream, frame.data(), frame.size()));
    EXPECT_EQ(list.openStream(5, 0), -1);
}
