// The station's one shared fact: the device list, the device connected and the one the pages are laid out for. It
// stands at the bottom of the station's rooms and includes none of them, so that every room can ask it.
#pragma once

#include <QList>
#include <memory>

class LaserDevice;

class StationDeviceList {
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;

    QList<DevicePtr> list() const { return deviceList; }
    QList<DevicePtr>& devices() { return deviceList; }
    DevicePtr current() const { return currentDevice; }
    void setCurrent(const DevicePtr& device) { currentDevice = device; }
    bool isOpen() const;
    // The device the pages are laid out for: the connected one, otherwise the first listed.
    DevicePtr laidOut() const;
    // Drops the listed device; a current one not connected goes with it.
    void remove(int index);
    void clear();

private:
    QList<DevicePtr> deviceList;
    DevicePtr currentDevice;
};
