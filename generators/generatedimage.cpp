// A generated picture in the chat: its rounded preview, and its insertion into the current drawing.
#include "generatedimage.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include "projectwindow.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"

// Turns a picture file into a rounded square for the chat and places the same file in the drawing
// on request. The two functions share no state: the preview works on a squeezed copy, while the
// insertion hands the facade the path, so the preview's distortion does not reach the drawing.
QPixmap GeneratedImage::roundedPreview(const QString& path)
{
    const QPixmap scaled =
        QPixmap(path).scaled(kPreviewSide, kPreviewSide, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPixmap rounded(kPreviewSide, kPreviewSide);
    // A new pixmap holds undefined pixels; this fill makes the corners, and a failed load,
    // transparent.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kPreviewSide, kPreviewSide), kPreviewRadius, kPreviewRadius);
    painter.setClipPath(clip);
    if (!scaled.isNull())
        painter.drawPixmap(0, 0, scaled);
    return rounded;
}

bool GeneratedImage::insert(const QString& path, double widthMm, double heightMm)
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    RS_Graphic* drawing = facade ? facade->getCurrentWindowDocument() : nullptr;
    // A missing facade also leaves drawing null, so this test covers both.
    if (path.isEmpty() || drawing == nullptr)
        return false;
    const std::string native = QFileInfo(path).absoluteFilePath().toStdString();
    return facade->slotDrawImage(native, native, widthMm, heightMm) != nullptr;
}
