// The image-generation exchange as plain values: the request body, the service address and key, the reply's
// pictures, which downloads are accepted, the seed and the reference picture's data URL.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "imagegenrequest.h"

// Exercises ImageGenRequest's static functions on literal inputs, so no server or window is
// needed; only the last test touches the disk, through a temporary folder. The tests follow an
// exchange in order: body, endpoint and authorization make the request, parseReply picks entries
// from the answer, and acceptsDownload judges an entry's address. They share no state and can run
// in any order. Refusals are ordinary return values here: an empty URL, an empty optional, false,
// a zero seed or an empty string.
TEST(ImageGenRequest, BodyHoldsTheDefaultsInTheServicesOrder)
{
    ImageGenParams params;
    params.prompt = QStringLiteral("\u96d5\u523b a fox");
    const QByteArray body = ImageGenRequest::body(params);
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(json.value(QStringLiteral("model")).toString(), QStringLiteral("Kwai-Kolors/Kolors"));
    EXPECT_EQ(json.value(QStringLiteral("prompt")).toString(), params.prompt);
    EXPECT_EQ(json.value(QStringLiteral("negative_prompt")).toString(), QString());
    // A missing member would also read as an empty string, so the check above passes either way;
    // this one proves that the member is present.
    EXPECT_TRUE(json.value(QStringLiteral("negative_prompt")).isString());
    EXPECT_EQ(json.value(QStringLiteral("image_size")).toString(), QStringLiteral("1024x1024"));
    EXPECT_EQ(json.value(QStringLiteral("batch_size")).toInt(), 1);
    // Read with toInteger, since a seed is 64 bits wide and toInt would narrow it.
    EXPECT_EQ(json.value(QStringLiteral("seed")).toInteger(), 0);
    EXPECT_EQ(json.value(QStringLiteral("num_inference_steps")).toInt(), 25);
    EXPECT_DOUBLE_EQ(json.value(QStringLiteral("guidance_scale")).toDouble(), 7.5);
    // Holds only while params.image is unset. Assigning even an empty string, as done further
    // down, makes the member appear.
    EXPECT_FALSE(json.contains(QStringLiteral("image")));

    // Members in order, one a line.
    const QList<QByteArray> keys = {"\"model\"",      "\"prompt\"", "\"negative_prompt\"",     "\"image_size\"",
                                    "\"batch_size\"", "\"seed\"",   "\"num_inference_steps\"", "\"guidance_scale\""};
    // Starting at 0 works because the opening brace takes that position, so even the first key
    // must lie beyond it. A missing key gives -1 and fails. The quotes in the search text keep
    // "prompt" from matching inside "negative_prompt".
    qsizetype at = 0;
    for (const QByteArray& key : keys) {
        const qsizetype found = body.indexOf(key);
        EXPECT_GT(found, at) << key.constData();
        at = found;
    }
    // Eight members give nine line breaks: one after the opening brace and one after each member,
    // with none behind the closing brace.
    EXPECT_EQ(body.count('\n'), keys.size() + 1);

    // A seed above 2^53 goes as its exact digits.
    params.seed = 18446744073709551615ULL;
    params.image = QString();
    const QByteArray big = ImageGenRequest::body(params);
    // Compared as text because the value exceeds qint64, and a parsed double would round it to
    // 18446744073709551616. The tab after the colon is part of the expected layout.
    EXPECT_TRUE(big.contains("\"seed\":\t18446744073709551615")) << big.constData();
    EXPECT_TRUE(QJsonDocument::fromJson(big).object().value(QStringLiteral("image")).isString());
}

