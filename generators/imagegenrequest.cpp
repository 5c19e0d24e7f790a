// The exchange with the image-generation service as plain values.
#include "imagegenrequest.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cjson/cJSON.h>
#include <memory>

namespace {
// Builds what is sent to the image service and reads what comes back, without doing any network
// traffic itself. Settings become an address, a header value and a JSON body; a reply becomes a
// list of numbered picture addresses, which can then be checked before a download. Small helpers
// turn the user's seed text, aspect choice and source picture into the values the body carries.
// The functions share no state and may be called in any order.
const char* const kModel = "Kwai-Kolors/Kolors";
// A divisor: the settings hold the guidance in tenths, so 75 is sent as 7.5.
constexpr double kGuidanceScale = 10.0;

struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

} // namespace

QUrl ImageGenRequest::endpoint(const QString& serviceUrl)
{
    QUrl url(serviceUrl.trimmed(), QUrl::StrictMode);
    // An empty QUrl is the refusal, so the caller has to test the result before using it.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QUrl();
    QString path = url.path();
    // Trailing slashes go before the fixed path is appended: /v1// becomes /v1, which avoids a
    // doubled slash at the join.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1String(kGenerationsPath));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QByteArray ImageGenRequest::authorization(int choice, const QString& key)
{
    // A choice outside 0 to kKeyChoices - 1 leaves the prefix with no key after it.
    return QByteArrayLiteral("Bearer ") + (choice >= 0 && choice < kKeyChoices ? key.toUtf8() : QByteArray());
}

QByteArray ImageGenRequest::body(const ImageGenParams& params)
{
    JsonPtr root(cJSON_CreateObject());
    cJSON_AddStringToObject(root.get(), "model", kModel);
    // cJSON copies the text, so the temporary UTF-8 array may end with this statement.
    cJSON_AddStringToObject(root.get(), "prompt", params.prompt.toUtf8().constData());
    cJSON_AddStringToObject(root.get(), "negative_prompt", params.negativePrompt.toUtf8().constData());
    const QByteArray size = QStringLiteral("%1x%2").arg(params.size.width()).arg(params.size.height()).toLatin1();
    cJSON_AddStringToObject(root.get(), "image_size", size.constData());
    cJSON_AddNumberToObject(root.get(), "batch_size", params.batchSize);
    // Written as digits: a number held as a double would round seeds above 2^53.
    cJSON_AddItemToObject(root.get(), "seed", cJSON_CreateRaw(QByteArray::number(params.seed).constData()));
    cJSON_AddNumberToObject(root.get(), "num_inference_steps", params.steps);
    cJSON_AddNumberToObject(root.get(), "guidance_scale", params.guidanceTenths / kGuidanceScale);
    // The field is left out entirely when no source picture is set; an image that is set but empty
    // is still written.
    if (params.image)
        cJSON_AddStringToObject(root.get(), "image", params.image->toUtf8().constData());
    char* printed = cJSON_Print(root.get());
    // The text is copied before cJSON's buffer is released, and the release goes through
    // cJSON_free to match its allocator.
    const QByteArray text(printed);
    cJSON_free(printed);
    return text;
}

std::optional<QList<ImageGenEntry>> ImageGenRequest::parseReply(const QByteArray& reply)
{
    // The length is passed because the parser then need not rely on a terminating zero.
    const JsonPtr root(cJSON_ParseWithLength(reply.constData(), static_cast<size_t>(reply.size())));
    const cJSON* images = root ? cJSON_GetObjectItemCaseSensitive(root.get(), "images") : nullptr;
    // No value means the reply was not understood; an array without usable entries gives an empty
    // list instead. The check also covers a null pointer, from broken JSON or a missing field.
    if (!cJSON_IsArray(images))
        return std::nullopt;
    QList<ImageGenEntry> entries;
    int index = 0;
    // The index advances on skipped entries too: if the second of three has no address, the result
    // holds numbers 0 and 2.
    for (const cJSON* image = images->child; image != nullptr; image = image->next, ++index) {
        // An entry without a usable address is skipped but keeps its number for the file names.
        const cJSON* url = cJSON_GetObjectItemCaseSensitive(image, "url");
        if (!cJSON_IsString(url) || url->valuestring == nullptr || url->valuestring[0] == '\0')
            continue;
        entries.append({index, QString::fromUtf8(url->valuestring)});
        // The limit counts kept entries, not the positions passed.
        if (entries.size() == kMaxImages)
            break;
    }
    return entries;
}

bool ImageGenRequest::acceptsDownload(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

quint64 ImageGenRequest::seedOf(const QString& text)
{
    bool ok = false;
    const quint64 seed = text.toULongLong(&ok, 10);
    // Empty text, other characters or a number too large for 64 bits give 0, which the caller
    // cannot tell from a typed 0.
    return ok ? seed : 0;
}

QSize ImageGenRequest::imageSize(FluImageSizeButtonType::ButtonMode aspect)
{
    switch (aspect) {
    case FluImageSizeButtonType::ImageSize_1_2:
        return {1024, 2048};
    case FluImageSizeButtonType::ImageSize_3_2:
        return {1536, 1024};
    case FluImageSizeButtonType::ImageSize_3_4:
        return {1596, 2048};
    case FluImageSizeButtonType::ImageSize_16_9:
        return {2048, 1152};
    case FluImageSizeButtonType::ImageSize_9_16:
        return {1152, 2048};
    case FluImageSizeButtonType::ImageSize_1_1:
    // An unlisted aspect falls back to the square.
    default:
        return {1024, 1024};
    }
}

QString ImageGenRequest::imageToBase64(const QString& path, QString* error)
{
    // Writes the reason if the caller wants one and returns the empty string that marks failure;
    // on success error is left untouched.
    auto fail = [error](const QString& why) {
        if (error != nullptr)
            *error = why;
        return QString();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("DlgChatGPT", "无法打开文件") + path);
    const qint64 size = file.size();
    const QByteArray bytes = file.readAll();
    // Comparing with the size taken before reading catches a file cut short, which would otherwise
    // be sent as a damaged picture.
    if (bytes.size() != size || file.error() != QFileDevice::NoError)
        return fail(QCoreApplication::translate("DlgChatGPT", "读取文件失败") + path);
    // The extension of the file's own name: a dot in a folder name is none.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return fail(QCoreApplication::translate("DlgChatGPT", "文件无拓展名") + path);
    // The text after the last dot names the image type as it stands: photo.v2.png gives
    // data:image/png;base64, followed by the encoded bytes.
    return QStringLiteral("data:image/") + name.mid(dot + 1) + QStringLiteral(";base64,") + binaryToBase64(bytes);
}

// Base64 output is plain ASCII, so the Latin-1 conversion loses nothing.
QString ImageGenRequest::binaryToBase64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }
