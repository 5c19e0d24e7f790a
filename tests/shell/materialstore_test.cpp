// The material library's stores in the program: the ".psh" standard records restored into the database's
// materials table (as the sqlite3 tool reads it) from the library editor, and the ".clb" library and ".lbdev"
// camera calibration imported by the main window.
#include <QFile>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "appdatabase.h"
#include "bounded_run.h"
#include "dlgmateriallibrary.h"
#include "fake_material_window.h"
#include "fixture_file.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "materiallibrary.h"
#include "materialrecord.h"

namespace {
QStringList listTexts(QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Runs the external sqlite3 tool on the file, so a check sees what was really committed and not
// what the program's own connection holds. A failed run is recorded as a test failure without
// stopping the case, and the output is still returned. Trimming drops the final newline, so a
// single value such as "1" compares equal as it stands.
QString sqliteOutput(const QString& file, const QString& statement)
{
    const BoundedRun tool = runBounded(QStringLiteral("sqlite3"), {file, statement}, 30000);
    EXPECT_TRUE(tool.succeeded()) << "sqlite3 running " << statement.toStdString() << ": " << tool.report();
    return tool.output.trimmed();
}

// Two materials; the import keeps them as one tree.
const QByteArray kLibrary = R"(<?xml version="1.0"?>
<Library>
  <Material name="Basswood" Thumbnail="BasswoodBoard">
    <Entry Thickness="3"><CutSetting type="Cut"><speed Value="8"/></CutSetting></Entry>
  </Material>
  <Material name="Card">
    <Entry Thickness="-1" NoThickTitle="Sheet"><CutSetting type="Line"/></Entry>
  </Material>
</Library>
)";
} // namespace

