// Reading rules shared by the program's JSON files: keys found in any letter case, flags true when true or a
// non-zero number, texts empty when not a string.
#pragma once

#include <QString>

struct cJSON;

namespace SettingsJson {
// The member of that name in any letter case, or null.
const cJSON* item(const cJSON* object, const char* key);
bool toBool(const cJSON* value);
// The number's integer part (saturated to int); 0 for anything else.
int toInt(const cJSON* value);
double toDouble(const cJSON* value);
QString toText(const cJSON* value);
void addText(cJSON* object, const char* key, const QString& text);
} // namespace SettingsJson
