// Pictures and folders of the camera tests.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "capcontext.h"

namespace cameratest {

// A folder of this test's own name under the suite's output folder, emptied.
inline QString testFolder()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(info->test_suite_name()) + QLatin1Char('_') + QString::fromLatin1(info->name());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QDir dir(QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name);
    dir.removeRecursively();
    QDir().mkpath(dir.path());
    return dir.path();
}

// A photo of a bed: a grey ground with a dark grid every 40 pixels and four coloured blocks, so that any shift or
// distortion shows.
inline QImage bedPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 196));
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 40, 40), 3));
    for (int x = 0; x < width; x += 40) {
        p.drawLine(x, 0, x, height);
    }
    for (int y = 0; y < height; y += 40) {
        p.drawLine(0, y, width, y);
    }
    p.fillRect(width / 8, height / 8, width / 10, height / 10, QColor(220, 30, 30));
    p.fillRect(width * 6 / 8, height / 8, width / 10, height / 10, QColor(30, 160, 40));
    p.fillRect(width * 6 / 8, height * 6 / 8, width / 10, height / 10, QColor(30, 60, 220));
    p.fillRect(width / 8, height * 6 / 8, width / 10, height / 10, QColor(240, 200, 30));
    return image;
}

// Saves a photo as a picture camera in folder; its path.
inline QString savePhoto(const QString& folder, const QString& name, const QImage& image)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path, nullptr, 95)) << path.toStdString();
    return path;
}

// A capture context of cameras the test describes: each camera a list of formats, each frame a plain grey.
class ScriptedContext : public CapContext {
public:
    struct Camera {
        QString name;
        std::vector<CapFormatInfo> formats;
    };
    explicit ScriptedContext(std::vector<Camera> list) : cameras(std::move(list)) {}

    std::vector<Camera> cameras;
    std::vector<std::pair<int, int>> opened; // camera, format of every stream opened
    std::vector<int> closed;
    bool framesFail = false;

    int getDeviceCount() const override { return static_cast<int>(cameras.size()); }
    QString getDeviceName(int device) const override
    {
        return device >= 0 && device < getDeviceCount() ? cameras[device].name : QString();
    }
    int getNumFormats(int device) const override
    {
        return device >= 0 && device < getDeviceCount() ? static_cast<int>(cameras[device].formats.size()) : 0;
    }
    bool getFormatInfo(int device, int format, CapFormatInfo& info) const override
    {
        if (format < 0 || format >= getNumFormats(device)) {
            return false;
        }
        info = cameras[device].formats[format];
        return true;
    }
    int openStream(int device, int format) override
    {
        if (format < 0 || format >= getNumFormats(device)) {
            return -1;
        }
        opened.emplace_back(device, format);
        return static_cast<int>(opened.size()) - 1;
    }
    void closeStream(int stream) override { closed.push_back(stream); }
    bool captureFrame(int, unsigned char* buffer, std::size_t size) override
    {
        if (framesFail) {
            return false;
        }
        std::fill(buffer, buffer + size, static_cast<unsigned char>(128));
        return true;
    }
};

inline CapFormatInfo format(const char code[4], std::uint32_t width, std::uint32_t height)
{
    CapFormatInfo f;
    f.fourcc = CapContext::fourccOf(code);
    f.width = width;
    f.height = height;
    f.fps = 30;
    return f;
}

} // namespace cameratest
