// The material library tree and its ".clb" reader.
#include "materiallibrary.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstring>
#include <tinyxml2.h>

#include "datafilereason.h"
#include "materialrecord.h"
#include "rs_units.h"

namespace {
// Why the file is no XML, in words and at the line where it went wrong: the stream reader's account when it also
// stumbles, the parser's own otherwise.
QString parseFailure(const QString& path, const QByteArray& text, const tinyxml2::XMLDocument& document)
{
    // A second parse made purely for the message. The reader's atEnd also turns true on an error,
    // so the loop ends on broken text too.
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return DataFileReason::atLine(path, reader.lineNumber(), reader.errorString());
    // Reached when the stream reader accepts text that tinyxml2 refused; then only tinyxml2 knows
    // the line and the reason.
    return DataFileReason::atLine(path, document.ErrorLineNum(), QString::fromUtf8(document.ErrorStr()));
}

// A ".clb" value: the base-10 integer of the text, 0 when it is not one or does not fit in 32 bits.
int clbInteger(const char* text)
{
    bool ok = false;
    // The fixed base keeps prefixes from being interpreted: "12" gives 12, while "0x10" and "12.5"
    // give 0.
    const int value = QString::fromUtf8(text).toInt(&ok, 10);
    return ok ? value : 0;
}

// The real-number twin of clbInteger. A null text becomes an empty string and so reads as 0, which
// findOrInsertEntry relies on when an element has no Thickness attribute.
float clbReal(const char* text)
{
    bool ok = false;
    const float value = QString::fromUtf8(text).toFloat(&ok);
    return ok ? value : 0.0f;
}

// Pairs an element name with a pointer to the member it fills, so a new value needs one table row
// and no new branch. The member pointer's type ties each table to fields of one type, and a row in
// the wrong table does not compile.
struct IntKey {
    const char* name;
    int CutSetting::*field;
};
struct FlagKey {
    const char* name;
    bool CutSetting::*field;
};
struct RealKey {
    const char* name;
    float CutSetting::*field;
};
struct TextKey {
    const char* name;
    QString CutSetting::*field;
};

// Names are compared exactly, including case, so "PPI" matches and "ppi" would be skipped.
const IntKey kIntKeys[] = {
    {"index", &CutSetting::index},
    {"minPower", &CutSetting::minPower},
    {"maxPower", &CutSetting::maxPower},
    {"minPower2", &CutSetting::minPower2},
    {"maxPower2", &CutSetting::maxPower2},
    {"speed", &CutSetting::speed},
    {"kerf", &CutSetting::kerf},
    {"zOffset", &CutSetting::zOffset},
    {"startDelay", &CutSetting::startDelay},
    {"endDelay", &CutSetting::endDelay},
    {"throughPower", &CutSetting::throughPower},
    {"throughPower2", &CutSetting::throughPower2},
    {"priority", &CutSetting::priority},
    {"frequency", &CutSetting::frequency},
    {"overrideFrequency", &CutSetting::overrideFrequency},
    {"PPI", &CutSetting::PPI},
    {"doOutput", &CutSetting::doOutput},
    {"runBlower", &CutSetting::runBlower},
    {"autoBlower", &CutSetting::autoBlower},
    {"blowerSpeedOverride", &CutSetting::blowerSpeedOverride},
    {"blowerSpeedPercent", &CutSetting::blowerSpeedPercent},
    {"overcut", &CutSetting::overcut},
    {"rampLength", &CutSetting::rampLength},
    {"rampOuter", &CutSetting::rampOuter},
    {"numPasses", &CutSetting::numPasses},
    {"zPerPass", &CutSetting::zPerPass},
    {"perforate", &CutSetting::perforate},
    {"dotMode", &CutSetting::dotMode},
    {"dotTime", &CutSetting::dotTime},
    {"dotSpacing", &CutSetting::dotSpacing},
    {"tabsEnabled", &CutSetting::tabsEnabled},
    {"manualTabs", &CutSetting::manualTabs},
    {"tabCount", &CutSetting::tabCount},
    {"tabSpacing", &CutSetting::tabSpacing},
    {"skipInnerTabs", &CutSetting::skipInnerTabs},
    {"tabsUseSpacing", &CutSetting::tabsUseSpacing},
    {"tabCutPower", &CutSetting::tabCutPower},
    {"bidir", &CutSetting::bidir},
    {"crossHatch", &CutSetting::crossHatch},
    {"overscan", &CutSetting::overscan},
    {"floodFill", &CutSetting::floodFill},
    {"angle", &CutSetting::angle},
    {"cellsPerInch", &CutSetting::cellsPerInch},
};
// These are written as numbers in the file and kept as bool.
const FlagKey kFlagKeys[] = {
    {"enableLaser1", &CutSetting::enableLaser1},
    {"enableLaser2", &CutSetting::enableLaser2},
    {"enableCutThroughStart", &CutSetting::enableCutThroughStart},
    {"enableCutThroughEnd", &CutSetting::enableCutThroughEnd},
    {"enablePPI", &CutSetting::enablePPI},
    {"hide", &CutSetting::hide},
};
const RealKey kRealKeys[] = {
    {"perfLen", &CutSetting::perfLen},   {"perfSkip", &CutSetting::perfSkip},
    {"tabSize", &CutSetting::tabSize},   {"overscanPercent", &CutSetting::overscanPercent},
    {"interval", &CutSetting::interval}, {"halftoneAngle", &CutSetting::halftoneAngle},
};
const TextKey kTextKeys[] = {{"name", &CutSetting::name}, {"scanOpt", &CutSetting::scanOpt}};

// Puts one value element into the field of its name; other names are skipped.
void readValue(CutSetting& setting, const char* key, const char* value)
{
    // The tables are searched in turn and the first match ends the search, so a name belongs in
    // one table only; a repeat in a later table would never be reached.
    for (const IntKey& k : kIntKeys)
        if (std::strcmp(k.name, key) == 0) {
            // The member access k.field binds tighter than the .* operator, so this writes the
            // member of setting that the row points to.
            setting.*k.field = clbInteger(value);
            return;
        }
    for (const FlagKey& k : kFlagKeys)
        if (std::strcmp(k.name, key) == 0) {
            // Any integer but 0 sets the flag. A word such as "true" is no integer, reads as 0 and
            // clears it.
            setting.*k.field = clbInteger(value) != 0;
            return;
        }
    for (const RealKey& k : kRealKeys)
        if (std::strcmp(k.name, key) == 0) {
            setting.*k.field = clbReal(value);
            return;
        }
    for (const TextKey& k : kTextKeys)
        if (std::strcmp(k.name, key) == 0) {
            setting.*k.field = QString::fromUtf8(value);
            return;
        }
}

QString attribute(const tinyxml2::XMLElement* element, const char* name)
{
    // A missing attribute gives a null QString, for which isEmpty() is true, so callers treat
    // missing and empty alike.
    const char* value = element->Attribute(name);
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

bool hasType(const QList<CutSetting*>& settings, const QString& type)
{
    for (const CutSetting* setting : settings)
        if (setting->type == type)
            return true;
    return false;
}

// An entry keeps one setting per kind, in the order Line, Cut, Scan, Image. A second "Cut" is taken as the line
// setting; a second "Scan" or "Image" replaces the one held. Kinds outside the four go last.
void addCutSetting(Entry& entry, CutSetting* setting)
{
    // The entry takes over the setting here: it goes into the list whose contents ~Entry deletes,
    // and the caller must not delete it.
    QList<CutSetting*>& list = entry.cutSettings;
    if (setting->type == QLatin1String("Scan") || setting->type == QLatin1String("Image")) {
        for (int i = 0; i < list.size(); ++i)
            if (list[i]->type == setting->type) {
                // The old setting leaves the list before the flags below are read, so they
                // describe the list as it will be at the insertion. The loop stops at once because
                // takeAt has shifted the later indexes.
                delete list.takeAt(i);
                break;
            }
    }
    const bool hasLine = hasType(list, QStringLiteral("Line"));
    const bool hasCut = hasType(list, QStringLiteral("Cut"));
    const bool hasScan = hasType(list, QStringLiteral("Scan"));
    // The type is changed before the position is chosen. With Cut and Scan held, another "Cut"
    // becomes "Line", goes to index 0, and the list reads Line, Cut, Scan.
    if (hasCut && setting->type == QLatin1String("Cut"))
        setting->type = QStringLiteral("Line");
    // Each position is the number of kinds present that come earlier in the order. An Image
    // joining Line and Scan gets 1 + 0 + 1 = 2. The default, the end of the list, remains for
    // unknown kinds.
    int at = list.size();
    if (setting->type == QLatin1String("Line"))
        at = 0;
    else if (setting->type == QLatin1String("Cut"))
        at = hasLine ? 1 : 0;
    else if (setting->type == QLatin1String("Scan"))
        at = int(hasLine) + int(hasCut);
    else if (setting->type == QLatin1String("Image"))
        at = int(hasLine) + int(hasCut) + int(hasScan);
    list.insert(std::min<int>(at, list.size()), setting);
}

Entry* findOrInsertEntry(Material& material, const tinyxml2::XMLElement* element)
{
    const float thickness = clbReal(element->Attribute("Thickness"));
    const QString title = attribute(element, "NoThickTitle");
    for (Entry* entry : material.entries) {
        // A title, when given, decides alone and the thickness is ignored; otherwise the thickness
        // does. Exact float comparison works because equal texts convert to equal values.
        if (!title.isEmpty() ? entry->noThickTitle == title : entry->thickness == thickness)
            return entry;
    }
    auto* entry = new Entry;
    // Description and thumbnail come from the element that creates the entry; later elements that
    // match it add only their settings.
    entry->thickness = thickness;
    entry->desc = attribute(element, "Desc");
    entry->noThickTitle = title;
    entry->thumbnail = attribute(element, "Thumbnail");
    int at = 0;
    // Keeps the entries in rising thickness, with equals in order of arrival: a titled 3 joining
    // 1, 3, 5 goes to index 2, after the 3 already there.
    while (at < material.entries.size() && material.entries[at]->thickness <= thickness)
        ++at;
    material.entries.insert(at, entry);
    return entry;
}

// The kind of cut setting a record's action stands for; an engraving of a stored record fills its area.
QString recordSettingType(const QString& action)
{
    // Every other action passes through unchanged as the type.
    if (action == QLatin1String("Engrave"))
        return QStringLiteral("Scan");
    return action;
}

// The entry of a record's thickness: a number of millimetres ("3mm", "0.2 mm", "3") is sorted by it, "-" or
// nothing is an entry without one, and any other text is shown as it is written.
Entry* recordEntry(Material& material, const QString& text)
{
    // Static, so the pattern is built once. It takes neither a sign nor a decimal comma, and the
    // unit must be lower case: "3,5mm" and "3 MM" become titles.
    static const QRegularExpression millimetres(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*(?:mm)?\\s*$"));
    // Stays in place for titled entries as well as for "-" and empty text, so those all share one
    // thickness and only the title tells them apart.
    float thickness = Entry::kNoThickness;
    QString title;
    const QRegularExpressionMatch match = millimetres.match(text);
    if (match.hasMatch())
        thickness = match.captured(1).toFloat();
    else if (!text.trimmed().isEmpty() && text.trimmed() != QLatin1String("-"))
        title = text.trimmed();
    for (Entry* entry : material.entries) {
        // The test for an empty title matters because titled entries carry kNoThickness too;
        // without it a record with "-" could land in a titled entry.
        if (!title.isEmpty() ? entry->noThickTitle == title
                             : entry->noThickTitle.isEmpty() && entry->thickness == thickness)
            return entry;
    }
    auto* entry = new Entry;
    entry->thickness = thickness;
    entry->noThickTitle = title;
    int at = 0;
    while (at < material.entries.size() && material.entries[at]->thickness <= thickness)
        ++at;
    material.entries.insert(at, entry);
    return entry;
}
} // namespace

// Ownership runs down the tree through raw pointers: library, materials, entries, settings. Each
// object may therefore sit in one list only, or it would be deleted twice.
Entry::~Entry() { qDeleteAll(cutSettings); }

Material::~Material() { qDeleteAll(entries); }

MaterialLibrary::~MaterialLibrary() { clear(); }

void MaterialLibrary::clear()
{
    // qDeleteAll frees the objects but leaves their pointers in the list, so the list has to be
    // emptied right after.
    qDeleteAll(materials);
    materials.clear();
}

// Any index out of range gives null, tested from the outermost inwards so that no level is read
// before it is known to exist. The result still belongs to the library and dies with the next
// clear(), which setRecords and a successful readClb both call.
const CutSetting* MaterialLibrary::cutSetting(int materialIndex, int entryIndex, int settingIndex) const
{
    if (materialIndex < 0 || materialIndex >= materials.size())
        return nullptr;
    const Material* material = materials[materialIndex];
    if (entryIndex < 0 || entryIndex >= material->entries.size())
        return nullptr;
    const Entry* entry = material->entries[entryIndex];
    if (settingIndex < 0 || settingIndex >= entry->cutSettings.size())
        return nullptr;
    return entry->cutSettings[settingIndex];
}

// Returns false with the present materials untouched on each failure, and fills error only when
// the caller passed one.
bool MaterialLibrary::readClb(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = DataFileReason::notOpened(file);
        return false;
    }
    // The bytes are kept in a variable because parseFailure parses them once more to explain an
    // error.
    const QByteArray text = file.readAll();
    tinyxml2::XMLDocument document;
    if (document.Parse(text.constData(), static_cast<size_t>(text.size())) != tinyxml2::XML_SUCCESS) {
        if (error)
            *error = parseFailure(path, text, document);
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    // Text can parse without holding an element, for example a lone XML declaration.
    if (root == nullptr) {
        if (error)
            *error = DataFileReason::holdsNothing(
                path, QCoreApplication::translate("MaterialLibrary", "%1 holds no material library."));
        return false;
    }
    // The tree is built in a separate library and handed over at the end. Levels are told apart by
    // depth alone: children of the root are materials, theirs are entries, then settings, then
    // values. Only the names of the value elements are looked at.
    MaterialLibrary read;
    for (const auto* m = root->FirstChildElement(); m != nullptr; m = m->NextSiblingElement()) {
        auto* material = new Material;
        read.materials.append(material);
        material->name = attribute(m, "name");
        material->thumbnail = attribute(m, "Thumbnail");
        for (const auto* e = m->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
            // Sibling elements with the same title or thickness end up in one entry, so their
            // settings are merged under the rules of addCutSetting.
            Entry* entry = findOrInsertEntry(*material, e);
            for (const auto* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
                auto* setting = new CutSetting;
                setting->type = attribute(c, "type");
                for (const auto* v = c->FirstChildElement(); v != nullptr; v = v->NextSiblingElement()) {
                    const char* value = v->Attribute("Value");
                    // A value element without the attribute still writes its field: numbers become
                    // 0, flags false and texts empty.
                    readValue(*setting, v->Name(), value != nullptr ? value : "");
                }
                // Comes after the type is set, since the type decides the place in the entry.
                addCutSetting(*entry, setting);
            }
        }
    }
    // The old materials are freed first, then the pointers are copied over. Emptying read's list
    // afterwards is essential: its destructor would otherwise delete the objects this library now
    // holds.
    clear();
    materials = read.materials;
    read.materials.clear();
    return true;
}

void MaterialLibrary::setRecords(const QList<MaterialRecord>& records)
{
    // The records replace whatever was held, including a library read from a file.
    clear();
    for (const MaterialRecord& record : records) {
        // Skipped before the material is looked up, so a material whose records are all hidden
        // does not appear.
        if (!record.visible)
            continue;
        Material* material = nullptr;
        // A material is added only when its name is not found, so names stay unique and materials
        // stand in the order of their first visible record.
        for (Material* m : materials)
            if (m->name == record.material)
                material = m;
        if (material == nullptr) {
            material = new Material;
            material->name = record.material;
            materials.append(material);
        }
        auto* setting = new CutSetting;
        setting->type = recordSettingType(record.action);
        // The setting carries the record's id as its name, which leads from a setting back to its
        // record.
        setting->name = record.id;
        setting->maxPower = record.power;
        // Speeds are stored as whole numbers, so the converted value is rounded to the nearest:
        // 16.67 is kept as 17.
        setting->speed = qRound(RS_Units::perMinuteToPerSecond(record.speed));
        setting->numPasses = record.cycles;
        // Appended directly and not through addCutSetting, so records of the same kind and
        // thickness are all kept, in record order, and none replaces or renames another.
        recordEntry(*material, record.thickness)->cutSettings.append(setting);
    }
}
