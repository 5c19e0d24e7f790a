// Shared pieces of the file-format tests: a scratch folder with its own image cache, JSON access and drawings.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cJSON.h>

#include "lc_filefilters.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_filterkeprw.h"
#include "rs_graphic.h"

namespace kepfixture {

struct JsonDeleter {
    void operator()(cJSON* item) const { cJSON_Delete(item); }
};
using Json = std::unique_ptr<cJSON, JsonDeleter>;

inline std::string readText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::string();
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
}

inline Json parseFile(const std::string& path)
{
    const std::string text = readText(path);
    return Json(cJSON_ParseWithLength(text.data(), text.size()));
}

// The one panel of a parsed project.
inline cJSON* panelOf(cJSON* root)
{
    cJSON* canvas = cJSON_GetObjectItemCaseSensitive(root, "canvas");
    return canvas != nullptr ? cJSON_GetArrayItem(canvas, 0) : nullptr;
}

inline std::vector<std::string> keysOf(const cJSON* object)
{
    std::vector<std::string> keys;
    for (const cJSON* c = object != nullptr ? object->child : nullptr; c != nullptr; c = c->next) {
        keys.emplace_back(c->string != nullptr ? c->string : "");
    }
    return keys;
}

inline std::string str(const cJSON* object, const char* key)
{
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? std::string(item->valuestring) : std::string("<none>");
}

inline double num(const cJSON* object, const char* key)
{
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsNumber(item) ? item->valuedouble : -99999.0;
}

// Every test gets its own folder and image cache; the registry holds the program's filters.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        LC_FileFilters::registerAll();
        const std::string cache = cacheDir();
        RS_FilterKEPRW::setCacheDirProvider([cache] { return cache; });
    }
    void TearDown() override { RS_FilterKEPRW::setCacheDirProvider(nullptr); }

    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    std::string cacheDir() const { return path("cache"); }
    int cacheFileCount() const
    {
        return static_cast<int>(QDir(QString::fromStdString(cacheDir())).entryList(QDir::Files).size());
    }

    // A picture file of w by h pixels in one colour.
    std::string makePicture(const std::string& name, int w, int h, QColor colour)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        const std::string file = path(name);
        EXPECT_TRUE(picture.save(QString::fromStdString(file)));
        return file;
    }

    // Export through the registry, then open the file into a new drawing through the document.
    LC_FileResult save(RS_Graphic& g, const std::string& name)
    {
        return RS_FileIO::instance()->fileExport(g, path(name), RS2::FormatKEP);
    }

    QTemporaryDir dir;
};

// A new drawing with the given engrave configs after config 0 (id, mode).
inline void addConfig(RS_Graphic& g, int id, RS2::EngraveMode mode, const std::string& name = "C00")
{
    auto config = std::make_unique<RS_EngraveConfig>(id);
    config->mode = mode;
    config->name = name;
    g.getEngraveLayerList()->add(config.release());
}

} // namespace kepfixture
