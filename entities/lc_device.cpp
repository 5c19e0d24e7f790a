// The process-wide machine settings.
#include "lc_device.h"

// Holds one process-wide set of machine settings, one mutex and one change counter, each a
// function-local static handed out by reference. The single-value getters and setters go through
// read and write, which take the lock, touch one field by member pointer and, for a write, raise
// the counter. Whole-set and machine-part access lock in the same way but copy more at once. The
// mutex is not recursive, so code that holds it may use current and changeCount but must not call
// a getter, a setter or snapshot, which would lock again.
LC_Device::Settings& LC_Device::current()
{
    // Built on first use, so that other static initialisers may already read it.
    static Settings settings;
    return settings;
}

// The caller must hold the lock for as long as it uses the reference, since the counter is a plain
// integer and not an atomic.
std::uint64_t& LC_Device::changeCount()
{
    static std::uint64_t count = 0;
    return count;
}

std::mutex& LC_Device::lock()
{
    static std::mutex mutex;
    return mutex;
}

// Returns by value: the copy is made before the guard releases the mutex, so a string stays whole
// even if another thread sets it right afterwards.
template <class T> T LC_Device::read(T Settings::*field)
{
    std::lock_guard<std::mutex> guard(lock());
    return current().*field;
}

template <class T> void LC_Device::write(T Settings::*field, T const& value)
{
    std::lock_guard<std::mutex> guard(lock());
    current().*field = value;
    // Counts every write, even one that stores the value already there: setting the rotary mode to
    // true twice raises the count by two.
    ++changeCount();
}

// One lock spans the whole copy, so its fields belong together; a row of single getters could have
// a write fall between them.
LC_Device::Settings LC_Device::snapshot()
{
    std::lock_guard<std::mutex> guard(lock());
    return current();
}

void LC_Device::restore(Settings const& settings, Door)
{
    std::lock_guard<std::mutex> guard(lock());
    current() = settings;
    ++changeCount();
}

std::uint64_t LC_Device::changes()
{
    std::lock_guard<std::mutex> guard(lock());
    return changeCount();
}

LC_MachineSettings LC_Device::machine()
{
    std::lock_guard<std::mutex> guard(lock());
    // The return type keeps just the LC_MachineSettings part of the settings.
    return current();
}

void LC_Device::setMachine(LC_MachineSettings const& machine, Door)
{
    std::lock_guard<std::mutex> guard(lock());
    // Assigning through the base reference replaces the connected machine's values and leaves the
    // rest, such as the device name and the rotary settings, as they were.
    static_cast<LC_MachineSettings&>(current()) = machine;
    ++changeCount();
}

std::string LC_Device::getDeviceName() { return read(&Settings::deviceName); }
void LC_Device::setDeviceName(std::string const& name) { write(&Settings::deviceName, name); }
bool LC_Device::getVeltraJobs() { return read(&Settings::veltraJobs); }
void LC_Device::setVeltraJobs(bool on) { write(&Settings::veltraJobs, on); }

RS_Matrix LC_Device::getMatrix() { return machine().pageMatrix(); }

RS_Matrix LC_Device::getInverseMatrix()
{
    // Fetched once, so that the test and the inversion see the same matrix even if the machine is
    // replaced in between.
    const RS_Matrix matrix = getMatrix();
    return matrix.isInvertible() ? matrix.inverted() : matrix;
}

bool LC_Device::getEnableZAxis() { return read(&Settings::enableZAxis); }
void LC_Device::setEnableZAxis(bool on) { write(&Settings::enableZAxis, on); }
// The type is spelled out because the field belongs to the base LC_MachineSettings: its member
// pointer converts to one of Settings, but the template argument could not be deduced from it.
int LC_Device::getPowerValueMax() { return read<int>(&Settings::powerValueMax); }
std::string LC_Device::getStartGCode() { return read(&Settings::startGCode); }
void LC_Device::setStartGCode(std::string const& text) { write(&Settings::startGCode, text); }
std::string LC_Device::getEndGCode() { return read(&Settings::endGCode); }
void LC_Device::setEndGCode(std::string const& text) { write(&Settings::endGCode, text); }
bool LC_Device::getEnableFinish() { return read(&Settings::enableFinish); }
void LC_Device::setEnableFinish(bool on) { write(&Settings::enableFinish, on); }
RS_Vector LC_Device::getFinishPosition() { return read(&Settings::finishPosition); }
void LC_Device::setFinishPosition(RS_Vector const& position) { write(&Settings::finishPosition, position); }
bool LC_Device::getEnablePWM() { return read(&Settings::enablePWM); }
void LC_Device::setEnablePWM(bool on) { write(&Settings::enablePWM, on); }
bool LC_Device::getEnableMachineCoordinates() { return read(&Settings::enableMachineCoordinates); }
void LC_Device::setEnableMachineCoordinates(bool on) { write(&Settings::enableMachineCoordinates, on); }
bool LC_Device::getMirrorRotaryOutput() { return read(&Settings::mirrorRotaryOutput); }
void LC_Device::setMirrorRotaryOutput(bool on) { write(&Settings::mirrorRotaryOutput, on); }
int LC_Device::getRotaryAxis() { return read(&Settings::rotaryAxis); }
void LC_Device::setRotaryAxis(int axis) { write(&Settings::rotaryAxis, axis); }
double LC_Device::getRotaryDiameter() { return read(&Settings::rotaryDiameter); }
void LC_Device::setRotaryDiameter(double mm) { write(&Settings::rotaryDiameter, mm); }
bool LC_Device::getRotaryIsChuck() { return read(&Settings::rotaryIsChuck); }
void LC_Device::setRotaryIsChuck(bool chuck) { write(&Settings::rotaryIsChuck, chuck); }
bool LC_Device::getRotaryMode() { return read(&Settings::rotaryMode); }
void LC_Device::setRotaryMode(bool on) { write(&Settings::rotaryMode, on); }
double LC_Device::getRotaryObjDiameter() { return read(&Settings::rotaryObjDiameter); }
void LC_Device::setRotaryObjDiameter(double mm) { write(&Settings::rotaryObjDiameter, mm); }
double LC_Device::getRotarySteps() { return read(&Settings::rotarySteps); }
void LC_Device::setRotarySteps(double steps) { write(&Settings::rotarySteps, steps); }
RS2::CutOrigin LC_Device::getCutOrigin() { return read(&Settings::cutOrigin); }
void LC_Device::setCutOrigin(RS2::CutOrigin origin) { write(&Settings::cutOrigin, origin); }
RS2::JobOrigin LC_Device::getJobOrigin() { return read(&Settings::jobOrigin); }
void LC_Device::setJobOrigin(RS2::JobOrigin origin) { write(&Settings::jobOrigin, origin); }
RS2::ProcessType LC_Device::getProcessType() { return read(&Settings::processType); }
void LC_Device::setProcessType(RS2::ProcessType type) { write(&Settings::processType, type); }
bool LC_Device::getUsePositiveX() { return machine().positiveX(); }
LC_MotionLimits LC_Device::getMotionLimits() { return read<LC_MotionLimits>(&Settings::motionLimits); }
bool LC_Device::getUsePositiveY() { return machine().positiveY(); }
