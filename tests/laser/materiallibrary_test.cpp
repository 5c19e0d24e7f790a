// The material library files: the ".clb" library read into the tree, the ".psh" standard records, and the camera
// calibration of a ".lbdev" profile.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixture_file.h"
#include "materiallibrary.h"
#include "laserdevicejson.h"
#include "laserdevicesettings.h"
#include "materialrecord.h"

namespace {
// Flattens an entry to its setting types in list order, so one comparison checks the number, the
// kinds and the order of the settings together.
QStringList settingTypes(const Entry* entry)
{
    QStringList list;
    for (const CutSetting* s : entry->cutSettings)
        list << s->type;
    return list;
}

// The entries of "Basswood" stand as 6, 3, 3, 10, so reading has to sort them and also merge the
// two of 3 mm. Other tests load this text only to have a library of two materials already held,
// and count those, so adding a material here changes their expectations too.
const QByteArray kLibrary = R"(<?xml version="1.0"?>
<MaterialLibrary>
  <Material name="Basswood" Thumbnail="BasswoodBoard">
    <Entry Thickness="6" Desc="six">
      <CutSetting type="Cut"><speed Value="12"/><maxPower Value="70"/></CutSetting>
    </Entry>
    <Entry Thickness="3" Desc="first three" Thumbnail="T3">
      <CutSetting type="Cut"><speed Value="8"/><kerf Value="0.15"/><perfLen Value="0.15"/></CutSetting>
      <CutSetting type="Cut"><speed Value="100"/><zOffset Value="2"/><enableLaser1 Value="3"/></CutSetting>
    </Entry>
    <Entry Thickness="3" Desc="second three">
      <CutSetting type="Scan"><speed Value="200"/><maxPower Value="x"/><interval Value="0.1"/></CutSetting>
      <CutSetting type="Image"><speed Value="300"/><scanOpt Value="mergeAll"/><unknownKey Value="9"/></CutSetting>
    </Entry>
    <Entry Thickness="10"/>
  </Material>
  <Material name="Card">
    <Entry Thickness="-1" NoThickTitle="Sheet"><CutSetting type="Dots"/></Entry>
    <Entry Thickness="2" NoThickTitle="Sheet"><CutSetting type="Line"/></Entry>
  </Material>
</MaterialLibrary>
)";
} // namespace

