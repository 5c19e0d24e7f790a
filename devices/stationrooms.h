// What the device station's rooms share: the window and drawing around the station, the controllers' host, and one
// another. The station makes the rooms and fills this in. The rooms stand as a ladder, listed here from the bottom:
// a room includes only rooms below it, and tells a higher one through a callback the station wires.
#pragma once

class ControllerHost;
class DeviceStationDrawing;
class DeviceStationWindow;
class StationDeviceList;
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
    // The device list, the connected device and the one laid out, which every room asks.
    StationDeviceList* list = nullptr;
    // The port and its bytes.
    StationPort* port = nullptr;
    // The settings handed to the job writers and what the machine reports of its own.
    StationMachine* machine = nullptr;
    // The laser-mode question and the work that waits behind it.
    StationLaserMode* laserMode = nullptr;
    // The one gate to the machine rules.
    StationGate* gate = nullptr;
    // The list's presets and editing, and the connection.
    StationDevices* devices = nullptr;
    // Writing and starting a job.
    StationJob* job = nullptr;
};
