// The capture interface, and a context made of several.
#include "capcontext.h"

CapContext::~CapContext() = default;

QString CapContext::fourccText(std::uint32_t fourcc)
{
    QString text;
    for (int k = 0; k < 4; ++k) {
        // The lowest byte comes out first: 0x33424752 gives 0x52, 0x47, 0x42, 0x33, which reads
        // "RGB3". fourccOf packs the characters in the same order, so the two undo each other.
        text += QChar(static_cast<char16_t>((fourcc >> (8 * k)) & 0xFFu));
    }
    return text;
}

std::uint32_t CapContext::fourccOf(const char text[4])
{
    std::uint32_t word = 0;
    for (int k = 0; k < 4; ++k) {
        // The step through unsigned char keeps a character of 0x80 or more from being
        // sign-extended, which would set all the higher bytes of the word.
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])) << (8 * k);
    }
    return word;
}

CapContextList::CapContextList(std::vector<std::unique_ptr<CapContext>> contexts) : parts(std::move(contexts)) {}

CapContextList::~CapContextList()
{
    // The streams hold plain pointers into parts. This body runs before the members are destroyed,
    // so each context still exists when its open streams are closed.
    for (const Stream& s : streams) {
        if (s.part != nullptr) {
            s.part->closeStream(s.stream);
        }
    }
}

CapContext* CapContextList::partOf(int device, int& local) const
{
    if (device < 0) {
        return nullptr;
    }
    // Takes each context's camera count off the number until the rest falls inside one. With
    // contexts of 2 and 3 cameras, device 3 is not below 2, becomes 1 and is camera 1 of the
    // second context; device 5 ends as 0 with no context left, so null is returned.
    local = device;
    for (const auto& part : parts) {
        const int count = part->getDeviceCount();
        if (local < count) {
            return part.get();
        }
        local -= count;
    }
    return nullptr;
}

int CapContextList::getDeviceCount() const
{
    int count = 0;
    for (const auto& part : parts) {
        count += part->getDeviceCount();
    }
    return count;
}

QString CapContextList::getDeviceName(int device) const
{
    int local = 0;
    CapContext* part = partOf(device, local);
    return part != nullptr ? part->getDeviceName(local) : QString();
}

int CapContextList::getNumFormats(int device) const
{
    int local = 0;
    CapContext* part = partOf(device, local);
    return part != nullptr ? part->getNumFormats(local) : 0;
}

bool CapContextList::getFormatInfo(int device, int format, CapFormatInfo& info) const
{
    int local = 0;
    CapContext* part = partOf(device, local);
    return part != nullptr && part->getFormatInfo(local, format, info);
}

int CapContextList::openStream(int device, int format)
{
    int local = 0;
    CapContext* part = partOf(device, local);
    const int stream = part != nullptr ? part->openStream(local, format) : -1;
    if (stream < 0) {
        return -1;
    }
    // Our number is the position in this list, whatever number the part gave. Entries are never
    // removed, since erasing one would shift the numbers that callers hold for later streams.
    streams.push_back({part, stream});
    return static_cast<int>(streams.size()) - 1;
}

void CapContextList::closeStream(int stream)
{
    if (stream < 0 || stream >= static_cast<int>(streams.size()) || streams[stream].part == nullptr) {
        return;
    }
    streams[stream].part->closeStream(streams[stream].stream);
    // The null part marks the slot as closed: a second close does nothing and captureFrame returns
    // false.
    streams[stream].part = nullptr;
}

bool CapContextList::captureFrame(int stream, unsigned char* buffer, std::size_t size)
{
    if (stream < 0 || stream >= static_cast<int>(streams.size()) || streams[stream].part == nullptr) {
        return false;
    }
    return streams[stream].part->captureFrame(streams[stream].stream, buffer, size);
}
