// The process-wide machine settings and the rotary-axis conversion.
#include "lc_device.h"

namespace {
// Fixed value of π for the rotary conversion, so every writer prints the same degrees.
constexpr double kRotaryPi = 3.141592653589793;
constexpr double kDegreesPerTurn = 360.0;
}  // namespace

double LC_Device::Settings::rotaryDegrees(double y) const
{
    const double diameter = rotaryIsChuck ? rotaryObjDiameter : rotaryDiameter;
    return y / (kRotaryPi * diameter) * kDegreesPerTurn;
}

LC_Device::Settings& LC_Device::current()
{
    // Built on first use, so that other static initialisers may already read it.
    static Settings settings;
    return settings;
}

LC_Device::Settings LC_Device::snapshot()
{
    return current();
}

void LC_Device::restore(Settings const& settings)
{
    current() = settings;
}

double LC_Device::rotaryDegrees(double y)
{
    return current().rotaryDegrees(y);
}

RS_Matrix LC_Device::getMatrix()
{
    return current().matrix;
}

void LC_Device::setMatrix(RS_Matrix const& m)
{
    current().matrix = m;
}

void LC_Device::setMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
{
    current().matrix = RS_Matrix(m11, m12, m21, m22, dx, dy);
}

void LC_Device::matrixReset()
{
    current().matrix.reset();
}

void LC_Device::matrixTranslate(double dx, double dy)
{
    current().matrix.translate(RS_Vector(dx, dy));
}

void LC_Device::matrixScale(double sx, double sy)
{
    current().matrix.scale(RS_Vector(sx, sy));
}

bool LC_Device::getEnableZAxis() { return current().enableZAxis; }
void LC_Device::setEnableZAxis(bool on) { current().enableZAxis = on; }
int LC_Device::getPowerValueMax() { return current().powerValueMax; }
void LC_Device::setPowerValueMax(int value) { current().powerValueMax = value; }
std::string LC_Device::getStartGCode() { return current().startGCode; }
void LC_Device::setStartGCode(std::string const& text) { current().startGCode = text; }
std::string LC_Device::getEndGCode() { return current().endGCode; }
void LC_Device::setEndGCode(std::string const& text) { current().endGCode = text; }
bool LC_Device::getEnableFinish() { return current().enableFinish; }
void LC_Device::setEnableFinish(bool on) { current().enableFinish = on; }
RS_Vector LC_Device::getFinishPosition() { return current().finishPosition; }
void LC_Device::setFinishPosition(RS_Vector const& position) { current().finishPosition = position; }
bool LC_Device::getEnablePWM() { return current().enablePWM; }
void LC_Device::setEnablePWM(bool on) { current().enablePWM = on; }
bool LC_Device::getEnableMachineCoordinates() { return current().enableMachineCoordinates; }
void LC_Device::setEnableMachineCoordinates(bool on) { current().enableMachineCoordinates = on; }
bool LC_Device::getMirrorRotaryOutput() { return current().mirrorRotaryOutput; }
void LC_Device::setMirrorRotaryOutput(bool on) { current().mirrorRotaryOutput = on; }
int LC_Device::getRotaryAxis() { return current().rotaryAxis; }
void LC_Device::setRotaryAxis(int axis) { current().rotaryAxis = axis; }
double LC_Device::getRotaryDiameter() { return current().rotaryDiameter; }
void LC_Device::setRotaryDiameter(double mm) { current().rotaryDiameter = mm; }
bool LC_Device::getRotaryIsChuck() { return current().rotaryIsChuck; }
void LC_Device::setRotaryIsChuck(bool chuck) { current().rotaryIsChuck = chuck; }
bool LC_Device::getRotaryMode() { return current().rotaryMode; }
void LC_Device::setRotaryMode(bool on) { current().rotaryMode = on; }
double LC_Device::getRotaryObjDiameter() { return current().rotaryObjDiameter; }
void LC_Device::setRotaryObjDiameter(double mm) { current().rotaryObjDiameter = mm; }
double LC_Device::getRotarySteps() { return current().rotarySteps; }
void LC_Device::setRotarySteps(double steps) { current().rotarySteps = steps; }
RS2::CutOrigin LC_Device::getCutOrigin() { return current().cutOrigin; }
void LC_Device::setCutOrigin(RS2::CutOrigin origin) { current().cutOrigin = origin; }
RS2::JobOrigin LC_Device::getJobOrigin() { return current().jobOrigin; }
void LC_Device::setJobOrigin(RS2::JobOrigin origin) { current().jobOrigin = origin; }
RS2::ProcessType LC_Device::getProcessType() { return current().processType; }
void LC_Device::setProcessType(RS2::ProcessType type) { current().processType = type; }
bool LC_Device::getUsePositiveX() { return current().usePositiveX; }
void LC_Device::setUsePositiveX(bool on) { current().usePositiveX = on; }
bool LC_Device::getUsePositiveY() { return current().usePositiveY; }
void LC_Device::setUsePositiveY(bool on) { current().usePositiveY = on; }
