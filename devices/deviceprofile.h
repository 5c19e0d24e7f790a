// Device profile files: our own ".tkdev" written and read, and the device profiles of two other laser programs
// (".lbdev", ".vcdev") read, each into a new device. A file that cannot be taken is refused with its reason.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>

class LaserDevice;

class DeviceProfile {
    Q_DECLARE_TR_FUNCTIONS(DeviceProfile)
public:
    enum class Kind { Unknown, Own, Lbdev, Vcdev };
    // Work areas beyond this are typing errors, never a desktop machine.
    static constexpr double kMaxStrokeMm = 10000.0;

    struct ReadResult {
        // Null when the file was refused; then error says why, naming the file and the field.
        std::shared_ptr<LaserDevice> device;
        QString error;
    };

    // By the extension in any letter case, as project files are.
    static Kind kindOf(const QString& path);
    // A new device with a fresh identifier (an own profile brings its own) read from the file.
    static ReadResult read(const QString& path);
    // Writes the device as an own profile, replacing the file only once it is written whole; the reason on a
    // failure, empty on success.
    static QString write(const LaserDevice& device, const QString& path);
};
