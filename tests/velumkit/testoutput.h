// Where painted results go for a person to look at.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>

inline QString testOutputPath(const QString& fileName)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + fileName;
}

inline bool saveTestImage(const QImage& image, const QString& fileName) { return image.save(testOutputPath(fileName)); }
