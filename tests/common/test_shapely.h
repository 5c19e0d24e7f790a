// Runs a Shapely script of tests/tools over lines on its standard input, for the suites that check geometry.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include <QFile>
#include <QProcess>
#include <QString>

// The script's answers by name (it prints "NAME answer" lines), or empty with skip set when Debian's Python or
// Shapely is missing. A failing script answers under "script" with its error output.
inline std::map<std::string, std::string> shapelyRun(const char* script, const std::string& lines, bool* skip)
{
    std::map<std::string, std::string> answers;
    *skip = false;
    const QString python = "/usr/bin/python3";
    QProcess probe;
    probe.start(python, {"-c", "import shapely"});
    if (!QFile::exists(python) || !probe.waitForFinished(30000) || probe.exitCode() != 0) {
        *skip = true;
        return answers;
    }
    QProcess check;
    check.start(python, {QString(TK_SOURCE_DIR) + "/tests/tools/" + script});
    check.write(QByteArray::fromStdString(lines));
    check.closeWriteChannel();
    if (!check.waitForFinished(60000) || check.exitCode() != 0) {
        answers["script"] = check.readAllStandardError().toStdString();
        return answers;
    }
    std::istringstream out(check.readAllStandardOutput().toStdString());
    std::string name;
    std::string answer;
    while (out >> name && std::getline(out, answer)) {
        answers[name] = answer.substr(1);
    }
    return answers;
}
