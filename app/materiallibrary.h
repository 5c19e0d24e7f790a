// The material library: materials, each with thickness entries, each with one cut setting per processing kind,
// as imported from a ".clb" library file. Plain data: the main window owns the one library of the process and the
// layer settings' material browser reads it by list position.
#pragma once

#include <QList>
#include <QString>

struct MaterialRecord;

// One parameter set; every field bears the name of the ".clb" key that fills it. A key missing from the file
// leaves its field 0 (false, empty).
struct CutSetting {
    QString type; // "Line", "Cut", "Scan", "Image"; any other text is kept as it was read
    int index = 0;
    QString name;
    int minPower = 0;
    int maxPower = 0;
    int minPower2 = 0;
    int maxPower2 = 0;
    int speed = 0;
    int kerf = 0;
    int zOffset = 0;
    bool enableLaser1 = false;
    bool enableLaser2 = false;
    int startDelay = 0;
    int endDelay = 0;
    int throughPower = 0;
    int throughPower2 = 0;
    bool enableCutThroughStart = false;
    bool enableCutThroughEnd = false;
    int priority = 0;
    int frequency = 0;
    int overrideFrequency = 0;
    int PPI = 0;
    bool enablePPI = false;
    int doOutput = 0;
    bool hide = false;
    int runBlower = 0;
    int autoBlower = 0;
    int blowerSpeedOverride = 0;
    int blowerSpeedPercent = 0;
    int overcut = 0;
    int rampLength = 0;
    int rampOuter = 0;
    int numPasses = 0;
    int zPerPass = 0;
    int perforate = 0;
    float perfLen = 0.0f;
    float perfSkip = 0.0f;
    int dotMode = 0;
    int dotTime = 0;
    int dotSpacing = 0;
    int tabsEnabled = 0;
    int manualTabs = 0;
    float tabSize = 0.0f;
    int tabCount = 0;
    int tabSpacing = 0;
    int skipInnerTabs = 0;
    int tabsUseSpacing = 0;
    int tabCutPower = 0;
    QString scanOpt;
    int bidir = 0;
    int crossHatch = 0;
    int overscan = 0;
    float overscanPercent = 0.0f;
    int floodFill = 0;
    float interval = 0.0f;
    int angle = 0;
    int cellsPerInch = 0;
    float halftoneAngle = 0.0f;
};

// One thickness of a material; owns its cut settings.
struct Entry {
    Entry() = default;
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    static constexpr float kNoThickness = -1.0f;

    float thickness = 0.0f; // mm; kNoThickness marks an entry without one
    QString desc;
    QString noThickTitle; // shown instead of the thickness when not empty
    QString thumbnail;
    QList<CutSetting*> cutSettings;
};

// Owns its thickness entries, kept in ascending thickness.
struct Material {
    Material() = default;
    ~Material();
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    QString name;
    QString thumbnail;
    QList<Entry*> entries;
};

class MaterialLibrary {
public:
    MaterialLibrary() = default;
    ~MaterialLibrary();
    MaterialLibrary(const MaterialLibrary&) = delete;
    MaterialLibrary& operator=(const MaterialLibrary&) = delete;

    // Deletes every material with its entries and their settings; the library stays usable.
    void clear();

    // The cut setting at these list positions; null when any of them is outside its list.
    const CutSetting* cutSetting(int materialIndex, int entryIndex, int settingIndex) const;

    // Reads a ".clb" library file into this library, replacing what it held. A file that cannot be read or
    // parsed leaves the library as it was and gives the reason, naming the file and the line.
    bool readClb(const QString& path, QString* error);

    // Fills the library from stored material records, replacing what it held: one material per name in the order
    // met, one entry per thickness, one cut setting per record in record order. Hidden records are left out; a
    // record's speed in mm/min becomes the library's mm/s.
    void setRecords(const QList<MaterialRecord>& records);

    QList<Material*> materials;
};
