// What ezdxf, a DXF reader of its own, makes of a file written by us: audited and listed as JSON by
// tests/tools/check_dxf.py.
#pragma once

#include <string>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include "bounded_run.h"

// The reader's record of the file, or an empty object (and skip set) without Debian's Python and ezdxf.
inline QJsonObject ezdxfReadFile(const std::string& file, bool* skip)
{
    *skip = false;
    const QString python = "/usr/bin/python3";
    QProcess probe;
    probe.start(python, {"-c", "import ezdxf"});
    if (!QFile::exists(python) || !probe.waitForFinished(30000) || probe.exitCode() != 0) {
        *skip = true;
        return {};
    }
    const BoundedRun check = runBounded(
        python, {QString(TK_SOURCE_DIR) + "/tests/tools/check_dxf.py", QString::fromStdString(file)}, 120000);
    const QJsonObject record = QJsonDocument::fromJson(check.output.toUtf8()).object();
    if (!check.succeeded() || record.isEmpty()) {
        ADD_FAILURE() << "ezdxf reading " << file << ": " << check.report();
    }
    return record;
}
