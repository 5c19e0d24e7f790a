// The spindle's speed as a share of the S value of full speed: the CNC page's slider and the produce settings'
// percentage turn a percentage into the S word they send, and the speed the machine was last told back into one.
#pragma once

class LaserDeviceSettings;

struct SpindleScale {
    // The S value of full speed in the device's mode at index: the machine's S scale once taken for the device,
    // never above what the machine takes. -1 for an index that names no mode.
    static int of(const LaserDeviceSettings& settings, int mode);
    // The S value of percent of scale.
    static int speedOf(int percent, int scale);
    // The whole percentage of scale an S value is, from 0 to 100; 0 without a scale.
    static int percentOf(int speed, int scale);
};