// The editor's list after a restore is what the table holds as the sqlite3 tool reads it, and a record the table
// did not take is named; a file restored before the case's own stands for what an earlier run stored.
TEST(DlgMaterialLibraryTest, TheListShowsWhatTheTableHolds)
{
    // The first record stands on one line and the second is spread over indented lines, so
    // whitespace between elements must not matter. Slate has "-" as its thickness, which its
    // caption leaves out.
    const QByteArray good = "<Root>\n<Materials><id>a</id><Material>Basswood</Material><Thickness>3mm</Thickness>"
                            "<Power>12.5</Power><Visible>TRUE</Visible></Materials>\n"
                            "<Materials>\n  <id>b</id>\n  <Material>Slate</Material>\n  <Thickness>-</Thickness>\n"
                            "</Materials>\n</Root>\n";
    // Only the power differs, so identifier and caption still match the stored row and the
    // conflict can be found only by comparing the other values.
    QByteArray changed = good;
    changed.replace("<Power>12.5</Power>", "<Power>40</Power>");
    // A case restores `before`, when it has content, and then `file`; `listed` is the expected
    // list afterwards, in order.
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray file;
        QStringList listed;
        // What the message names; empty: no message.
        QStringList named;
    };
    const Case cases[] = {
        {"a good file", {}, good, {"Basswood 3mm", "Slate"}, {}},
        {"the same file again", good, good, {"Basswood 3mm", "Slate"}, {}},
        {"duplicate ids",
         {},
         "<Root>\n<Materials><id>a</id><Material>Basswood</Material><Thickness>3mm</Thickness></Materials>\n"
         "<Materials><id>a</id><Material>Cork</Material><Thickness>2mm</Thickness></Materials>\n"
         "<Materials><id>b</id><Material>Slate</Material></Materials>\n"
         "<Materials><id>b</id><Material>Oak</Material></Materials>\n</Root>\n",
         {"Basswood 3mm", "Slate"},
         {"Cork 2mm (a)", "Oak (b)"}},
        {"a record changed since it was stored", good, changed, {"Basswood 3mm", "Slate"}, {"Basswood 3mm (a)"}},
        {"a broken record",
         good,
         "<Root>\n<Materials><id>c</id><Material>Cork</Material></Materials>\n<Materials><id>d</id>\n"
         "<Material>Oak\n</Root>\n",
         {"Basswood 3mm", "Slate"},
         {"StandardMaterials.psh, line 5"}},
        {"a broken record in an empty table",
         {},
         "<Root>\n<Materials><id>c</id><Material>Cork</Material></Materials>\n<Materials><id>d</id>\n"
         "<Material>Oak\n</Root>\n",
         {},
         {"StandardMaterials.psh, line 5"}},
    };
    // Each case gets its own directory and database, so rows cannot leak from one case into the
    // next. Locals are destroyed in reverse order: the dialog goes before the window and database
    // its callbacks use, and the directory goes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        AppDatabase database;
        ASSERT_TRUE(database.open(dir.path()));
        FakeMaterialWindow window;
        // These two callbacks join the dialog to the real database: a restore and the reading of
        // stored rows both pass through the fake window. They capture the database by reference,
        // so it must outlive every click.
        window.onRestore = [&](const QList<MaterialRecord>& records, QList<MaterialRecord>* refused, QString* error) {
            return database.restoreMaterials(records, refused, error);
        };
        window.onStored = [&](QList<MaterialRecord>* records, QString* error) {
            return database.storedMaterials(records, error);
        };
        DlgMaterialLibrary dialog;
        const QString psh = dir.filePath(QStringLiteral("StandardMaterials.psh"));
        dialog.setRecordFile(psh);
        // The earlier run has to succeed without a message; otherwise the table would not hold the
        // starting rows that the case relies on.
        if (!c.before.isEmpty()) {
            writeFixture(dir, QStringLiteral("StandardMaterials.psh"), c.before);
            dialog.onBtnRestoreClicked();
            ASSERT_TRUE(dialog.restoreMessage().isEmpty()) << dialog.restoreMessage().toStdString();
        }
        // The same name overwrites the earlier file, so the path already given to the dialog stays
        // right and the dialog has to read the file again on this click.
        writeFixture(dir, QStringLiteral("StandardMaterials.psh"), c.file);
        dialog.onBtnRestoreClicked();

        const QStringList listed = listTexts(dialog.recordList());
        EXPECT_EQ(listed.join(QStringLiteral(" | ")).toStdString(), c.listed.join(QStringLiteral(" | ")).toStdString());
        QStringList held;
        // Ordering by rowid gives the rows in the order they were inserted, which is the order the
        // list is expected to show.
        const QString rows =
            sqliteOutput(dir.filePath(QStringLiteral("app.db3")),
                         QStringLiteral("SELECT material, thickness FROM materials_inf ORDER BY rowid;"));
        // An empty table gives empty output, and a plain split of that would still yield one empty
        // entry. Skipping empty parts leaves `held` empty, as the list is in the last case.
        for (const QString& row : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            MaterialRecord record;
            // The tool separates columns with "|": "Basswood|3mm" gives material "Basswood" and
            // thickness "3mm". The caption is then built by the record itself, so "Slate|-"
            // becomes "Slate" just as in the list.
            record.material = row.section(QLatin1Char('|'), 0, 0);
            record.thickness = row.section(QLatin1Char('|'), 1);
            held << record.caption();
        }
        EXPECT_EQ(listed.join(QStringLiteral(" | ")).toStdString(), held.join(QStringLiteral(" | ")).toStdString());
        const QString message = dialog.restoreMessage();
        // A message must appear exactly when the case names something, so both a missing warning
        // and a needless one fail.
        EXPECT_EQ(message.isEmpty(), c.named.isEmpty()) << message.toStdString();
        for (const QString& name : c.named)
            EXPECT_TRUE(message.contains(name)) << message.toStdString();
    }
    // The stored rows keep their first values: power 12.5 is no whole number (0), TRUE is not "true".
    QTemporaryDir dir;
    AppDatabase database;
    ASSERT_TRUE(database.open(dir.path()));
    QList<MaterialRecord> records;
    QString error;
    ASSERT_TRUE(
        MaterialRecord::readFile(writeFixture(dir, QStringLiteral("StandardMaterials.psh"), good), &records, &error));
    QList<MaterialRecord> refused;
    ASSERT_TRUE(database.restoreMaterials(records, &refused, &error)) << error.toStdString();
    // Absent and unreadable values differ: "b" has neither Visible nor Power and gets 1 and 100.0,
    // while the unreadable ones of "a" become 0 and 0.0. Speed and cycles are in neither record,
    // so both rows show the defaults 2000.0 and 1.0.
    EXPECT_EQ(
        sqliteOutput(dir.filePath(QStringLiteral("app.db3")),
                     QStringLiteral("SELECT _id, visible, power, speed, cycles FROM materials_inf ORDER BY _id;")),
        QStringLiteral("a|0|0.0|2000.0|1.0\nb|1|100.0|2000.0|1.0"));
    QList<MaterialRecord> stored;
    ASSERT_TRUE(database.storedMaterials(&stored, &error));
    EXPECT_EQ(stored, records) << "read back as they were stored";
}

