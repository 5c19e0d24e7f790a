// The clip-art library as a list of SVG files with their thumbnails.
#include "iconmodel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QThread>
#include <algorithm>
#include <vector>

#include "lc_generatorslog.h"

namespace {
// Lists the SVG files of a library at once and fills in their thumbnails from worker threads. The
// constructor scans the folder and starts the workers, which draw and save what is missing and
// post each row back to the model's thread. There the pixmap cache is brought up to date, the row
// is announced and a counter falls towards zero. The two path lists run in parallel, one entry per
// row, and do not change after construction. Views receive only paths from the model and fetch the
// pixmap through the shared cache.
const char* const kThumbnailFolder = "/clipart/";
// The SVG suffix the thumbnail path drops, whatever its letter case.
constexpr int kSvgSuffixLength = 4;
// Thumbnails are small: a few threads keep the disk and the cores busy without starving the rest.
constexpr int kThumbnailThreads = 4;

// Written whole or not at all: the panel may read the file while a worker writes it.
bool saveThumbnail(const QImage& image, const QString& path)
{
    // The thumbnail folder mirrors the library's sub-folders, so the parent may be several levels
    // short; mkpath also succeeds when it already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // The chain stops at the first failure, and without commit() the QSaveFile leaves the target
    // path untouched.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}
} // namespace

IconModel::IconModel(const QString& libraryDir, const QString& thumbnailDir, QObject* parent)
    : QAbstractListModel(parent), library(libraryDir), thumbnails(thumbnailDir)
{
    const QFileInfo folder(library);
    if (!folder.isDir()) {
        state = Library::Missing;
        qCInfo(lcGenerators) << "no clip-art library at" << library;
        return;
    }
    // On Unix a folder needs its execute permission to be entered, so read permission alone would
    // not do.
    if (!folder.isReadable() || !folder.isExecutable()) {
        state = Library::Unreadable;
        qCWarning(lcGenerators) << "clip-art library not readable:" << library;
        return;
    }
    QDirIterator files(library, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString svg = files.next();
        svgPaths.append(svg);
        thumbnailPaths.append(thumbnailPath(thumbnails, library, svg));
    }

    // The workers look for each thumbnail and draw the missing ones; the listing is already complete.
    pending = static_cast<int>(svgPaths.size());
    // With no rows, thumbnailsReady() is already true and thumbnailsFinished() is not emitted.
    if (pending == 0)
        return;
    // Half the cores, kept within 1 to 4: 16 cores give 4, 6 give 3, and a single core gives 0,
    // raised to 1.
    const int threads = std::clamp(QThread::idealThreadCount() / 2, 1, kThumbnailThreads);
    workers.setMaxThreadCount(threads);
    const QStringList svgs = svgPaths;
    const QStringList thumbs = thumbnailPaths;
    for (int slice = 0; slice < threads; ++slice) {
        // The lists and the stop flag's shared pointer are captured by value; this is used just to
        // post results, which the destructor's wait makes possible.
        workers.start([this, svgs, thumbs, slice, threads, stop = stopping] {
            // Each worker takes every threads-th row, so no two touch the same one: with 3
            // threads, slice 1 takes rows 1, 4, 7. A slice beyond the last row does nothing.
            for (int row = slice; row < svgs.size() && !stop->load(); row += threads) {
                const QString& thumb = thumbs.at(row);
                if (QFileInfo::exists(thumb)) {
                    // A null image tells takeThumbnail that the file was already there.
                    QMetaObject::invokeMethod(
                        this, [this, row] { takeThumbnail(row, QImage(), true); }, Qt::QueuedConnection);
                    continue;
                }
                const QImage image = renderThumbnail(svgs.at(row));
                const bool saved = saveThumbnail(image, thumb);
                // A QImage crosses the threads because a QPixmap belongs to the GUI thread; the
                // queued call makes the conversion there.
                QMetaObject::invokeMethod(
                    this, [this, row, image, saved] { takeThumbnail(row, image, saved); }, Qt::QueuedConnection);
            }
        });
    }
}

IconModel::~IconModel()
{
    // The flag must be set before the wait, or the workers would draw all their remaining rows
    // first. A row in progress is still finished, and results queued for this object are dropped
    // with it.
    stopping->store(true);
    workers.waitForDone();
}

int IconModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(thumbnailPaths.size());
}

QVariant IconModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    // An invalid index has row -1 and ends here as well.
    if (row < 0 || row >= thumbnailPaths.size())
        return {};
    if (role == Qt::DisplayRole)
        return svgPaths.at(row);
    if (role == ThumbnailRole)
        return thumbnailPaths.at(row);
    return {};
}

void IconModel::setIsSearchMode(bool on)
{
    if (isSearchMode == on)
        return;
    isSearchMode = on;
    emit pIsSearchModeChanged();
}

QString IconModel::thumbnailFolder(const QString& cacheDir, const QString& libraryDir)
{
    // The path is made absolute and cleaned first, so that different spellings of one folder give
    // the same hash and share their thumbnails.
    const QByteArray where = QDir::cleanPath(QFileInfo(libraryDir).absoluteFilePath()).toUtf8();
    return cacheDir + QLatin1String(kThumbnailFolder)
        + QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Md5).toHex());
}

QString IconModel::thumbnailPath(const QString& thumbnailDir, const QString& libraryDir, const QString& svgPath)
{
    QString relative = QDir(libraryDir).relativeFilePath(svgPath);
    // For example birds/owl.svg becomes birds/owl, then birds/owl.png under the thumbnail folder.
    relative.chop(kSvgSuffixLength);
    return thumbnailDir + QLatin1Char('/') + relative + QStringLiteral(".png");
}

QImage IconModel::renderThumbnail(const QString& svgPath)
{
    QImage image(ThumbnailSide, ThumbnailSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svgPath);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return image;
}

QPixmap IconModel::thumbnailPixmap(const QString& path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    // A failed load is not cached, so a later paint finds the file once a worker has written it.
    if (pixmap.load(path))
        QPixmapCache::insert(path, pixmap);
    return pixmap;
}

void IconModel::takeThumbnail(int row, const QImage& image, bool saved)
{
    const QString& thumb = thumbnailPaths.at(row);
    // A thumbnail that could not be written is shown from memory for as long as the cache keeps it.
    if (!image.isNull() && !saved)
        QPixmapCache::insert(thumb, QPixmap::fromImage(image));
    else if (!image.isNull())
        QPixmapCache::remove(thumb);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ThumbnailRole});
    // fetch_sub returns the value before the subtraction, so 1 marks the last outstanding row.
    if (pending.fetch_sub(1) == 1)
        emit thumbnailsFinished();
}
