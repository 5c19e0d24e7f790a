// The main window's picture insertion: a chosen picture is kept in the cache under the MD5 of its bytes, so the
// drawing never depends on where the user's file lies, and inserted at its printed size.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QUuid>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <set>

#include "filedialogs.h"
#include "mainwindow.h"
#include "msgtype.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"

namespace {
// The image assistant's pictures are placed at this size.
constexpr double kAssistantPictureMm = 200.0;
constexpr double kMmPerMetre = 1000.0;

// The lower-case hexadecimal MD5 of a file's bytes; a new identifier when the file cannot be read.
QString cacheNameOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
        return QString::fromLatin1(hash.result().toHex());
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Whole millimetres of a length in pixels at a resolution in dots per metre; a tiny allowance keeps an exact
// size (5000 px at 254 dpi) from losing a millimetre to rounding.
double wholeMm(int pixels, int dotsPerMetre)
{
    return static_cast<double>(static_cast<long long>(pixels * kMmPerMetre / dotsPerMetre + 1e-6));
}
} // namespace

std::optional<QSizeF> MainWindow::pictureInsertSize(const QString& path)
{
    QImageReader reader(path);
    const QSize pixels = reader.size();
    // The resolution comes only with a decoded picture: decoding its first pixel gives it (a JPEG then decodes
    // only its first rows).
    reader.setClipRect(QRect(0, 0, 1, 1));
    const QImage probe = reader.read();
    if (!pixels.isValid() || probe.isNull() || probe.dotsPerMeterX() <= 0 || probe.dotsPerMeterY() <= 0)
        return std::nullopt;
    QSizeF size(wholeMm(pixels.width(), probe.dotsPerMeterX()), wholeMm(pixels.height(), probe.dotsPerMeterY()));
    const QRectF& area = laserMode ? laserPageRect : cncPageRect;
    // Without a work area there is nothing to exceed.
    if (area.width() <= 0 || area.height() <= 0)
        return size;
    if ((size.width() > area.width() || size.height() > area.height()) && dialogImageResize() == 1) {
        // Fitted inside the work area: the picture keeps its proportions.
        const double scale = std::min(area.width() / size.width(), area.height() / size.height());
        size *= scale;
    }
    return size;
}

void MainWindow::onDrawImage(const QString& filename)
{
    if (!filename.isEmpty()) {
        if (!QImageReader(filename).canRead()) {
            makeToastText(MsgWarningYellow, tr("The file could not be opened."), MsgLengthShort);
            return;
        }
        const std::string native = filename.toLocal8Bit().toStdString();
        revealImported(QC_ApplicationWindow::getAppWindow()->slotDrawImage(native, native, kAssistantPictureMm,
                                                                           kAssistantPictureMm));
        return;
    }
    const QString chosen = FileDialogs::openFile(this, tr("打开文件"), tr("Raster files (*.png *.jpg *.jpeg)"));
    if (!chosen.isEmpty())
        insertChosenPicture(chosen);
}

void MainWindow::insertChosenPicture(const QString& chosen)
{
    const QFileInfo chosenInfo(chosen);
    const QString target =
        getCacheDir() + QStringLiteral("/") + cacheNameOf(chosen).toLower() + QStringLiteral(".") + chosenInfo.suffix();
    if (!QFileInfo::exists(target))
        QFile::copy(chosen, target);
    const std::optional<QSizeF> size = pictureInsertSize(target);
    if (!size) {
        makeToastText(MsgWarningYellow, tr("The file could not be opened."), MsgLengthShort);
        return;
    }
    const std::string native = target.toLocal8Bit().toStdString();
    revealImported(QC_ApplicationWindow::getAppWindow()->slotDrawImage(native, native, size->width(), size->height()));
}

void MainWindow::revealImported(const RS_Entity* added)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    if (!added)
        return;
    // The engrave layers of what was added, containers' contents included: a hidden one paints none of it.
    std::set<int> hidden;
    std::function<void(const RS_Entity*)> visit = [&](const RS_Entity* entity) {
        const RS_EngraveConfig* layer = entity->getEngraveConfig(true);
        if (layer && !layer->visible)
            hidden.insert(layer->id);
        // Pieces still to be made take their container's layers: making them here would cost a large drawing
        // its memory.
        if (!entity->isContainer())
            return;
        const auto* container = static_cast<const RS_EntityContainer*>(entity);
        if (!container->hasPendingChildren()) {
            for (const RS_Entity* child : *container)
                visit(child);
        }
    };
    visit(added);
    if (hidden.empty())
        return;
    // What was imported must be seen: its layer is shown again (one undoable step each), and the user told why.
    QStringList names;
    for (int id : hidden) {
        facade->slotLayerToggleView(static_cast<unsigned>(id));
        names.append(QString::fromStdString(facade->getLayerName(id)));
    }
    names.removeDuplicates();
    requestLayerInfos();
    makeToastText(MsgWarningBlue,
                  tr("Layer %1 was hidden. It is shown again so that what you imported can be seen.")
                      .arg(names.join(QStringLiteral(", "))),
                  MsgLengthShort);
}
