// The vendor machines the program knows, one row each, and the rule that tells a device's model by its type.
#include "machinemodel.h"

#include <iterator>

#include "laserdevice.h"
#include "laserdevicerecord.h"
#include "laserdevicesettings.h"

namespace {
using Mode = MachineModel::Mode;
using Kind = MachineModel::Kind;
using Axes = MachineModel::Axes;

// In the order the models are told apart by their word ("kivomax" before "kivo"), which is also the preset
// dialog's order; the last row answers for every other type.
const MachineModel kModels[] = {
    {Kind::KivoMax,
     "KivoMax",
     "kivomax",
     ":/res/drawable/img_device_kivomax.png",
     true,
     {"KivoMax", LaserDef::VELTRA, LaserDef::REAR_RIGHT, 1000, 585, true},
     {{"Laser", 12000, "", "", false, false, 0, 0, true}},
     {{"Laser", 12000, "", "", false, false, 0, 0, true}},
     Axes::Turned,
     true,
     false,
     false,
     true},
    {Kind::Quenby,
     "Quenby",
     "quenby",
     ":/res/drawable/img_device_quenby.png",
     true,
     {"Quenby", LaserDef::ORREL, LaserDef::FRONT_LEFT, 500, 300, true},
     {{"Laser", 12000, "[STREAM_START]", "M30\n[STREAM_END]", false, true, 472, 280, true},
      {"Knife", 12000, "[STREAM_START]", "M30\n[STREAM_END]", true, true, 472, 280, true},
      {"Pen", 12000, "G0Z0\n[STREAM_START]", "G90G0Z8\nM30\n[STREAM_END]", true, true, 472, 280, false}},
     {{"Laser", 12000, "[STREAM_START]", "M30\n[STREAM_END]", true, true, 472, 280, true},
      {"Knife", 12000, "[STREAM_START]", "M30\n[STREAM_END]", true, true, 472, 280, true},
      {"Pen", 12000, "G0Z4\n[STREAM_START]", "G90G0Z8\nM30\n[STREAM_END]", true, true, 472, 280, true}},
     Axes::AsDrawn,
     true,
     true,
     false,
     false},
    {Kind::Kivo,
     "Kivo",
     "kivo",
     ":/res/drawable/img_device_kivot3.png",
     true,
     {"KivoT3", LaserDef::LASER, LaserDef::REAR_RIGHT, 580, 375, true},
     {{"Laser", 1000, "", "", false, true, 0, 0, true}},
     {{"Laser", 1000, "", "", false, true, 0, 0, true}},
     Axes::Turned,
     false,
     false,
     false,
     false},
    {Kind::Drumlin,
     "Drumlin",
     "drumlin",
     ":/res/drawable/img_device_drumlin.png",
     true,
     {"Drumlin T2/T2S", LaserDef::DRUMLIN, LaserDef::REAR_LEFT, 280, 200, false},
     {{"CNC", 13000, "[STREAM_START]", "[STREAM_END]", true, false, 0, 0, true, true},
      {"Laser", 13000, "[STREAM_START]", "[STREAM_END]", true, false, 0, 0, true}},
     {{"CNC", 13000, "[STREAM_START]", "[STREAM_END]", true, false, 0, 0, true, true},
      {"Laser", 13000, "[STREAM_START]", "[STREAM_END]", true, false, 0, 0, true}},
     Axes::YBelowZero,
     false,
     true,
     true,
     false},
    {Kind::Other,
     "",
     "",
     ":/res/drawable/img_device_unknown.png",
     false,
     {"", LaserDef::NONE, LaserDef::FRONT_LEFT, 0, 0, true},
     {},
     {},
     Axes::ByMirrorFlags,
     false,
     false,
     false,
     false},
};

// Takes the table's modes by value, which copies no Mode: an initializer_list only points at its
// elements. The resulting list keeps the row's order and is empty for a row without modes.
QList<LaserDeviceMode> makeModes(std::initializer_list<Mode> modes)
{
    QList<LaserDeviceMode> list;
    for (const Mode& mode : modes)
        list.append(mode.make());
    return list;
}
} // namespace

// Copies the row's plain values into a mode the caller owns. The mills flag is not carried over,
// which is why modeMills has to find it again by the mode's name.
LaserDeviceMode MachineModel::Mode::make() const
{
    LaserDeviceMode mode;
    mode.setName(QLatin1String(name));
    mode.setSScale(sScale);
    mode.setStartGCode(QLatin1String(startGCode));
    mode.setEndGCode(QLatin1String(endGCode));
    mode.setEnableZ(enableZ);
    mode.setEnableUserFinish(enableUserFinish);
    // Written even where enableUserFinish is off; the KivoMax laser mode, for one, gets 0, 0.
    mode.setUserFinishPosition(finishX, finishY);
    mode.setEnablePWM(enablePWM);
    return mode;
}

// The first row whose word occurs in the type wins, so row order matters: "KivoMax" contains both
// "kivomax" and "kivo" and must meet the longer word first. A type that matches no word gets the
// Other row.
const MachineModel& MachineModel::of(const QString& deviceType)
{
    for (const MachineModel& model : kModels) {
        if (model.named(deviceType))
            return model;
    }
    return of(Kind::Other);
}

