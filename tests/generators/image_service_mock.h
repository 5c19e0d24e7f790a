// The stand-in image service of data/image_service_mock.py, with its storage host on a port of its own, over HTTPS
// on 127.0.0.1 with a certificate made for the test and trusted by this process while the mock lives.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

// The mock's script; a suite outside this folder names it.
#ifndef TK_IMAGE_SERVICE_MOCK_SCRIPT
#define TK_IMAGE_SERVICE_MOCK_SCRIPT TK_TEST_DATA_DIR "/image_service_mock.py"
#endif

class ImageServiceMock {
public:
    ImageServiceMock() : previousSsl(QSslConfiguration::defaultConfiguration())
    {
        QDir(dir.path()).mkdir(QStringLiteral("files"));
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(kStartMs) || openssl.exitCode() != 0) {
            failure = QStringLiteral("openssl made no certificate within %1 s: ").arg(kStartMs / 1000)
                + QString::fromLocal8Bit(openssl.readAllStandardError());
            return;
        }
        QSslConfiguration trusted = previousSsl;
        trusted.addCaCertificates(QSslCertificate::fromPath(cert));
        QSslConfiguration::setDefaultConfiguration(trusted);

        server.start(QStringLiteral("python3"), {QStringLiteral(TK_IMAGE_SERVICE_MOCK_SCRIPT), cert, key, dir.path()});
        while (server.waitForReadyRead(kStartMs)) {
            const QByteArray line = server.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                const QList<QByteArray> ports = line.mid(5).split(' ');
                port = ports.value(0).toInt();
                storagePort = ports.value(1).toInt();
                break;
            }
        }
        if (port <= 0 || storagePort <= 0)
            failure = QStringLiteral("the service told no port within %1 s: ").arg(kStartMs / 1000)
                + QString::fromLocal8Bit(server.readAllStandardError());
    }
    ~ImageServiceMock()
    {
        server.kill();
        server.waitForFinished();
        QSslConfiguration::setDefaultConfiguration(previousSsl);
    }
    ImageServiceMock(const ImageServiceMock&) = delete;
    ImageServiceMock& operator=(const ImageServiceMock&) = delete;

    // A picture of one colour, as PNG bytes, for the mock to serve.
    static QByteArray png(const QSize& size, const QColor& colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    bool isRunning() const { return port > 0 && storagePort > 0; }
    // Why the service did not start, with what its programs wrote to their error channels.
    std::string startFailure() const { return failure.toStdString(); }
    QString origin() const { return QStringLiteral("https://127.0.0.1:%1").arg(port); }
    int serverPort() const { return port; }
    // The storage host's https origin, where "{storage}" in a reply points.
    QString storageOrigin() const { return QStringLiteral("https://127.0.0.1:%1").arg(storagePort); }

    // The generation reply; "{origin}" stands for the service's https origin, "{storage}" for the storage host's.
    void setReply(const QByteArray& json, int status = 200)
    {
        write(QStringLiteral("reply.json"), json);
        write(QStringLiteral("status"), QByteArray::number(status));
    }
    // A file served at /files/<name>, by the service and the storage host alike.
    void addFile(const QString& name, const QByteArray& bytes) { write(QStringLiteral("files/") + name, bytes); }

    // The generation requests received, oldest first: "path", "headers" (an object) and "body" (text).
    QList<QJsonObject> requests() const { return jsonLines(QStringLiteral("requests.jsonl")); }
    // The paths fetched from the service, oldest first.
    QStringList gets() const
    {
        return QString::fromUtf8(read(QStringLiteral("gets.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The fetches from the storage host, oldest first: "path" and "headers" (an object).
    QList<QJsonObject> storageGets() const { return jsonLines(QStringLiteral("storage.jsonl")); }

private:
    static constexpr int kStartMs = 20000;

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QList<QJsonObject> jsonLines(const QString& name) const
    {
        QList<QJsonObject> out;
        for (const QByteArray& line : read(name).split('\n')) {
            if (!line.isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
        return out;
    }

    QSslConfiguration previousSsl;
    QTemporaryDir dir;
    QProcess server;
    int port = 0;
    int storagePort = 0;
    QString failure;
};