TEST(ImageGenRequest, AspectSizes)
{
    using B = FluImageSizeButtonType::ButtonMode;
    const std::pair<B, QSize> cases[] = {
        {FluImageSizeButtonType::ImageSize_1_1, {1024, 1024}},  {FluImageSizeButtonType::ImageSize_1_2, {1024, 2048}},
        {FluImageSizeButtonType::ImageSize_3_2, {1536, 1024}},  {FluImageSizeButtonType::ImageSize_3_4, {1596, 2048}},
        {FluImageSizeButtonType::ImageSize_16_9, {2048, 1152}}, {FluImageSizeButtonType::ImageSize_9_16, {1152, 2048}},
    };
    for (const auto& [aspect, size] : cases)
        EXPECT_EQ(ImageGenRequest::imageSize(aspect), size) << int(aspect);
}

TEST(ImageGenRequest, TheKeyGoesOnlyToAnHttpsAddress)
{
    struct Case {
        const char* setting;
        const char* endpoint; // empty: refused
    };
    const Case cases[] = {
        {"https://images.example.com", "https://images.example.com/v1/images/generations"},
        {"https://images.example.com/", "https://images.example.com/v1/images/generations"},
        {" https://127.0.0.1:8443/api/ ", "https://127.0.0.1:8443/api/v1/images/generations"},
        {"https://images.example.com/?token=1#x", "https://images.example.com/v1/images/generations"},
        {"http://images.example.com", ""},
        {"ftp://images.example.com", ""},
        {"images.example.com", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageGenRequest::endpoint(QLatin1String(c.setting)).toString(), QLatin1String(c.endpoint))
            << c.setting;

    // The first argument decides whether the key is sent: 0 and 1 carry it, while 2 and 3 leave
    // just the prefix with its trailing space.
    EXPECT_EQ(ImageGenRequest::authorization(0, QStringLiteral("k-1")), QByteArray("Bearer k-1"));
    EXPECT_EQ(ImageGenRequest::authorization(1, QStringLiteral("k-1")), QByteArray("Bearer k-1"));
    EXPECT_EQ(ImageGenRequest::authorization(2, QStringLiteral("k-1")), QByteArray("Bearer "));
    EXPECT_EQ(ImageGenRequest::authorization(3, QStringLiteral("k-1")), QByteArray("Bearer "));
}

// An empty optional means the reply had no "images" array; an empty list means the array was there
// but named nothing usable. Callers have to tell the two apart.
TEST(ImageGenRequest, RepliesNameUpToFourUsablePictures)
{
    struct Case {
        const char* reply;
        bool parsed;
        // Positions in the reply's array, not in the returned list: one usable entry after three
        // unusable ones has index 3.
        QList<int> indexes;
    };
    const Case cases[] = {
        {R"({"images":[{"url":"https://h/0"},{"url":"https://h/1"}]})", true, {0, 1}},
        // Entries without a usable address keep their number for the file names.
        {R"({"images":[{"url":3},{},{"url":""},{"url":"https://h/3"}]})", true, {3}},
        {R"({"images":[]})", true, {}},
        {R"({"images":[{"url":"a"},{"url":"b"},{"url":"c"},{"url":"d"},{"url":"e"}]})", true, {0, 1, 2, 3}},
        {R"({"data":[]})", false, {}},
        {R"({"images":"https://h/0"})", false, {}},
        {"<html>busy</html>", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto entries = ImageGenRequest::parseReply(QByteArray(c.reply));
        // An assertion, so a mismatch ends the test before the optional is dereferenced below.
        ASSERT_EQ(entries.has_value(), c.parsed) << c.reply;
        if (!entries)
            continue;
        QList<int> indexes;
        for (const ImageGenEntry& e : *entries)
            indexes << e.index;
        EXPECT_EQ(indexes, c.indexes) << c.reply;
    }
    const auto two = ImageGenRequest::parseReply(R"({"images":[{"url":"https://h/a.png?x=1&y=2"}]})");
    // Guards the first() call below, which needs a non-empty list.
    ASSERT_TRUE(two && two->size() == 1);
    EXPECT_EQ(two->first().url, QStringLiteral("https://h/a.png?x=1&y=2"));
}

// A picture may lie on any host the reply names (a storage host too), but only over https.
TEST(ImageGenRequest, DownloadsOnlyOverHttpsFromAnyHost)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://images.example.com/out/1.png", true},
        {"https://IMAGES.example.com:8443/out/1.png?sig=a&b=c", true},
        {"https://storage.example.net/bucket/1.png?X-Signature=abc", true},
        {"https://127.0.0.1:9443/files/1.png", true},
        {"http://images.example.com/out/1.png", false},
        {"HTTP://storage.example.net/1.png", false},
        {"ftp://storage.example.net/1.png", false},
        {"file:///etc/passwd", false},
        {"data:image/png;base64,iVBORw0KGgo=", false},
        {"//images.example.com/1.png", false},
        {"https:///1.png", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageGenRequest::acceptsDownload(QUrl(QLatin1String(c.url))), c.accepted) << c.url;
}

// The whole text must be a number that fits quint64, otherwise the seed is 0. 4999999999 needs
// more than 32 bits; 18446744073709551616 is one past the maximum and falls back to 0 rather than
// wrapping or clamping.
TEST(ImageGenRequest, SeedField)
{
    const std::pair<const char*, quint64> cases[] = {
        {"", 0},
        {"4999999999", 4999999999ULL},
        {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", 0},
        {"-1", 0},
        {"12a", 0},
    };
    for (const auto& [text, seed] : cases)
        EXPECT_EQ(ImageGenRequest::seedOf(QLatin1String(text)), seed) << text;
}

TEST(ImageGenRequest, ReferencePictureAsDataUrl)
{
    QTemporaryDir dir;
    // The length is given explicitly because the data contains a zero byte, where a plain C string
    // would end.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\x00\x01\x02\xff", 12);
    // The file closes when the lambda returns, so its bytes are on disk before imageToBase64 opens
    // the returned path.
    auto write = [&](const QString& name) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    QString error;
    // The media type takes the extension as spelled: "ref.PNG" gives image/PNG, not image/png.
    const QString url = ImageGenRequest::imageToBase64(write(QStringLiteral("ref.PNG")), &error);
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(url.startsWith(QLatin1String("data:image/PNG;base64,")));
    // Base64 has no comma, so the first one ends the header. Twelve bytes encode without padding,
    // which is why the padded lengths are checked separately.
    EXPECT_EQ(QByteArray::fromBase64(url.mid(url.indexOf(QLatin1Char(',')) + 1).toLatin1()), bytes);

    // Padding for each remainder of the length by three.
    EXPECT_EQ(ImageGenRequest::binaryToBase64("a"), QStringLiteral("YQ=="));
    EXPECT_EQ(ImageGenRequest::binaryToBase64("ab"), QStringLiteral("YWI="));
    EXPECT_EQ(ImageGenRequest::binaryToBase64("abc"), QStringLiteral("YWJj"));
    EXPECT_EQ(ImageGenRequest::binaryToBase64(QByteArray()), QString());

    EXPECT_TRUE(ImageGenRequest::imageToBase64(write(QStringLiteral("noextension")), &error).isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("\u6587\u4ef6\u65e0\u62d3\u5c55\u540d"))) << qPrintable(error);
    // The dot belongs to the folder, so "a.b/picture" still counts as having no extension. The
    // folder must exist first, since QFile does not create it.
    QDir(dir.path()).mkdir(QStringLiteral("a.b"));
    EXPECT_TRUE(ImageGenRequest::imageToBase64(write(QStringLiteral("a.b/picture")), &error).isEmpty());
    EXPECT_TRUE(ImageGenRequest::imageToBase64(dir.filePath(QStringLiteral("missing.png")), &error).isEmpty());
    // The same error variable is reused, so the different beginning also proves that the earlier
    // message was replaced.
    EXPECT_TRUE(error.startsWith(QStringLiteral("\u65e0\u6cd5\u6253\u5f00\u6587\u4ef6"))) << qPrintable(error);
}
