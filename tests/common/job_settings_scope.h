// The process-wide job settings (the device's and the stock's) a test changes, put back when it ends.
#pragma once

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_stock.h"

struct JobSettingsScope {
    LC_Device::Settings device = LC_Device::snapshot();
    LC_Stock::Settings stock = LC_Stock::snapshot();
    ~JobSettingsScope()
    {
        LC_DeviceTestDoor::restore(device);
        LC_Stock::restore(stock);
    }
};
