// A capture context that serves picture files as cameras: for the tests, and for a user without a camera who
// puts photos of the bed into a folder.
#pragma once

#include <QStringList>
#include <vector>

#include "capcontext.h"

// One camera per picture file, named after the file without its suffix. Its one format is the picture's size
// as RGB ("RGB3", 24 bits); each frame reads the file again, so a file replaced between frames is the newest
// frame, and a file that is gone or changed size gives no frame.
class FileCapContext : public CapContext {
public:
    explicit FileCapContext(const QStringList& pictures);
    // The pictures of a folder (JPEG and PNG), in name order; none when the folder does not exist.
    static QStringList picturesIn(const QString& folder);

    int getDeviceCount() const override;
    QString getDeviceName(int device) const override;
    int getNumFormats(int device) const override;
    bool getFormatInfo(int device, int format, CapFormatInfo& info) const override;
    int openStream(int device, int format) override;
    void closeStream(int stream) override;
    bool captureFrame(int stream, unsigned char* buffer, std::size_t size) override;

private:
    struct Picture {
        QString path;
        CapFormatInfo format;
    };
    struct Stream {
        int device;
        bool open;
    };
    std::vector<Picture> pictures;
    std::vector<Stream> streams;
};
