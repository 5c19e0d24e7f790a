// The clip-art library as a list: every SVG file under the library folder (sub-folders included, hidden ones
// skipped) with its 80 × 80 thumbnail in a thumbnail folder of the user's cache, never in the library, which an
// installed program cannot write. The listing is read once, at construction; missing thumbnails are drawn on worker
// threads and announced row by row as they come.
#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

class IconModel : public QAbstractListModel {
    Q_OBJECT
    // Kept for the meta-object system; nothing reads or sets it.
    Q_PROPERTY(bool pIsSearchMode READ getIsSearchMode WRITE setIsSearchMode NOTIFY pIsSearchModeChanged)
public:
    // The role of a row's thumbnail path; the display role gives its SVG path.
    static constexpr int ThumbnailRole = Qt::UserRole;
    // The thumbnails' side in pixels.
    static constexpr int ThumbnailSide = 80;

    // thumbnailDir: where the library's thumbnails are kept (see thumbnailFolder).
    IconModel(const QString& libraryDir, const QString& thumbnailDir, QObject* parent = nullptr);
    // Waits for the thumbnail workers.
    ~IconModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    bool getIsSearchMode() const { return isSearchMode; }
    void setIsSearchMode(bool on);

    // Whether the library folder could be read; a missing or unreadable one lists nothing.
    enum class Library { Read, Missing, Unreadable };
    Library libraryState() const { return state; }
    QString libraryDir() const { return library; }
    QString thumbnailDir() const { return thumbnails; }
    // True once every row's thumbnail was found or drawn.
    bool thumbnailsReady() const { return pending.load() == 0; }

    // The thumbnail folder of a library in the cache folder: one per library, since the user's own library and the
    // shipped one may hold drawings of the same names.
    static QString thumbnailFolder(const QString& cacheDir, const QString& libraryDir);
    // thumbnailDir/<the SVG's path under library without its last four characters>.png
    static QString thumbnailPath(const QString& thumbnailDir, const QString& library, const QString& svgPath);
    // The SVG drawn over the whole 80 × 80 square on a transparent ground; transparent when it cannot be read.
    static QImage renderThumbnail(const QString& svgPath);
    // The thumbnail as painted: the one drawn in this run when its file could not be written, else the file.
    static QPixmap thumbnailPixmap(const QString& thumbnailPath);

signals:
    void pIsSearchModeChanged();
    // Every thumbnail has been found or drawn.
    void thumbnailsFinished();

private:
    // On the GUI thread: one drawn thumbnail has arrived.
    void takeThumbnail(int row, const QImage& image, bool saved);

    QString library;
    QString thumbnails;
    QStringList svgPaths;
    QStringList thumbnailPaths;
    Library state = Library::Read;
    bool isSearchMode = false;
    std::atomic<int> pending{0};
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
    QThreadPool workers;
};
