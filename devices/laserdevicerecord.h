// What the device list and its file keep of a machine: identity, model, control type, origin corner, reversed axes,
// work area, the port last typed and the settings. A value: a copy changes nothing in the device it came from, and
// a device copies it whole.
#pragma once

#include <QString>
#include <boost/uuid/uuid.hpp>

#include "laserdef.h"
#include "laserdevicesettings.h"

class LaserDeviceRecord {
public:
    // A fresh random identifier, front-left origin, zero strokes, default settings.
    LaserDeviceRecord();

    boost::uuids::uuid getUuid() const { return uuid; }
    void setUuid(const boost::uuids::uuid& id) { uuid = id; }
    QString getDisplayName() const { return displayName; }
    void setDisplayName(const QString& name) { displayName = name; }
    LaserDef::ControlType getControlType() const { return controlType; }
    // Records the type only; the device makes its controller on connecting.
    void setControlType(LaserDef::ControlType type) { controlType = type; }
    QString getDeviceType() const { return deviceType; }
    void setDeviceType(const QString& type) { deviceType = type; }
    LaserDef::LaserOrigin getLaserOrigin() const { return laserOrigin; }
    void setLaserOrigin(LaserDef::LaserOrigin origin) { laserOrigin = origin; }
    bool getReverseXAxis() const { return reverseX; }
    void setReverseXAxis(bool on) { reverseX = on; }
    bool getReverseYAxis() const { return reverseY; }
    void setReverseYAxis(bool on) { reverseY = on; }
    bool getReverseZAxis() const { return reverseZ; }
    void setReverseZAxis(bool on) { reverseZ = on; }
    // The axis runs backwards on this machine ('X', 'Y', 'Z'; A never does).
    bool reversed(char axis) const;
    // Which axes run backwards follows from the control type and the origin corner, by this one rule: a vendor
    // controller that fixes its axes says so (the turned laser all three, the link-driven laser and the mill Z
    // alone); on any other X runs back from a right-hand origin and Y from a rear one, and only the pen-and-knife
    // controller's Z runs back. Applied whenever a control type or origin is chosen, and to every device read from
    // a file.
    struct AxisMirrors {
        bool x;
        bool y;
        bool z;
    };
    static AxisMirrors axisMirrors(LaserDef::ControlType control, LaserDef::LaserOrigin origin);
    // The origin corner the X and Y flags stand for, for the files and dialogs that keep only the flags.
    static LaserDef::LaserOrigin originOfMirrors(bool x, bool y);
    // The corner of a device read from a file that names only its flags: a known model's own, else the flags'.
    LaserDef::LaserOrigin originOfStoredFlags() const;
    // Sets the three flags by the rule, from this record's control type and origin.
    void settleAxes();
    double getXAxisStroke() const { return xStroke; }
    void setXAxisStroke(double mm) { xStroke = mm; }
    double getYAxisStroke() const { return yStroke; }
    void setYAxisStroke(double mm) { yStroke = mm; }
    double getZAxisStroke() const { return zStroke; }
    void setZAxisStroke(double mm) { zStroke = mm; }

    // The port path or link address the user last typed to connect this device; empty when none was typed. It
    // belongs to the user's set-up: a copy of the device starts without it.
    QString getTypedPort() const { return typedPort; }
    void setTypedPort(const QString& path) { typedPort = path; }

    // A copy: changing it changes nothing in the device.
    LaserDeviceSettings getDeviceSettings() const { return settings; }

    // The picture of the device's model among the program's resources.
    QString getThumbnailPath() const;
    // The picture of a device of unknown type, also shown while no device is current.
    static QString unknownThumbnailPath();

protected:
    LaserDeviceSettings settings;

private:
    boost::uuids::uuid uuid{};
    QString displayName;
    LaserDef::ControlType controlType = LaserDef::NONE;
    QString deviceType;
    LaserDef::LaserOrigin laserOrigin = LaserDef::FRONT_LEFT;
    bool reverseX = false;
    bool reverseY = false;
    bool reverseZ = false;
    double xStroke = 0.0;
    double yStroke = 0.0;
    double zStroke = 0.0;
    QString typedPort;
};
