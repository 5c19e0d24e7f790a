// What the device station's rooms share: the window and drawing around the station, the controllers' host, and one
// another. The station makes the rooms and fills this in; each room reaches the others only through it.
#pragma once

class ControllerHost;
class DeviceStationDrawing;
class DeviceStationWindow;
class StationDevices;
class StationGate;
class StationJob;
class StationLaserMode;
class StationMachine;
class StationPort;

struct StationRooms {
    DeviceStationWindow& window;
    DeviceStationDrawing& drawing;
    // Hears the controllers of the devices connected here.
    ControllerHost* host;
    // The port and its bytes.
    StationPort* port = nullptr;
    // The device list, the connection and the reconnect.
    StationDevices* devices = nullptr;
    // The settings handed to the job writers and what the machine reports of its own.
    StationMachine* machine = nullptr;
    // The laser-mode question and the work that waits behind it.
    StationLaserMode* laserMode = nullptr;
    // The one gate to the machine rules.
    StationGate* gate = nullptr;
    // Writing and starting a job.
    StationJob* job = nullptr;
};
