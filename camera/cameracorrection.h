// Lens and bed correction of camera pictures: OpenCV's fisheye model, and the perspective that lays the corrected
// picture onto the machine bed at a fixed number of pixels per millimetre.
#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector4D>
#include <memory>

#include "laserdevicesettings.h"

class CameraCorrection {
public:
    using Matrix3 = LaserDeviceSettings::Matrix3;

    // Pixels per millimetre of the bed picture.
    static constexpr double BedPictureScale = 6.0;

    // A device's calibration; matrices element (row, column) as OpenCV reads them.
    struct Calibration {
        Matrix3 cameraMatrix;
        QVector4D distortion;       // k1 to k4
        float mapScale = 0.0f;      // the balance of the new camera matrix
        Matrix3 inversePerspective; // corrected-picture pixels to bed-picture pixels
        static Calibration of(const LaserDeviceSettings& settings);
        // False while the camera matrix is the identity a device starts with: no lens was ever calibrated.
        bool hasLens() const { return !cameraMatrix.isIdentity(); }
    };

    CameraCorrection();
    ~CameraCorrection();
    CameraCorrection(const CameraCorrection&) = delete;
    CameraCorrection& operator=(const CameraCorrection&) = delete;

    // Reads the picture, removes the lens distortion and writes the result (the picture as taken when the
    // calibration has no lens). False, with the reason in lastError(), when the picture cannot be read, corrected
    // or written. The correction maps are made once per calibration and picture size and kept for the pictures
    // after.
    bool undistortFile(const QString& picturePath, const QString& correctedPath, const Calibration& calibration);
    // The same, then lays the corrected picture onto a bed picture of bedSize pixels and writes it too.
    bool correctOntoBed(const QString& picturePath, const QString& correctedPath, const QString& bedPath,
                        const Calibration& calibration, const QSize& bedSize);
    QString lastError() const { return error; }

    // The bed picture of a work area in millimetres: each side × the scale, truncated.
    static QSize bedPictureSize(double xStroke, double yStroke);
    // The perspective from four picture points (pixels) to four bed points (millimetres, scaled to bed pixels),
    // paired by position. Both lists must hold four points.
    static Matrix3 perspective(const QList<QPointF>& picturePoints, const QList<QPointF>& bedPoints);

private:
    struct Work;
    bool correct(const QString& picturePath, const QString& correctedPath, const QString* bedPath,
                 const Calibration& calibration, const QSize& bedSize);

    std::unique_ptr<Work> work;
    QString error;
};