const MachineModel& MachineModel::of(const LaserDeviceRecord& device) { return of(device.getDeviceType()); }

// The reference points into the static table, so it stays valid and callers may keep it.
const MachineModel& MachineModel::of(Kind kind)
{
    for (const MachineModel& model : kModels) {
        if (model.kind == kind)
            return model;
    }
    // Reached only if a kind has no row; it relies on Other staying last.
    return kModels[std::size(kModels) - 1];
}

// The pointers lead into kModels and are not the caller's to delete.
QList<const MachineModel*> MachineModel::presetModels()
{
    QList<const MachineModel*> models;
    for (const MachineModel& model : kModels) {
        if (model.hasPreset)
            models.append(&model);
    }
    return models;
}

// Looks through both mode lists of every model, whatever machine the mode belongs to. The
// comparison is exact and case-sensitive: "CNC" mills, while "cnc" or a renamed mode does not.
bool MachineModel::modeMills(const LaserDeviceMode& mode)
{
    const QString name = mode.name();
    for (const MachineModel& model : kModels) {
        for (const std::initializer_list<Mode>* modes : {&model.presetModes, &model.fileModes}) {
            for (const Mode& known : *modes) {
                if (known.mills && name == QLatin1String(known.name))
                    return true;
            }
        }
    }
    return false;
}

// Compares the whole name with the device type, case included, unlike named(), which accepts the
// word anywhere in the text.
bool MachineModel::isOwnLinkName(const QString& displayName)
{
    for (const MachineModel& model : kModels) {
        if (model.ownLink && displayName == QLatin1String(model.deviceType))
            return true;
    }
    return false;
}

// True unless the name contains the word in any letter case: "GRBL-M3 (1.1e)" gives false, an
// empty name gives true.
bool MachineModel::foreignModelTakesPwm(const QString& foreignModelName)
{
    static constexpr const char* kConstantPowerWord = "grbl-m3";
    return !foreignModelName.toLower().contains(QLatin1String(kConstantPowerWord));
}

// Only the text is lowered, so the words in the table must be written in lower case. Other never
// matches here; of() reaches it only as the fallback.
bool MachineModel::named(const QString& text) const
{
    return kind != Kind::Other && text.toLower().contains(QLatin1String(word));
}

// The mirror flags count only for ByMirrorFlags; the other cases ignore them.
QTransform MachineModel::pageMatrix(double xStroke, double yStroke, bool mirrorX, bool mirrorY) const
{
    switch (axes) {
    case Axes::Turned:
        // A half turn: both axes are negated, then shifted back by the strokes. With strokes of
        // 1000 and 585, the point (100, 50) lands on (900, 535).
        return QTransform(-1, 0, 0, -1, xStroke, yStroke);
    case Axes::AsDrawn:
        return QTransform();
    case Axes::YBelowZero:
        // Moves the page down by its height without flipping it: with a stroke of 200, y 0 becomes
        // -200 and y 200 becomes 0.
        return QTransform(1, 0, 0, 1, 0, -yStroke);
    case Axes::ByMirrorFlags:
        break;
    }
    // Each mirrored axis needs its stroke as a shift to stay between 0 and the stroke: mirrored in
    // X over 400, x 100 becomes 300. With neither flag set this is the identity.
    return QTransform(mirrorX ? -1 : 1, 0, 0, mirrorY ? -1 : 1, mirrorX ? xStroke : 0, mirrorY ? yStroke : 0);
}

QTransform MachineModel::pageMatrix(const LaserDeviceRecord& device) const
{
    return pageMatrix(device.getXAxisStroke(), device.getYAxisStroke(), device.getReverseXAxis(),
                      device.getReverseYAxis());
}

// Null for a model without a preset, so callers must check before use.
std::shared_ptr<LaserDevice> MachineModel::makePresetDevice() const
{
    if (!hasPreset)
        return nullptr;
    auto device = std::make_shared<LaserDevice>();
    device->setDeviceType(QLatin1String(deviceType));
    // The shown name may differ from the type: Kivo's preset is shown as "KivoT3" but keeps the
    // type "Kivo", and of() goes by the type.
    device->setDisplayName(QLatin1String(preset.displayName));
    device->setControlType(preset.control);
    device->setLaserOrigin(preset.origin);
    device->setXAxisStroke(preset.width);
    device->setYAxisStroke(preset.height);
    device->settleAxes();
    LaserDeviceSettings settings;
    // One flag in the row drives both camera and touch.
    settings.setUseCamera(preset.cameraAndTouch);
    settings.setUseTouch(preset.cameraAndTouch);
    settings.setDeviceModes(presetModeList());
    device->setDeviceSettings(settings);
    return device;
}

// Kept apart from fileModeList because the same mode can differ between the two: Quenby's pen
// starts with G0Z0 here and with G0Z4 there.
QList<LaserDeviceMode> MachineModel::presetModeList() const { return makeModes(presetModes); }

QList<LaserDeviceMode> MachineModel::fileModeList() const { return makeModes(fileModes); }