TEST(MaterialLibraryTest, ClbEntriesSortAndMergeAndSettingsTakeTheirPlaces)
{
    QTemporaryDir dir;
    MaterialLibrary library;
    QString error;
    // An ASSERT, because the lines below index straight into the lists and would run out of range
    // after a failed read.
    ASSERT_TRUE(library.readClb(writeFixture(dir, QStringLiteral("lib.clb"), kLibrary), &error)) << error.toStdString();
    ASSERT_EQ(library.materials.size(), 2);
    const Material* wood = library.materials[0];
    EXPECT_EQ(wood->name, QStringLiteral("Basswood"));
    EXPECT_EQ(wood->thumbnail, QStringLiteral("BasswoodBoard"));
    // Four entries in the file give three here, as the two of thickness 3 share one place.
    ASSERT_EQ(wood->entries.size(), 3);
    EXPECT_EQ(wood->entries[0]->thickness, 3.0f);
    EXPECT_EQ(wood->entries[1]->thickness, 6.0f);
    EXPECT_EQ(wood->entries[2]->thickness, 10.0f);
    // The second 3 mm entry merged into the first, which keeps its own values.
    const Entry* three = wood->entries[0];
    EXPECT_EQ(three->desc, QStringLiteral("first three"));
    EXPECT_EQ(three->thumbnail, QStringLiteral("T3"));
    // The first 3 mm entry brings two "Cut" settings and the second brings "Scan" and "Image".
    // With two cuts, one of them is retyped "Line", so the result is four different kinds in a
    // fixed order.
    EXPECT_EQ(settingTypes(three), (QStringList{"Line", "Cut", "Scan", "Image"}));
    // The second "Cut" is the line setting and goes first.
    EXPECT_EQ(three->cutSettings[0]->speed, 100);
    EXPECT_EQ(three->cutSettings[0]->zOffset, 2);
    // The file holds 3 here, so the flag is not limited to the number 1.
    EXPECT_TRUE(three->cutSettings[0]->enableLaser1);
    EXPECT_EQ(three->cutSettings[1]->speed, 8);
    EXPECT_EQ(three->cutSettings[1]->kerf, 0);              // an integer field: 0.15 is not a whole number
    EXPECT_FLOAT_EQ(three->cutSettings[1]->perfLen, 0.15f); // a real field
    EXPECT_FALSE(three->cutSettings[1]->enableLaser1);      // missing key
    EXPECT_EQ(three->cutSettings[2]->maxPower, 0);          // not a number
    EXPECT_FLOAT_EQ(three->cutSettings[2]->interval, 0.1f);
    EXPECT_EQ(three->cutSettings[3]->scanOpt, QStringLiteral("mergeAll"));
    // An entry without child elements still becomes an entry, with no settings.
    EXPECT_TRUE(wood->entries[2]->cutSettings.isEmpty());

    // Entries with a title merge by title; a kind outside the four is kept, after the known ones.
    const Material* card = library.materials[1];
    // The two entries differ in thickness, -1 and 2, but share the title "Sheet", so one is left
    // and it carries no thickness.
    ASSERT_EQ(card->entries.size(), 1);
    EXPECT_EQ(card->entries[0]->thickness, Entry::kNoThickness);
    // "Dots" comes first in the file, yet "Line" is placed before it.
    EXPECT_EQ(settingTypes(card->entries[0]), (QStringList{"Line", "Dots"}));

    // The last valid position: the 3 mm entry has settings 0 to 3.
    EXPECT_NE(library.cutSetting(0, 0, 3), nullptr);
    // Each triple has one index out of range and the other two at 0. The first three go below
    // zero, the others go one past the end: 2 materials, 3 entries in the first, 4 settings in its
    // first entry.
    for (const auto& [m, e, s] : {std::tuple{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}})
        EXPECT_EQ(library.cutSetting(m, e, s), nullptr) << m << " " << e << " " << s;
}

// Unlike a second "Cut", which turns into a line setting, a second "Scan" or "Image" takes the
// place of the earlier one. The tags here are shorter than in the other library text, so the
// levels have to be told apart by nesting and not by tag name.
TEST(MaterialLibraryTest, ASecondScanOrImageReplacesTheOneHeldAndLeavesTheOthers)
{
    QTemporaryDir dir;
    const QByteArray text = R"(<L><M><E Thickness="3">
        <C type="Cut"><speed Value="1"/></C><C type="Scan"><speed Value="2"/></C><C type="Image"><speed Value="3"/></C>
        <C type="Image"><speed Value="4"/></C><C type="Scan"><speed Value="5"/></C></E></M></L>)";
    MaterialLibrary library;
    ASSERT_TRUE(library.readClb(writeFixture(dir, QStringLiteral("dup.clb"), text), nullptr));
    const Entry* entry = library.materials[0]->entries[0];
    // Five settings go in and three remain. The single "Cut" keeps its type, because only a second
    // one makes a line setting.
    EXPECT_EQ(settingTypes(entry), (QStringList{"Cut", "Scan", "Image"}));
    EXPECT_EQ(entry->cutSettings[0]->speed, 1);
    // Speed 5 replaced 2 for "Scan" and 4 replaced 3 for "Image". The file repeats "Image" before
    // "Scan", but the places do not change.
    EXPECT_EQ(entry->cutSettings[1]->speed, 5);
    EXPECT_EQ(entry->cutSettings[2]->speed, 4);
}

