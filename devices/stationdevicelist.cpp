// The station's device list and its current device.
#include "stationdevicelist.h"

#include "laserdevice.h"

bool StationDeviceList::isOpen() const { return currentDevice && currentDevice->isOpen(); }

StationDeviceList::DevicePtr StationDeviceList::laidOut() const
{
    // A device chosen while another is connected is laid out only once it is connected itself.
    if (isOpen())
        return currentDevice;
    return deviceList.isEmpty() ? nullptr : deviceList.first();
}

void StationDeviceList::remove(int index)
{
    if (index < 0 || index >= deviceList.size())
        return;
    if (deviceList.at(index) == currentDevice && !currentDevice->isOpen())
        currentDevice.reset();
    deviceList.removeAt(index);
}

void StationDeviceList::clear()
{
    deviceList.clear();
    currentDevice.reset();
}
