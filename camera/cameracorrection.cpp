// Lens and bed correction on OpenCV.
#include "cameracorrection.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "camerapicturefile.h"

namespace {
// Turns a camera picture into a corrected one and, on request, into a picture of the machine bed.
// Both public corrections run through correct(), which reads the file, undoes the fisheye
// distortion with cached maps, writes the result and then warps it onto the bed if a bed path was
// given. The matrix for that warp is the kind perspective() computes from four marked points. The
// cache and the last error belong to the object and change with each correction.
cv::Matx33d toCv(const CameraCorrection::Matrix3& m)
{
    cv::Matx33d out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out(r, c) = m(r, c);
        }
    }
    return out;
}
} // namespace

// The undistortion maps of the last calibration and picture size.
struct CameraCorrection::Work {
    cv::Matx33d cameraMatrix;
    cv::Vec4d distortion;
    double balance = 0.0;
    cv::Size size;
    cv::Mat map1;
    cv::Mat map2;

    // The maps are reused only when all four inputs are exactly equal. An empty map1 means that
    // there are no valid maps, whatever the other fields say.
    bool holds(const cv::Matx33d& k, const cv::Vec4d& d, double b, const cv::Size& s) const
    {
        return !map1.empty() && k == cameraMatrix && d == distortion && b == balance && s == size;
    }
};

CameraCorrection::Calibration CameraCorrection::Calibration::of(const LaserDeviceSettings& settings)
{
    Calibration c;
    c.cameraMatrix = settings.getCameraMatrix();
    c.distortion = settings.getDistortionMatrix();
    c.mapScale = settings.getMapScale();
    c.inversePerspective = settings.getInversePerspective();
    return c;
}

CameraCorrection::CameraCorrection() : work(std::make_unique<Work>()) {}

// Defaulted here and not in the header, because unique_ptr can delete Work only where the type is
// complete.
CameraCorrection::~CameraCorrection() = default;

// A stroke of 100.1 mm gives 600.6 and so 600 pixels; one below a sixth of a millimetre gives 0,
// which correct() refuses.
QSize CameraCorrection::bedPictureSize(double xStroke, double yStroke)
{
    return QSize(static_cast<int>(xStroke * BedPictureScale), static_cast<int>(yStroke * BedPictureScale));
}

CameraCorrection::Matrix3 CameraCorrection::perspective(const QList<QPointF>& picturePoints,
                                                        const QList<QPointF>& bedPoints)
{
    // Exactly four pairs are used; further points in the lists are ignored.
    cv::Point2f source[4];
    cv::Point2f target[4];
    for (int k = 0; k < 4; ++k) {
        source[k] =
            cv::Point2f(static_cast<float>(picturePoints.at(k).x()), static_cast<float>(picturePoints.at(k).y()));
        // The bed point is taken in single precision, scaled in double and kept in single precision.
        const float x = static_cast<float>(bedPoints.at(k).x());
        const float y = static_cast<float>(bedPoints.at(k).y());
        // A bed point at x = 10 mm becomes 60 pixels, the same scale as bedPictureSize(), so the
        // matrix and the picture size fit together.
        target[k] = cv::Point2f(static_cast<float>(x * BedPictureScale), static_cast<float>(y * BedPictureScale));
    }
    // OpenCV returns this matrix in double precision, so it must be read with at<double> before it
    // is narrowed to float.
    const cv::Mat m = cv::getPerspectiveTransform(source, target, cv::DECOMP_LU);
    Matrix3 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out(r, c) = static_cast<float>(m.at<double>(r, c));
        }
    }
    return out;
}

bool CameraCorrection::undistortFile(const QString& picturePath, const QString& correctedPath,
                                     const Calibration& calibration)
{
    return correct(picturePath, correctedPath, nullptr, calibration, QSize());
}

bool CameraCorrection::correctOntoBed(const QString& picturePath, const QString& correctedPath, const QString& bedPath,
                                      const Calibration& calibration, const QSize& bedSize)
{
    return correct(picturePath, correctedPath, &bedPath, calibration, bedSize);
}

bool CameraCorrection::correct(const QString& picturePath, const QString& correctedPath, const QString* bedPath,
                               const Calibration& calibration, const QSize& bedSize)
{
    // Cleared first, so that lastError() speaks of the latest call only.
    error.clear();
    const cv::Mat picture = CameraPictureFile::read(picturePath);
    if (picture.empty()) {
        error = QStringLiteral("The camera picture could not be read: %1").arg(picturePath);
        return false;
    }
    // Tested before anything is written, so an empty work area leaves no corrected picture behind.
    // Plain undistortion passes a null path and skips the test.
    if (bedPath != nullptr && (bedSize.width() <= 0 || bedSize.height() <= 0)) {
        error = QStringLiteral("The machine's work area is empty, so there is no bed to lay the picture on.");
        return false;
    }
    const cv::Matx33d k = toCv(calibration.cameraMatrix);
    const cv::Vec4d d(calibration.distortion.x(), calibration.distortion.y(), calibration.distortion.z(),
                      calibration.distortion.w());
    const double balance = calibration.mapScale;
    try {
        // Without a calibrated lens the picture is taken as it is: a focal length of one pixel would blow a corner
        // of it up to the whole frame, where the markers could never be found.
        cv::Mat corrected = picture;
        if (calibration.hasLens()) {
            if (!work->holds(k, d, balance, picture.size())) {
                cv::Mat newK;
                // The empty size keeps the size of the input picture. The balance decides how much
                // of the distorted picture's edge stays in view against how much black border
                // appears.
                cv::fisheye::estimateNewCameraMatrixForUndistortRectify(k, d, picture.size(), cv::Matx33d::eye(), newK,
                                                                        balance, cv::Size(), 1.0);
                // CV_16SC2 splits the map in two: whole pixel positions in map1, and the fractions
                // for the interpolation in map2. remap() needs both.
                cv::fisheye::initUndistortRectifyMap(k, d, cv::Matx33d::eye(), newK, picture.size(), CV_16SC2,
                                                     work->map1, work->map2);
                // The key is stored only once both maps exist. If OpenCV throws on the way, the
                // handler below empties map1, so holds() fails and the next call builds the maps
                // again.
                work->cameraMatrix = k;
                work->distortion = d;
                work->balance = balance;
                work->size = picture.size();
            }
            cv::remap(picture, corrected, work->map1, work->map2, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar());
        }
        if (!CameraPictureFile::write(correctedPath, corrected)) {
            error = QStringLiteral("The corrected picture could not be written: %1").arg(correctedPath);
            return false;
        }
        if (bedPath == nullptr) {
            return true;
        }
        cv::Mat bed;
        // Without WARP_INVERSE_MAP OpenCV takes the matrix as leading from source to target, here
        // from corrected picture to bed, and inverts it itself. Bed pixels that the picture does
        // not reach become black.
        cv::warpPerspective(corrected, bed, toCv(calibration.inversePerspective),
                            cv::Size(bedSize.width(), bedSize.height()), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                            cv::Scalar());
        // The corrected picture is already on disk by now, and it stays there when the warp or
        // this write fails.
        if (!CameraPictureFile::write(*bedPath, bed)) {
            error = QStringLiteral("The bed picture could not be written: %1").arg(*bedPath);
            return false;
        }
    } catch (const cv::Exception& e) {
        // A calibration OpenCV cannot use (a singular matrix, say) is the user's data, not a crash.
        work->map1.release();
        error =
            QStringLiteral("The camera calibration cannot correct this picture: %1").arg(QString::fromStdString(e.msg));
        return false;
    }
    return true;
}