TEST(MaterialLibraryTest, ABadClbNamesFileAndLineAndLeavesTheLibrary)
{
    QTemporaryDir dir;
    MaterialLibrary library;
    // A good library is loaded first, so that a failed read which cleared or half filled the list
    // would show in the count of materials.
    ASSERT_TRUE(library.readClb(writeFixture(dir, QStringLiteral("good.clb"), kLibrary), nullptr));
    const struct {
        const char* name;
        QByteArray text;
        const char* reason;
    } cases[] = {
        {"broken.clb", "<L>\n<M name=\"a\">\n<E Thickness=\"3\">\n</M>\n</L>\n", "broken.clb, line 4"},
        {"empty.clb", "", "empty.clb"},
        {"comment.clb", "<!-- nothing -->\n", "comment.clb holds no material library"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(library.readClb(writeFixture(dir, QString::fromLatin1(c.name), c.text), &error)) << c.name;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
        EXPECT_EQ(library.materials.size(), 2) << c.name;
    }
    QString error;
    // Here the file cannot be opened at all, and the message still has to name it.
    EXPECT_FALSE(library.readClb(dir.filePath(QStringLiteral("missing.clb")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.clb")));
    EXPECT_EQ(library.materials.size(), 2);

    library.clear();
    // The second call meets a list that is already empty and must cope with it.
    library.clear();
    EXPECT_TRUE(library.materials.isEmpty());
}

// The stored material records offered as a library: a material per name in the order met, an entry per
// thickness in ascending order (one written in words keeps its words), a setting per record with its speed per
// second and its engraving a fill; hidden records stay out, and what the library held before goes.
TEST(MaterialLibraryTest, StoredRecordsBecomeMaterialsEntriesAndSettings)
{
    // Each record gets 2 cycles, which the loop below looks for as the number of passes.
    // Visibility is left at its default.
    auto record = [](const char* id, const char* material, const char* thickness, const char* action, int power,
                     int speed) {
        MaterialRecord r;
        r.id = QString::fromLatin1(id);
        r.material = QString::fromLatin1(material);
        r.thickness = QString::fromLatin1(thickness);
        r.action = QString::fromLatin1(action);
        r.power = power;
        r.speed = speed;
        r.cycles = 2;
        return r;
    };
    // It has a material name of its own, so if it were let through, a fourth name would appear in
    // the list.
    MaterialRecord hidden = record("hidden", "Hidden", "1mm", "Cut", 1, 60);
    hidden.visible = false;
    // The "Wood" records are scattered among the others, which shows that a material's place comes
    // from its first record. "3mm" and "3 mm" are the same thickness in spite of the space.
    const QList<MaterialRecord> records = {
        record("w3c", "Wood", "3mm", "Cut", 100, 300),
        record("slate", "Slate", "-", "Engrave", 40, 1500),
        record("w3e", "Wood", "3 mm", "Engrave", 30, 3000),
        record("w02", "Wood", "0.2mm", "Cut", 40, 2000),
        hidden,
        record("plank", "Wood", "one plank", "Line", 10, 100),
        record("glass", "Glass", "", "Mark", 5, 59),
    };
    QTemporaryDir dir;
    MaterialLibrary library;
    // Something has to be held beforehand, or the replacing could not be seen: "Basswood" and
    // "Card" must be gone from the names afterwards.
    ASSERT_TRUE(library.readClb(writeFixture(dir, QStringLiteral("lib.clb"), kLibrary), nullptr));
    library.setRecords(records);

    QStringList names;
    for (const Material* m : library.materials)
        names << m->name;
    EXPECT_EQ(names, (QStringList{"Wood", "Slate", "Glass"}));
    // Record speeds are per minute and are divided by 60 and rounded to the nearest whole number:
    // 2000 gives 33.3 and so 33, 100 gives 1.67 and so 2, 59 gives 0.98 and so 1. Entries without
    // a numeric thickness come before the measured ones. "one plank" is kept as a title, while "-"
    // and an empty thickness leave the title empty.
    const struct {
        int material, entry, setting;
        float thickness;
        const char* title;
        const char* id;
        const char* type;
        int speed, power;
    } expected[] = {
        {0, 0, 0, Entry::kNoThickness, "one plank", "plank", "Line", 2, 10},
        {0, 1, 0, 0.2f, "", "w02", "Cut", 33, 40},
        {0, 2, 0, 3.0f, "", "w3c", "Cut", 5, 100},
        {0, 2, 1, 3.0f, "", "w3e", "Scan", 50, 30},
        {1, 0, 0, Entry::kNoThickness, "", "slate", "Scan", 25, 40},
        {2, 0, 0, Entry::kNoThickness, "", "glass", "Mark", 1, 5},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        // A position past the end of the entries yields a null pointer here, which the ASSERT
        // below turns into a failure with the record's id.
        const Entry* entry = library.materials.value(e.material)->entries.value(e.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->thickness, e.thickness);
        EXPECT_EQ(entry->noThickTitle, QString::fromLatin1(e.title));
        const CutSetting* setting = library.cutSetting(e.material, e.entry, e.setting);
        ASSERT_NE(setting, nullptr);
        // The setting's name carries the id of the record, which ties each row of the table to its
        // source.
        EXPECT_EQ(setting->name, QString::fromLatin1(e.id));
        EXPECT_EQ(setting->type, QString::fromLatin1(e.type));
        EXPECT_EQ(setting->speed, e.speed);
        EXPECT_EQ(setting->maxPower, e.power);
        EXPECT_EQ(setting->numPasses, 2);
    }
    // Four visible "Wood" records make three entries, since the two of 3 mm share one.
    EXPECT_EQ(library.materials[0]->entries.size(), 3);
    EXPECT_EQ(library.materials[0]->entries[2]->cutSettings.size(), 2);
    EXPECT_EQ(library.materials[1]->entries.size(), 1);
    EXPECT_EQ(library.materials[2]->entries.size(), 1);

    // An empty list of records empties the library too.
    library.setRecords({});
    EXPECT_TRUE(library.materials.isEmpty());
}

TEST(MaterialRecordTest, PshFieldsDefaultsAndCaptions)
{
    QTemporaryDir dir;
    // Compact records: the first field follows the start tag directly.
    const QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root><Materials><id>a</id><Material>Basswood</Material><Thickness>3mm</Thickness><Power>12.5</Power>
<Visible>TRUE</Visible><Other>x</Other><Speed>400</Speed><Speed>500</Speed></Materials>
<Group><Materials><id>b</id><Material>Slate</Material><Thickness>-</Thickness><Remarks>dusty</Remarks></Materials>
</Group><Materials><Material>Cork</Material><Power></Power><Visible>true</Visible></Materials></Root>
)";
    QList<MaterialRecord> records;
    QString error;
    ASSERT_TRUE(MaterialRecord::readFile(writeFixture(dir, QStringLiteral("s.psh"), text), &records, &error))
        << error.toStdString();
    // The second record sits inside a group element and is found all the same.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].id, QStringLiteral("a"));
    EXPECT_EQ(records[0].caption(), QStringLiteral("Basswood 3mm"));
    // "12.5" is not a whole number, so it gives 0 and is not cut to 12.
    EXPECT_EQ(records[0].power, 0);
    // Only the lower-case "true" counts, as in the third record; "TRUE" hides this one.
    EXPECT_FALSE(records[0].visible);
    // The field appears twice and the later value wins.
    EXPECT_EQ(records[0].speed, 500);
    EXPECT_EQ(records[0].cycles, 1);
    // A thickness of "-" is left out of the caption.
    EXPECT_EQ(records[1].caption(), QStringLiteral("Slate"));
    EXPECT_TRUE(records[1].visible);
    // The field is missing, so the default stays. An element that is present but empty, as in the
    // third record, gives 0 instead.
    EXPECT_EQ(records[1].power, 100);
    EXPECT_EQ(records[1].speed, 2000);
    EXPECT_EQ(records[1].remarks, QStringLiteral("dusty"));
    EXPECT_EQ(records[2].caption(), QStringLiteral("Cork"));
    EXPECT_EQ(records[2].power, 0);
    EXPECT_TRUE(records[2].visible);
}

TEST(MaterialRecordTest, ABadPshNamesFileAndLineAndGivesNoRecords)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray text;
        const char* line;
    } cases[] = {
        {"cut.psh", "<Root>\n<Materials><id>a</id></Materials>\n<Materials><id>b</id>\n", "line 4"},
        {"nested.psh", "<Root>\n<Materials>\n<id><b>x</b></id>\n</Materials></Root>\n", "line 3"},
        {"empty.psh", "", "line 1"},
    };
    for (const auto& c : cases) {
        // The list starts with one record, so an unchanged size shows that a failed read neither
        // clears it nor adds to it, even when a complete record came before the error, as in the
        // first case.
        QList<MaterialRecord> records{MaterialRecord{}};
        QString error;
        EXPECT_FALSE(MaterialRecord::readFile(writeFixture(dir, QString::fromLatin1(c.name), c.text), &records, &error))
            << c.name;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.name)) && error.contains(QString::fromLatin1(c.line)))
            << error.toStdString();
        EXPECT_EQ(records.size(), 1) << c.name;
    }
}

