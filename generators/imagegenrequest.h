// The exchange with the image-generation service as plain values: the request body, the reply's picture
// addresses, which downloads are accepted, the reference picture as a data URL, and the picture sizes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

#include "fluimagesizebuttontype.h"

// Where the service is and the key it takes, as the user set them.
struct ImageServiceSettings {
    QString url;
    QString key;
    // The settings file they are read from, so that the user is told where to set them; empty when not known.
    QString file;
};

// What one request asks for.
struct ImageGenParams {
    QString prompt;
    QString negativePrompt;
    QSize size = QSize(1024, 1024);
    int batchSize = 1;
    quint64 seed = 0;
    int steps = 25;
    // The guidance slider's value: tenths of the scale sent.
    int guidanceTenths = 75;
    // A data URL, sent as "image" when present (empty when the picture could not be read).
    std::optional<QString> image;
};

// One picture a reply names: its place in the reply's list and its address.
struct ImageGenEntry {
    int index = 0;
    QString url;
};

namespace ImageGenRequest {
// The service's path below the address the user set.
inline constexpr char kGenerationsPath[] = "/v1/images/generations";
// At most this many pictures are fetched from one reply, each no larger than this.
constexpr int kMaxImages = 4;
constexpr qint64 kMaxImageBytes = 20 * 1024 * 1024;
// The authorisation choices that send the user's key; the others send "Bearer " alone.
constexpr int kKeyChoices = 2;

// The request's address: the user's https address with the path appended; invalid for any other scheme, so a
// key is never sent in the clear.
QUrl endpoint(const QString& serviceUrl);
// The "Authorization" header of a choice of the authorisation box.
QByteArray authorization(int choice, const QString& key);
// The JSON body, members in the service's order, indented one per line.
QByteArray body(const ImageGenParams& params);
// The pictures of a reply with a usable "url" each, at most kMaxImages; none when the reply is not JSON or has
// no "images" list.
std::optional<QList<ImageGenEntry>> parseReply(const QByteArray& reply);
// Pictures are fetched over https only, from whichever host the reply names (the request carries no key).
bool acceptsDownload(const QUrl& url);
// The seed field's text as an unsigned 64-bit number; 0 when it is empty or no such number.
quint64 seedOf(const QString& text);
// The picture size of an aspect button.
QSize imageSize(FluImageSizeButtonType::ButtonMode aspect);
// "data:image/<extension>;base64,<bytes>"; empty, with the reason in error, when the file cannot be read or
// its name has no extension.
QString imageToBase64(const QString& path, QString* error = nullptr);
QString binaryToBase64(const QByteArray& bytes);
} // namespace ImageGenRequest
