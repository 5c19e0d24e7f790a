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
    QProcess check;
    check.start(python, {QString(TK_SOURCE_DIR) + "/tests/tools/check_dxf.py", QString::fromStdString(file)});
    if (!check.waitForFinished(120000) || check.exitCode() != 0) {
        ADD_FAILURE() << "ezdxf could not read " << file << ": " << check.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(check.readAllStandardOutput()).object();
}