// Many refused records are named a few at a time: the dialog does not grow.
TEST(DlgMaterialLibraryTest, ManyRefusedRecordsAreCounted)
{
    QTemporaryDir dir;
    QByteArray file = "<Root>\n";
    // Six records, M0 to M5, share the identifier "x", so only their captions tell them apart in
    // the message.
    for (int i = 0; i < 6; ++i)
        file += QStringLiteral("<Materials><id>x</id><Material>M%1</Material></Materials>\n").arg(i).toUtf8();
    file += "</Root>\n";
    FakeMaterialWindow window;
    // No database takes part: the callback refuses everything but M0 and still returns true, since
    // refused records are not a failed restore. Of the five refused, M1 to M3 are named and 5 - 3
    // = 2 are counted as "2 more".
    window.onRestore = [](const QList<MaterialRecord>& records, QList<MaterialRecord>* refused, QString*) {
        *refused = records.mid(1);
        return true;
    };
    DlgMaterialLibrary dialog;
    dialog.setRecordFile(writeFixture(dir, QStringLiteral("StandardMaterials.psh"), file));
    dialog.onBtnRestoreClicked();
    const QString message = dialog.restoreMessage();
    for (const char* named : {"M1 (x)", "M2 (x)", "M3 (x)", "2 more"})
        EXPECT_TRUE(message.contains(QLatin1String(named))) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("M4"))) << message.toStdString();

    // A database that refuses the records shows its reason and leaves the list.
    window.onRestore = {};
    // The same dialog is used again, so the text with the refused names must be replaced entirely
    // by the reason.
    dialog.onBtnRestoreClicked();
    EXPECT_EQ(dialog.restoreMessage(), QStringLiteral("no database"));
}

TEST(MaterialRecordTest, TheShippedFileReadsAndRestoresOneRowPerIdentifier)
{
    QList<MaterialRecord> records;
    QString error;
    ASSERT_TRUE(
        MaterialRecord::readFile(QStringLiteral(TK_BUILD_DATA_DIR "/files/StandardMaterials.psh"), &records, &error))
        << error.toStdString();
    // With no records the final comparison would be "0|0" against "0|0" and would prove nothing.
    ASSERT_FALSE(records.isEmpty());
    QTemporaryDir dir;
    {
        // The inner block ends the database object before the tool opens the file.
        AppDatabase database;
        ASSERT_TRUE(database.open(dir.path()));
        // The second run meets its own rows; identical records must not be reported as refused.
        for (int run = 0; run < 2; ++run) {
            QList<MaterialRecord> refused;
            ASSERT_TRUE(database.restoreMaterials(records, &refused, &error)) << error.toStdString();
            EXPECT_TRUE(refused.isEmpty()) << run;
        }
    }
    const QString counted = sqliteOutput(dir.filePath(QStringLiteral("app.db3")),
                                         QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT _id) FROM materials_inf;"));
    // `arg` fills both places with the same number, so 40 records would have to give "40|40". That
    // also shows that the file repeats no identifier.
    EXPECT_EQ(counted, QStringLiteral("%1|%1").arg(records.size()));
}

