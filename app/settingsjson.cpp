// Reading rules shared by the program's JSON files: keys found in any letter case, flags true when true or a
// non-zero number, texts empty when not a string.
#include "settingsjson.h"

#include "rs_math.h"

#include <cjson/cJSON.h>
#include <cmath>

namespace SettingsJson {

const cJSON* item(const cJSON* object, const char* key)
{
    // cJSON's plain lookup already ignores letter case.
    return object ? cJSON_GetObjectItem(object, key) : nullptr;
}

bool toBool(const cJSON* value)
{
    if (cJSON_IsBool(value))
        return cJSON_IsTrue(value);
    return cJSON_IsNumber(value) && cJSON_GetNumberValue(value) != 0.0;
}

int toInt(const cJSON* value)
{
    if (!cJSON_IsNumber(value))
        return 0;
    return RS_Math::heldInt(cJSON_GetNumberValue(value));
}

double toDouble(const cJSON* value) { return cJSON_IsNumber(value) ? cJSON_GetNumberValue(value) : 0.0; }

QString toText(const cJSON* value)
{
    const char* text = cJSON_GetStringValue(value);
    return text ? QString::fromUtf8(text) : QString();
}

void addText(cJSON* object, const char* key, const QString& text)
{
    cJSON_AddStringToObject(object, key, text.toUtf8().constData());
}

} // namespace SettingsJson
