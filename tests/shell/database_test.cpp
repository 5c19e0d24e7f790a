// The application database: its schema as the sqlite3 tool reads it, inserts and the origin names.
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "appdatabase.h"
#include "bounded_run.h"

namespace {
// Each test gives AppDatabase its own temporary folder, so no rows carry over between tests.
// Results are checked from outside through the sqlite3 program and a plain row count, and from
// inside through the class's own queries. The row count names no connection, so it runs on Qt's
// default one and needs an AppDatabase still open there. It gives 0 for an empty table but -1 when
// the query fails, for example on a missing table.
int rowCount(const char* table)
{
    QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(QLatin1String(table)));
    return query.next() ? query.value(0).toInt() : -1;
}
} // namespace

TEST(AppDatabaseTest, SchemaAsTheCommandLineToolReadsIt)
{
    QTemporaryDir dir;
    {
        // The inner block destroys the AppDatabase before the separate sqlite3 process opens
        // app.db3.
        AppDatabase database;
        ASSERT_TRUE(database.open(dir.path()));
    }
    const BoundedRun sqlite = runBounded(QStringLiteral("sqlite3"),
                                         {dir.filePath(QStringLiteral("app.db3")), QStringLiteral(".schema")}, 30000);
    ASSERT_TRUE(sqlite.succeeded()) << "sqlite3 reading the schema " << sqlite.report();
    const QString schema = sqlite.output;
    const QString expected = QStringLiteral(
        "CREATE TABLE devices_inf(_id TEXT PRIMARY KEY, device_type TEXT, serial_number TEXT, custom_number TEXT, "
        "hardware_version TEXT, firmware_version TEXT, wifi_version TEXT, mac TEXT, controller TEXT, origin TEXT, "
        "x_axis_stroke REAL, y_axis_stroke REAL, z_axis_stroke REAL, host TEXT, thumb_path TEXT, create_by TEXT, "
        "create_time TEXT, last_write_time TEXT, last_access_time TEXT);\n"
        "CREATE TABLE materials_inf(_id TEXT PRIMARY KEY, visible TEXT, model TEXT, material TEXT, thickness TEXT, "
        "action TEXT, power REAL, speed REAL, cycles REAL, remarks TEXT);\n"
        "CREATE TABLE recent_files_info(_id TEXT PRIMARY KEY, file_path TEXT, create_time TEXT, last_write_time "
        "TEXT, last_access_time TEXT);\n");
    // The whole text is compared, so a changed column order, type or even a space in a CREATE
    // TABLE statement must be repeated in the expected string.
    EXPECT_EQ(schema, expected);
}

TEST(AppDatabaseTest, RestoringTwiceAddsNoRowsAndOpeningAgainKeepsThem)
{
    QTemporaryDir dir;
    // The second run opens the file the first one left behind. The same two ids are inserted in
    // four transactions over both runs, yet the count must stay 2, not grow to 8.
    for (int run = 0; run < 2; ++run) {
        AppDatabase database;
        ASSERT_TRUE(database.open(dir.path()));
        for (int restore = 0; restore < 2; ++restore) {
            ASSERT_TRUE(database.begin());
            database.insertMaterialData(QStringLiteral("basswood-3"), true, QStringLiteral("10W"),
                                        QStringLiteral("Basswood"), QStringLiteral("3mm"), QStringLiteral("Cut"), 100,
                                        300, 2, QString());
            database.insertMaterialData(QStringLiteral("cork-3"), false, QStringLiteral("10W"), QStringLiteral("Cork"),
                                        QStringLiteral("3mm"), QStringLiteral("Engrave"), 20, 3000, 1,
                                        QStringLiteral("dusty"));
            ASSERT_TRUE(database.commit());
        }
        // Counted while the database is still in scope, since rowCount depends on its connection.
        EXPECT_EQ(rowCount("materials_inf"), 2) << "run " << run;
    }
}

TEST(AppDatabaseTest, DeviceRowsAreTextsWithTheOriginName)
{
    QTemporaryDir dir;
    AppDatabase database;
    ASSERT_TRUE(database.open(dir.path()));
    database.insertDeviceData(QStringLiteral("id-1"), QStringLiteral("Kivo"), QString(), QString(), QString(),
                              QString(), QString(), QStringLiteral("aa:bb"), QStringLiteral("LASER"), 3, 580.0f,
                              375.25f, 0.0f, QString(), QString(), QString(), QString(), QString(), QString());
    QSqlQuery byMac = database.queryDeviceExistByMac(QStringLiteral("aa:bb"));
    ASSERT_TRUE(byMac.next());
    EXPECT_EQ(byMac.value(QStringLiteral("origin")).toString(), QStringLiteral("front_right"));
    // Bound as the text "375.250"; the column's REAL affinity stores the number.
    EXPECT_EQ(byMac.value(QStringLiteral("y_axis_stroke")).toDouble(), 375.25);
    // The quote must be taken as part of the id. Pasted into the SQL text, the OR would hold for
    // every row and id-1 would be found.
    QSqlQuery byId = database.loadDevicesDataById(QStringLiteral("id-1' OR '1'='1"));
    EXPECT_FALSE(byId.next());
    // The row was inserted with null time strings and must still be listed.
    EXPECT_TRUE(database.loadDevicesDataOrderByAccessTime().next());

    // Codes 0 to 3 have their own names; 7 and -1 lie outside that range and fall back to the name
    // of 0.
    struct Case {
        int origin;
        const char* name;
    } cases[] = {{0, "rear_left"},   {1, "rear_right"}, {2, "front_left"},
                 {3, "front_right"}, {7, "rear_left"},  {-1, "rear_left"}};
    for (const Case& c : cases)
        EXPECT_EQ(AppDatabase::getHardwareOriginStr(c.origin), QString::fromLatin1(c.name)) << c.origin;
}

TEST(AppDatabaseTest, AMissingFolderLeavesEverythingQuiet)
{
    QTemporaryDir dir;
    AppDatabase database;
    EXPECT_FALSE(database.open(dir.filePath(QStringLiteral("no/such/folder"))));
    EXPECT_FALSE(database.begin());
    // No result to check here: the insert only has to return without a crash although no database
    // is open.
    database.insertMaterialData(QStringLiteral("x"), true, {}, {}, {}, {}, 1, 2, 3, {});
    EXPECT_FALSE(database.commit());
}
