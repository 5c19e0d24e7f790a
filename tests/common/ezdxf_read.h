// What ezdxf, a DXF reader of its own, makes of a file written by us: audited and listed as JSON by
// tests/tools/check_dxf.py.
#pragma once

#include <string>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include "bounded_run.h"

// Debian's Python, which python3-ezdxf belongs to (another python3 may come first on PATH).
inline const QString kEzdxfPython = QStringLiteral("/usr/bin/python3");

// Whether Debian's Python and ezdxf are installed: the tests that ask them are skipped without.
inline bool ezdxfInstalled()
{
    return QFile::exists(kEzdxfPython)
        && runBounded(kEzdxfPython, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}, 60000).succeeded();
}

// Whether ezdxf can be asked; where the setup installs it, a missing reader fails the calling test rather than
// letting it pass unchecked.
inline bool ezdxfInstalledOrFail()
{
    const bool installed = ezdxfInstalled();
    if (!installed)
        ADD_FAILURE()
            << "Debian's python3-ezdxf is missing (scripts/setup.sh installs it): what it reads was not compared";
    return installed;
}

// The reader's record of the file, or an empty object (and skip set) without Debian's Python and ezdxf.
inline QJsonObject ezdxfReadFile(const std::string& file, bool* skip)
{
    *skip = !ezdxfInstalled();
    if (*skip) {
        return {};
    }
    const BoundedRun check = runBounded(
        kEzdxfPython, {QString(TK_SOURCE_DIR) + "/tests/tools/check_dxf.py", QString::fromStdString(file)}, 120000);
    const QJsonObject record = QJsonDocument::fromJson(check.output.toUtf8()).object();
    if (!check.succeeded() || record.isEmpty()) {
        ADD_FAILURE() << "ezdxf reading " << file << ": " << check.report();
    }
    return record;
}