// The shipped records go into a store once in its life, beside the user's own rows and never over them; a store
// that failed to take them takes them at its next start.
TEST(MaterialRecordTest, TheShippedRecordsAreStoredOnceBesideTheUsersOwn)
{
    QList<MaterialRecord> shipped;
    QString error;
    ASSERT_TRUE(
        MaterialRecord::readFile(QStringLiteral(TK_BUILD_DATA_DIR "/files/StandardMaterials.psh"), &shipped, &error))
        << error.toStdString();
    // Three records are needed: the first gives its identifier to the user's row, the third is
    // made to fail, and the second lies between them as one that could already have been inserted.
    ASSERT_GE(shipped.size(), 3);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("app.db3"));
    const QString taken = shipped[0].id;
    {
        AppDatabase database;
        ASSERT_TRUE(database.open(dir.path()));
        ASSERT_TRUE(database.insertMaterialData(taken, true, QStringLiteral("Own"), QStringLiteral("Own wood"),
                                                QStringLiteral("3mm"), QStringLiteral("Cut"), 55, 100, 3,
                                                QStringLiteral("mine")));
        // A second insert under a used identifier is refused and returns false; the user's values
        // are checked further down.
        EXPECT_FALSE(database.insertMaterialData(taken, true, {}, {}, {}, {}, 1, 1, 1, {})) << "one row per identifier";
        // A failing disk, as a trigger: nothing is stored and the store is not marked.
        QSqlQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON materials_inf WHEN NEW._id = '%1' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                      .arg(shipped[2].id));
        // The trigger fires only at the third record. The count of 1 below therefore shows that
        // the second, if already inserted, was rolled back, leaving only the user's row.
        EXPECT_FALSE(database.storeShippedMaterials(shipped, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
        EXPECT_FALSE(database.hasShippedMaterials());
        EXPECT_EQ(sqliteOutput(db, QStringLiteral("SELECT COUNT(*) FROM materials_inf;")), QStringLiteral("1"));
    }
    // The trigger is saved in the database file and would also stop the next attempt, so it is
    // dropped here. DROP prints nothing, so the output is only user_version, still 0 after the
    // failed attempt.
    EXPECT_EQ(sqliteOutput(db, QStringLiteral("DROP TRIGGER refuse; PRAGMA user_version;")), QStringLiteral("0"));
    {
        AppDatabase database;
        // A new object on the same directory stands for the program's next start.
        ASSERT_TRUE(database.open(dir.path()));
        ASSERT_TRUE(database.storeShippedMaterials(shipped, &error)) << error.toStdString();
        EXPECT_TRUE(database.hasShippedMaterials());
    }
    // The total equals the shipped count and not one more, because the user's row occupies one of
    // the shipped identifiers: of 10 records, 9 would be added beside it.
    EXPECT_EQ(sqliteOutput(db, QStringLiteral("SELECT COUNT(*) FROM materials_inf;")), QString::number(shipped.size()));
    EXPECT_EQ(
        sqliteOutput(db,
                     QStringLiteral("SELECT material, power, remarks FROM materials_inf WHERE _id = '%1';").arg(taken)),
        QStringLiteral("Own wood|55.0|mine"));
    // The user removes shipped rows; later starts leave them out.
    EXPECT_EQ(sqliteOutput(db,
                           QStringLiteral("DELETE FROM materials_inf WHERE _id <> '%1'; SELECT COUNT(*) FROM "
                                          "materials_inf;")
                               .arg(taken)),
              QStringLiteral("1"));
    // The call must return true on these starts although it adds nothing; a store that has already
    // taken the records is not an error.
    for (int start = 0; start < 2; ++start) {
        AppDatabase database;
        ASSERT_TRUE(database.open(dir.path()));
        ASSERT_TRUE(database.storeShippedMaterials(shipped, &error)) << error.toStdString();
    }
    EXPECT_EQ(sqliteOutput(db, QStringLiteral("SELECT COUNT(*) FROM materials_inf;")), QStringLiteral("1"));
}

