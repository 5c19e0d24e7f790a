// What a file is, by its extension in any letter case, and which kinds opening a file into the current project
// reads; the main window opens by it and the canvas takes only those files when they are dropped on it.
#pragma once

#include <QString>

enum class FileKind { Project, Dxf, Svg, GCode, VendorJob, Other };

FileKind fileKindOf(const QString& path);
// Projects, DXF drawings and SVG pictures (as clip-art).
bool opensIntoProject(FileKind kind);
