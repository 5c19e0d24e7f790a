// What a file is, by its extension.
#include "filekind.h"

#include <QFileInfo>

// Judges a path by its last extension alone, without opening the file: "a.b.DXF" gives Dxf, and a
// name with no extension gives Other.
FileKind fileKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("kep"))
        return FileKind::Project;
    if (suffix == QLatin1String("dxf"))
        return FileKind::Dxf;
    if (suffix == QLatin1String("svg"))
        return FileKind::Svg;
    if (suffix == QLatin1String("nc"))
        return FileKind::GCode;
    if (suffix == QLatin1String("vt"))
        return FileKind::VendorJob;
    return FileKind::Other;
}

bool opensIntoProject(FileKind kind)
{
    // GCode and VendorJob are recognised kinds, yet they answer false here just as Other does.
    return kind == FileKind::Project || kind == FileKind::Dxf || kind == FileKind::Svg;
}
