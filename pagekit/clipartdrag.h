// The drag-and-drop type that carries a clip-art picture's path from the clip-art panel onto the canvas.
#pragma once

#include <QString>

namespace ClipartDrag {
// The picture's path travels as UTF-8 under this type.
inline QString mimeType() { return QStringLiteral("application/x-tavrinkep-clipart"); }
} // namespace ClipartDrag