TEST(LbdevCameraTest, CameraKeysOfTheFirstDeviceAndClearReasons)
{
    QTemporaryDir dir;
    // Default settings to compare with, for the values that the profile must not change.
    const LaserDeviceSettings before;
    LaserDeviceSettings settings;
    QString error;
    const QString profile = writeFixture(dir, QStringLiteral("cam.lbdev"), R"({"DeviceList":[{"Settings":{
        "CAMERAISFISHEYE": 0, "cameraMatrix": [1,2,3,4,5,6,7,8], "distortionMatrix": [0.1,0.2,0.3,0.4],
        "inversePerspective": [1,0,0,0,1,0,5,6,1], "mapScale": 2.5, "rotaryMode": true}}, {"Settings": {}}]})");
    ASSERT_TRUE(LaserDeviceJson::readLbdevCamera(profile, settings, &error)) << error.toStdString();
    EXPECT_FALSE(settings.getCameraIsFisheye());
    EXPECT_EQ(settings.getCameraMatrix(), before.getCameraMatrix()) << "eight numbers are not a matrix";
    EXPECT_FLOAT_EQ(settings.getDistortionMatrix().z(), 0.3f);
    // The nine numbers fill the columns in turn, so the third column is 5, 6, 1 and its top is 5.
    // Read row by row, this place would hold 0.
    EXPECT_FLOAT_EQ(settings.getInversePerspective()(0, 2), 5.0f) << "column by column";
    EXPECT_FLOAT_EQ(settings.getMapScale(), 2.5f);
    EXPECT_EQ(settings.getRotaryMode(), before.getRotaryMode()) << "only the camera is taken";

    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"bad.lbdev", "{\n\"DeviceList\": [\n{ oops }\n]}", "bad.lbdev, line 3"},
        {"empty.lbdev", "{}", "empty.lbdev holds no device settings"},
    };
    for (const auto& c : cases) {
        // The copy already holds the map scale 2.5 from the good profile, so a failed read that
        // reset the settings would be noticed.
        LaserDeviceSettings untouched = settings;
        EXPECT_FALSE(LaserDeviceJson::readLbdevCamera(writeFixture(dir, QString::fromLatin1(c.name), c.text), untouched,
                                                      &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
        EXPECT_FLOAT_EQ(untouched.getMapScale(), 2.5f);
    }
    EXPECT_FALSE(LaserDeviceJson::readLbdevCamera(dir.filePath(QStringLiteral("none.lbdev")), settings, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.lbdev")));
}
