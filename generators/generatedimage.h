// A generated picture in the chat: its rounded preview, and its insertion into the current drawing.
#pragma once

#include <QPixmap>
#include <QString>

namespace GeneratedImage {
// The chat shows every picture as a square of this side with rounded corners.
constexpr int kPreviewSide = 280;
constexpr int kPreviewRadius = 24;
// A picture is placed fitted into a square of this side, in millimetres.
constexpr double kInsertSideMm = 200.0;

// The file squeezed to the preview square (aspect ignored) and clipped to its rounded corners; a file that does
// not load gives a transparent square.
QPixmap roundedPreview(const QString& path);
// Places the file in the current drawing through the facade, fitted into width by height millimetres; false
// without a drawing, a path or a readable picture.
bool insert(const QString& path, double widthMm = kInsertSideMm, double heightMm = kInsertSideMm);
} // namespace GeneratedImage
