// The capture interface of the camera commands: a context lists the cameras and their formats, opens streams
// and copies the newest frame of a stream as RGB of 8 bits a channel.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One format of a camera, as the context reports it.
struct CapFormatInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t fourcc = 0; // four characters, the first in the least significant byte
    std::uint32_t fps = 0;
    std::uint32_t bpp = 0;
};

class CapContext {
public:
    virtual ~CapContext();

    virtual int getDeviceCount() const = 0;
    // Empty when the camera gives no name.
    virtual QString getDeviceName(int device) const = 0;
    virtual int getNumFormats(int device) const = 0;
    // False, and info untouched, for a camera or format that does not exist.
    virtual bool getFormatInfo(int device, int format, CapFormatInfo& info) const = 0;
    // The stream number, or -1 when none could be opened.
    virtual int openStream(int device, int format) = 0;
    virtual void closeStream(int stream) = 0;
    // Copies the stream's newest frame, width × height × 3 bytes of RGB, into buffer. False when no whole frame
    // could be read (the camera was unplugged, the picture is gone): the buffer then holds nothing of worth.
    virtual bool captureFrame(int stream, unsigned char* buffer, std::size_t size) = 0;

    // The four characters of a FourCC word, least significant byte first.
    static QString fourccText(std::uint32_t fourcc);
    static std::uint32_t fourccOf(const char text[4]);
};

// The cameras of several contexts as one list, in the order of the contexts.
class CapContextList : public CapContext {
public:
    explicit CapContextList(std::vector<std::unique_ptr<CapContext>> parts);
    ~CapContextList() override;

    int getDeviceCount() const override;
    QString getDeviceName(int device) const override;
    int getNumFormats(int device) const override;
    bool getFormatInfo(int device, int format, CapFormatInfo& info) const override;
    int openStream(int device, int format) override;
    void closeStream(int stream) override;
    bool captureFrame(int stream, unsigned char* buffer, std::size_t size) override;

private:
    // The context that holds device, and the device's number there; null when there is none.
    CapContext* partOf(int device, int& local) const;

    struct Stream {
        CapContext* part;
        int stream;
    };
    std::vector<std::unique_ptr<CapContext>> parts;
    std::vector<Stream> streams; // by our stream number; part null once closed
};
