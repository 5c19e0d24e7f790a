// The cameras of the system through V4L2, with libv4l2 converting what a camera sends (YUYV, MJPEG and the
// like) into RGB.
#pragma once

#include <vector>

#include "capcontext.h"

// The capture devices found under /dev/video* when the context is made, in device-number order (nodes that
// capture no video, such as metadata nodes, are left out). A camera's formats are every size of every pixel
// format that libv4l2 offers for it, converted ones included, so each camera that libv4l2 can convert lists
// "RGB3" formats.
class V4l2CapContext : public CapContext {
public:
    V4l2CapContext();
    ~V4l2CapContext() override;
    V4l2CapContext(const V4l2CapContext&) = delete;
    V4l2CapContext& operator=(const V4l2CapContext&) = delete;

    int getDeviceCount() const override;
    QString getDeviceName(int device) const override;
    int getNumFormats(int device) const override;
    bool getFormatInfo(int device, int format, CapFormatInfo& info) const override;
    int openStream(int device, int format) override;
    void closeStream(int stream) override;
    // Once the stream runs, waits at most a couple of seconds for a frame; a camera that sends none in that time
    // is taken as gone.
    bool captureFrame(int stream, unsigned char* buffer, std::size_t size) override;

private:
    struct Camera {
        QString node;
        QString name;
        std::vector<CapFormatInfo> formats;
    };
    struct Stream {
        int fd;
        bool started; // a frame was read, so the stream runs and can be waited on
    };
    std::vector<Camera> cameras;
    std::vector<Stream> streams; // fd -1 once closed
};