TEST(MaterialRecordTest, AFailedRestoreLeavesTheTableAsItWas)
{
    QTemporaryDir dir;
    AppDatabase database;
    ASSERT_TRUE(database.open(dir.path()));
    MaterialRecord first;
    first.id = QStringLiteral("kept");
    QString error;
    // A caller that does not want the list of refused records may pass a null pointer for it.
    ASSERT_TRUE(database.restoreMaterials({first}, nullptr, &error));
    // A trigger stands in for a failing disk: the second insert of the batch is refused.
    QSqlQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON materials_inf WHEN NEW._id = 'bad' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // `good` comes first in the batch, so its insert goes through before `bad` fails. If only
    // "kept" is found afterwards, the whole batch was undone as one.
    MaterialRecord good, bad;
    good.id = QStringLiteral("new");
    bad.id = QStringLiteral("bad");
    EXPECT_FALSE(database.restoreMaterials({good, bad}, nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    // A query made without naming a connection runs on Qt's default one, the same that took the
    // trigger above.
    QSqlQuery query(QStringLiteral("SELECT _id FROM materials_inf;"));
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString();
    EXPECT_EQ(ids, QStringList{"kept"});
    database.close();
    // On a closed database the restore has to report failure through its return value.
    EXPECT_FALSE(database.restoreMaterials({good}, nullptr, &error));
}

// --- The main window's imports ---

namespace {
// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class MaterialImportWindowTest : public LaserWindowTest {};
} // namespace

TEST_F(MaterialImportWindowTest, ClbImportKeepsTheLibraryObjectAndRefusesABrokenFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(window->getDeviceMaterialLibrary(), nullptr);
    // The upper-case extension must be recognised too, and the copy below keeps the file's name
    // exactly as it was.
    const QString source = writeFixture(dir, QStringLiteral("Shop.CLB"), kLibrary);
    ASSERT_TRUE(window->loadDeviceFile(source, true));
    MaterialLibrary* library = window->getDeviceMaterialLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->materials.size(), 2);
    const QString copied = window->getFilesDir() + QStringLiteral("/Shop.CLB");
    EXPECT_EQ(window->getLastDevLibraryPath(), copied);
    EXPECT_TRUE(QFile::exists(copied));

    // A broken file leaves library, remembered path and the copy as they were, and says where it went wrong.
    const QString broken = writeFixture(dir, QStringLiteral("broken.clb"), "<L><M></L>");
    // Created after the good import, so it records only what the broken one raises.
    AlertRecorder alerts;
    EXPECT_FALSE(window->loadDeviceFile(broken, true));
    EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Material library not imported")});
    // Only the start is compared, because the rest is the parser's own wording. `value(0)` gives
    // an empty string if no alert came, so the check fails without an out-of-range access.
    EXPECT_TRUE(alerts.messages.value(0).startsWith(QStringLiteral("broken.clb, line 1: ")))
        << alerts.messages.value(0).toStdString();
    // The same pointer, and not just equal content, is required, since `library` is used again
    // below.
    EXPECT_EQ(window->getDeviceMaterialLibrary(), library);
    EXPECT_EQ(library->materials.size(), 2);
    EXPECT_EQ(window->getLastDevLibraryPath(), copied);
    EXPECT_FALSE(QFile::exists(window->getFilesDir() + QStringLiteral("/broken.clb")));
    // A vanished file is ignored; other files are not libraries.
    EXPECT_FALSE(window->loadDeviceFile(dir.filePath(QStringLiteral("gone.clb")), true));
    EXPECT_FALSE(window->loadDeviceFile(writeFixture(dir, QStringLiteral("x.txt"), "x"), true));

    // The remembered copy is read again in place, into the same object.
    QFile::remove(source);
    // The source file is gone and the object is emptied, so the two materials counted below can
    // only come from the copy in the files directory.
    library->clear();
    window->loadMaterialLibrary();
    EXPECT_EQ(window->getDeviceMaterialLibrary(), library);
    EXPECT_EQ(library->materials.size(), 2);
}

TEST_F(MaterialImportWindowTest, LbdevWithoutACurrentDeviceChangesNothing)
{
    QTemporaryDir dir;
    // The profile itself is well formed and holds a scale, but with no current device there is
    // nothing to take it, so the import returns false.
    EXPECT_FALSE(window->loadDeviceFile(
        writeFixture(dir, QStringLiteral("cam.lbdev"), R"({"DeviceList":[{"Settings":{"mapScale":2}}]})"), true));
}

TEST_F(MaterialImportWindowTest, CameraImportNeedsAnOpenDeviceThenTakesTheProfilesCalibration)
{
    QTemporaryDir dir;
    // The profile carries two settings: mapScale must be taken over, while rotaryMode must be left
    // out.
    const QString profile = writeFixture(dir, QStringLiteral("cam.lbdev"),
                                         R"({"DeviceList":[{"Settings":{"mapScale":2.5,"rotaryMode":true}}]})");
    // One recorder serves the whole test, so its titles add up: one after the refused click, two
    // once the homing question has come.
    AlertRecorder alerts;
    // Without an open device the user is asked to connect one, and no file is asked for.
    window->onDeviceCameraImportClicked();
    EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Device not connected")});

    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    // Connects to the program's end of the scripted machine's pseudo terminal, so the real
    // connection path runs without hardware. Index 0 is the device just added.
    window->connectUSBDevice(0, machine.pty.programEnd());
    // Connecting needs the event loop; `qWaitFor` keeps it running while it checks the condition,
    // where a plain sleep would block it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->checkDeviceValid(false); }, kRoadWaitMs));
    // The question whether to home, asked on connecting, is answered before the import.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() == 2; }, kRoadWaitMs));
    const bool rotaryBefore = window->getCurrentDevice()->getDeviceSettings().getRotaryMode();
    bool asked = false;
    // The answer must be set up before the click, because the file dialog opens and is answered
    // within that call; `asked` then proves that it appeared.
    answerNextFileDialog(profile, &asked);
    window->onDeviceCameraImportClicked();
    ASSERT_TRUE(asked);
    const LaserDeviceSettings taken = window->getCurrentDevice()->getDeviceSettings();
    EXPECT_FLOAT_EQ(taken.getMapScale(), 2.5f);
    EXPECT_EQ(taken.getRotaryMode(), rotaryBefore) << "only the camera is taken";
    // The entry in the device list must carry the new scale as well, not just the current device.
    EXPECT_FLOAT_EQ(window->getDeviceList().first()->getDeviceSettings().getMapScale(), 2.5f);
    // Disconnects while the scripted machine still exists; it is a local and is destroyed at the
    // end of the test, before the fixture's window.
    window->disconnectUSBDevice();
}
