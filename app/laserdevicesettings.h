// Everything about a machine beyond its identity and geometry: camera calibration, touch probe, rotary
// attachment, where a job starts, and its modes.
#pragma once

#include <QGenericMatrix>
#include <QList>
#include <QVector4D>

#include "laserdef.h"
#include "laserdevicemode.h"

class LaserDeviceSettings {
public:
    using Matrix3 = QGenericMatrix<3, 3, float>;
    // What the user answered when the machine's laser mode ($32) was found off; the number is the file's.
    enum class LaserModeChoice { Ask = 0, TurnOn = 1, KeepOff = 2 };
    // What the user answered when the machine's laser mode was found on while the device mills; only turning it off
    // is an answer that lets the work go, and only it is kept. The number is the file's.
    enum class LaserModeOffChoice { Ask = 0, TurnOff = 1 };

    // The defaults and one default mode, so that a new device always has a mode.
    LaserDeviceSettings();

    bool getUseCamera() const { return useCamera; }
    void setUseCamera(bool on) { useCamera = on; }
    bool getUseTouch() const { return useTouch; }
    void setUseTouch(bool on) { useTouch = on; }
    bool getCameraIsFisheye() const { return cameraIsFisheye; }
    void setCameraIsFisheye(bool on) { cameraIsFisheye = on; }
    // Element (row, column) is the one the lens correction reads at that row and column.
    Matrix3 getCameraMatrix() const { return cameraMatrix; }
    void setCameraMatrix(const Matrix3& matrix) { cameraMatrix = matrix; }
    // The fisheye coefficients k1 to k4 as x, y, z, w.
    QVector4D getDistortionMatrix() const { return distortion; }
    void setDistortionMatrix(const QVector4D& coefficients) { distortion = coefficients; }
    Matrix3 getInversePerspective() const { return inversePerspective; }
    void setInversePerspective(const Matrix3& matrix) { inversePerspective = matrix; }
    float getMapScale() const { return mapScale; }
    void setMapScale(float scale) { mapScale = scale; }
    bool getMirrorRotaryOutput() const { return mirrorRotaryOutput; }
    void setMirrorRotaryOutput(bool on) { mirrorRotaryOutput = on; }
    int getRotaryAxis() const { return rotaryAxis; }
    void setRotaryAxis(int axis) { rotaryAxis = axis; }
    double getRotaryDiameter() const { return rotaryDiameter; }
    void setRotaryDiameter(double mm) { rotaryDiameter = mm; }
    bool getRotaryIsChuck() const { return rotaryIsChuck; }
    void setRotaryIsChuck(bool on) { rotaryIsChuck = on; }
    bool getRotaryMode() const { return rotaryMode; }
    void setRotaryMode(bool on) { rotaryMode = on; }
    double getRotaryObjDiameter() const { return rotaryObjDiameter; }
    void setRotaryObjDiameter(double mm) { rotaryObjDiameter = mm; }
    double getRotarySteps() const { return rotarySteps; }
    void setRotarySteps(double steps) { rotarySteps = steps; }
    LaserDef::CutOrigin getCutOrigin() const { return cutOrigin; }
    void setCutOrigin(LaserDef::CutOrigin origin) { cutOrigin = origin; }
    // Job-origin anchor column and row, each 0 to 2; the drawing numbers it alignV * 3 + alignH + 1.
    int getAlignH() const { return alignH; }
    void setAlignH(int column) { alignH = column; }
    int getAlignV() const { return alignV; }
    void setAlignV(int row) { alignV = row; }
    int getCurrentMode() const { return currentMode; }
    void setCurrentMode(int index) { currentMode = index; }
    QList<LaserDeviceMode> getDeviceModes() const { return modes; }
    // Replaces the list; the current-mode index is left as it is.
    void setDeviceModes(const QList<LaserDeviceMode>& list) { modes = list; }
    // The mode at the current index, or null when the index designates none.
    const LaserDeviceMode* currentDeviceMode() const;
    // The machine's full-power S value ($30) the user took for this device; 0 while none was taken.
    int getMachineSScale() const { return machineSScale; }
    void setMachineSScale(int value) { machineSScale = value; }
    // The S value of full power a mode of this device writes with: the machine's, once taken, in every mode.
    int sScaleOf(const LaserDeviceMode& mode) const { return machineSScale > 0 ? machineSScale : mode.sScale(); }
    // The machine's $30 the user answered by keeping the device's own scale; 0 while no such answer was given.
    // The same machine value is not offered again.
    int getKeptAgainstSScale() const { return keptAgainstSScale; }
    void setKeptAgainstSScale(int value) { keptAgainstSScale = value; }
    LaserModeChoice getLaserModeChoice() const { return laserModeChoice; }
    void setLaserModeChoice(LaserModeChoice choice) { laserModeChoice = choice; }
    LaserModeOffChoice getLaserModeOffChoice() const { return laserModeOffChoice; }
    void setLaserModeOffChoice(LaserModeOffChoice choice) { laserModeOffChoice = choice; }
    // Both answers about the machine's laser mode forgotten: the next work that meets it asks again.
    void forgetLaserModeAnswers()
    {
        laserModeChoice = LaserModeChoice::Ask;
        laserModeOffChoice = LaserModeOffChoice::Ask;
    }

    bool operator==(const LaserDeviceSettings& other) const;
    bool operator!=(const LaserDeviceSettings& other) const { return !(*this == other); }

private:
    bool useCamera = true;
    bool useTouch = true;
    bool cameraIsFisheye = true;
    Matrix3 cameraMatrix;
    QVector4D distortion{0.0f, 0.0f, 0.0f, 0.0f};
    Matrix3 inversePerspective;
    float mapScale = -1.0f;
    bool mirrorRotaryOutput = false;
    int rotaryAxis = 3;
    double rotaryDiameter = 63.75;
    bool rotaryIsChuck = false;
    bool rotaryMode = false;
    double rotaryObjDiameter = 55.0;
    double rotarySteps = 360.0;
    LaserDef::CutOrigin cutOrigin = LaserDef::ABSOLUTE_POSITION;
    int alignH = 0;
    int alignV = 2;
    int currentMode = 0;
    QList<LaserDeviceMode> modes;
    int machineSScale = 0;
    int keptAgainstSScale = 0;
    LaserModeChoice laserModeChoice = LaserModeChoice::Ask;
    LaserModeOffChoice laserModeOffChoice = LaserModeOffChoice::Ask;
};
