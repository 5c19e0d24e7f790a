// Pictures and folders of the camera tests.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "camera_photo.h"
#include "capcontext.h"
#include "test_output_folder.h"

namespace cameratest {

// Supplies the camera tests with input: photos saved to disk, and a capture context that serves
// cameras from a list in memory. ScriptedContext numbers its streams by their place in opened, so
// a test can tell which camera and format each stream stands for, and format() builds the entries
// of its format lists.
inline QString testFolder() { return testOutputFolder(); }

inline QImage bedPhoto(int width, int height) { return ::bedPhoto(width, height); }

// Saves a photo as a picture camera in folder; its path.
inline QString savePhoto(const QString& folder, const QString& name, const QImage& image)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    // A failed save is reported, but the path is returned all the same and the test goes on.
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
    // Read at every captureFrame, so setting it also affects streams that are already open.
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
        // An unknown device has 0 formats, so this one check refuses a wrong device as well as a
        // wrong format.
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
        // The first stream is 0. Closing removes nothing from opened, so a camera opened again
        // gets the next number and not its old one.
        return static_cast<int>(opened.size()) - 1;
    }
    void closeStream(int stream) override { closed.push_back(stream); }
    bool captureFrame(int, unsigned char* buffer, std::size_t size) override
    {
        if (framesFail) {
            return false;
        }
        // Fills exactly the size the caller gave, whatever the stream's format is.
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
