// The program's SQLite store "app.db3": devices, materials and recent files, on the default connection.
#include "appdatabase.h"

#include <QList>
#include <QSqlError>
#include <QVariant>
#include <QtGlobal>

namespace {
// Keeps devices, materials and recent files in one SQLite file, reached through a single
// connection that open makes and close takes down. Materials travel as MaterialRecord values
// through one shared binding and one shared reading helper, while device lookups hand back
// executed queries. Bulk material writes run in a transaction of their own, so a database failure
// leaves the table as it was. The database's user version remembers that the shipped materials
// were stored.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS devices_inf(_id TEXT PRIMARY KEY, device_type TEXT, serial_number TEXT, "
    "custom_number TEXT, hardware_version TEXT, firmware_version TEXT, wifi_version TEXT, mac TEXT, controller "
    "TEXT, origin TEXT, x_axis_stroke REAL, y_axis_stroke REAL, z_axis_stroke REAL, host TEXT, thumb_path TEXT, "
    "create_by TEXT, create_time TEXT, last_write_time TEXT, last_access_time TEXT);",
    "CREATE TABLE IF NOT EXISTS materials_inf(_id TEXT PRIMARY KEY, visible TEXT, model TEXT, material TEXT, "
    "thickness TEXT, action TEXT, power REAL, speed REAL, cycles REAL, remarks TEXT);",
    "CREATE TABLE IF NOT EXISTS recent_files_info(_id TEXT PRIMARY KEY, file_path TEXT, create_time TEXT, "
    "last_write_time TEXT, last_access_time TEXT);",
};

// recordOf reads these by position, 0 for _id up to 9 for remarks, so a change of order here must
// be made there too.
const char* const kMaterialColumns = "_id, visible, model, material, thickness, action, power, speed, cycles, remarks";
// A plain INSERT fails when the _id is taken; restoreMaterials relies on that failure to find
// records that meet a stored row.
const char* const kInsertMaterial =
    "INSERT INTO materials_inf(_id, visible, model, material, thickness, action, power, speed, cycles, remarks) "
    "VALUES ( :_id, :visible, :model, :material, :thickness, :action, :power, :speed, :cycles, :remarks);";
// The same, leaving out a record whose identifier holds a row already.
const char* const kInsertMaterialUnlessStored =
    "INSERT OR IGNORE INTO materials_inf(_id, visible, model, material, thickness, action, power, speed, cycles, "
    "remarks) VALUES ( :_id, :visible, :model, :material, :thickness, :action, :power, :speed, :cycles, :remarks);";
// The store's user version once it was given the shipped material records.
constexpr int kShippedMaterialsStored = 1;

// Binds every placeholder of both material inserts, so a query prepared once can be run for record
// after record without a value left over from the one before.
void bindMaterial(QSqlQuery& query, const MaterialRecord& r)
{
    query.bindValue(QStringLiteral(":_id"), r.id);
    query.bindValue(QStringLiteral(":visible"), r.visible);
    query.bindValue(QStringLiteral(":model"), r.model);
    query.bindValue(QStringLiteral(":material"), r.material);
    query.bindValue(QStringLiteral(":thickness"), r.thickness);
    query.bindValue(QStringLiteral(":action"), r.action);
    query.bindValue(QStringLiteral(":power"), r.power);
    query.bindValue(QStringLiteral(":speed"), r.speed);
    query.bindValue(QStringLiteral(":cycles"), r.cycles);
    query.bindValue(QStringLiteral(":remarks"), r.remarks);
}

// A row selected with kMaterialColumns; whole numbers were bound into REAL columns.
MaterialRecord recordOf(const QSqlQuery& query)
{
    MaterialRecord r;
    r.id = query.value(0).toString();
    // The column is TEXT, so the flag comes back as a string; QVariant takes an empty string, "0"
    // and "false" as false and other text as true.
    r.visible = query.value(1).toBool();
    r.model = query.value(2).toString();
    r.material = query.value(3).toString();
    r.thickness = query.value(4).toString();
    r.action = query.value(5).toString();
    r.power = qRound(query.value(6).toDouble());
    r.speed = qRound(query.value(7).toDouble());
    r.cycles = qRound(query.value(8).toDouble());
    r.remarks = query.value(9).toString();
    return r;
}

// Returns false in every case, so a caller can report and leave in one statement; error may be
// null.
bool failed(const QSqlError& reason, QString* error)
{
    if (error)
        *error = reason.text();
    return false;
}
} // namespace

AppDatabase::~AppDatabase() { close(); }

bool AppDatabase::open(const QString& databasesDir)
{
    // Opening again first drops the earlier connection, since addDatabase without a name uses the
    // default one each time.
    close();
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    // The folder comes without a trailing slash and must exist: SQLite creates a missing file but
    // not a missing folder.
    database.setDatabaseName(databasesDir + QStringLiteral("/app.db3"));
    if (!database.open())
        return false;
    // Runs at each open; IF NOT EXISTS leaves tables with their rows alone and brings back one
    // that was dropped.
    for (const char* statement : kSchema) {
        QSqlQuery query(database);
        query.exec(QString::fromLatin1(statement));
    }
    return true;
}

void AppDatabase::close()
{
    // The handle is invalid before the first open and after a close, which makes a repeated close
    // harmless. After a failed open it is valid though not open, and the connection is still
    // removed.
    if (!database.isValid())
        return;
    if (database.isOpen())
        database.close();
    // The handle must go before the connection is removed, or Qt warns of a connection still in use.
    const QString name = database.connectionName();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

// For grouping single inserts up to commit. restoreMaterials and storeShippedMaterials begin their
// own transaction, and SQLite refuses one inside another, so neither belongs between the two
// calls.
bool AppDatabase::begin() { return database.isOpen() && database.transaction(); }

bool AppDatabase::commit() { return database.isOpen() && database.commit(); }

// False when the identifier already holds a row. The braces below fill a MaterialRecord by
// position, so their order must follow its fields.
bool AppDatabase::insertMaterialData(const QString& id, bool visible, const QString& model, const QString& material,
                                     const QString& thickness, const QString& action, int power, int speed, int cycles,
                                     const QString& remarks)
{
    QSqlQuery query(database);
    query.prepare(QString::fromLatin1(kInsertMaterial));
    bindMaterial(query, {id, visible, model, material, thickness, action, power, speed, cycles, remarks});
    return query.exec();
}

// Tells two kinds of failed insert apart: a taken identifier only sets that record aside, while a
// database failure undoes the whole restore. Of three records, a new one is stored, one equal to
// its stored row is passed over, and one whose row differs in, say, power ends up in refused; the
// result is still true.
bool AppDatabase::restoreMaterials(const QList<MaterialRecord>& records, QList<MaterialRecord>* refused, QString* error)
{
    if (!database.isOpen())
        return failed(database.lastError(), error);
    if (!database.transaction())
        return failed(database.lastError(), error);
    // Callers pass the reason as text taken beforehand, because the rollback may replace the
    // connection's last error.
    auto rollBack = [&](const QString& reason) {
        database.rollback();
        if (error)
            *error = reason;
        return false;
    };
    QSqlQuery insert(database);
    if (!insert.prepare(QString::fromLatin1(kInsertMaterial)))
        return rollBack(insert.lastError().text());
    QList<MaterialRecord> left;
    for (const MaterialRecord& record : records) {
        bindMaterial(insert, record);
        // A constraint failure undoes only its own statement in SQLite; the transaction and the
        // rows inserted so far stay, so the loop can go on.
        if (insert.exec())
            continue;
        // Not stored: either the identifier holds a row already, or the database failed.
        const QString reason = insert.lastError().text();
        // Looks the identifier up inside the same transaction, so a row inserted earlier in this
        // loop counts too: a list with one identifier twice keeps the first record and refuses a
        // differing second.
        MaterialRecord stored;
        bool found = false;
        QString lookup;
        if (!storedMaterial(record.id, &stored, &found, &lookup))
            return rollBack(lookup);
        if (!found)
            return rollBack(reason);
        // A standard record restored again keeps the row stored first.
        if (stored != record)
            left.append(record);
    }
    if (!database.commit())
        return rollBack(database.lastError().text());
    // Handed over only after the commit, so on failure the caller's list is unchanged.
    if (refused)
        *refused = left;
    return true;
}

// Sorted by rowid, which a TEXT key leaves in place and SQLite normally counts upward, so records
// come in the order they were stored. The caller's list is replaced, not added to, and only when
// the query ran.
bool AppDatabase::storedMaterials(QList<MaterialRecord>* records, QString* error) const
{
    if (!database.isOpen())
        return failed(database.lastError(), error);
    QSqlQuery query(database);
    if (!query.exec(
            QStringLiteral("SELECT %1 FROM materials_inf ORDER BY rowid;").arg(QLatin1String(kMaterialColumns))))
        return failed(query.lastError(), error);
    QList<MaterialRecord> read;
    while (query.next())
        read.append(recordOf(query));
    *records = read;
    return true;
}

// A missing row is no failure: the result is true, found is false and record stays untouched.
// Unlike error, record and found must not be null.
bool AppDatabase::storedMaterial(const QString& id, MaterialRecord* record, bool* found, QString* error) const
{
    QSqlQuery query(database);
    query.prepare(
        QStringLiteral("SELECT %1 FROM materials_inf WHERE _id = :_id;").arg(QLatin1String(kMaterialColumns)));
    query.bindValue(QStringLiteral(":_id"), id);
    if (!query.exec())
        return failed(query.lastError(), error);
    *found = query.next();
    if (*found)
        *record = recordOf(query);
    return true;
}

// A new SQLite file has user version 0, so it counts as not yet supplied. A failed read does as
// well; storing again is then harmless, because taken identifiers are skipped.
bool AppDatabase::hasShippedMaterials() const
{
    QSqlQuery query(database);
    return query.exec(QStringLiteral("PRAGMA user_version;")) && query.next()
        && query.value(0).toInt() >= kShippedMaterialsStored;
}

// Works once per database: when the mark is set it returns true without writing, so a shipped row
// removed since then does not come back.
bool AppDatabase::storeShippedMaterials(const QList<MaterialRecord>& records, QString* error)
{
    if (!database.isOpen())
        return failed(database.lastError(), error);
    if (hasShippedMaterials())
        return true;
    if (!database.transaction())
        return failed(database.lastError(), error);
    auto rollBack = [&](const QSqlError& reason) {
        database.rollback();
        return failed(reason, error);
    };
    QSqlQuery insert(database);
    // The user's own row under an identifier is never replaced.
    if (!insert.prepare(QString::fromLatin1(kInsertMaterialUnlessStored)))
        return rollBack(insert.lastError());
    for (const MaterialRecord& record : records) {
        bindMaterial(insert, record);
        // A skipped duplicate counts as success here, so a failure means the database itself
        // refused.
        if (!insert.exec())
            return rollBack(insert.lastError());
    }
    QSqlQuery mark(database);
    if (!mark.exec(QStringLiteral("PRAGMA user_version = %1;").arg(kShippedMaterialsStored)))
        return rollBack(mark.lastError());
    if (!database.commit())
        return rollBack(database.lastError());
    return true;
}

// The table is missing until open runs again, and then it is empty. The user version stays, so
// storeShippedMaterials does not refill it.
void AppDatabase::deleteTableMaterials()
{
    QSqlQuery query(database);
    query.exec(QStringLiteral("DROP TABLE IF EXISTS materials_inf;"));
}

// The query is already run and stands before the first row, so call next() to read. The times are
// TEXT and sort as text. Let go of a returned query before close, since it still uses the
// connection.
QSqlQuery AppDatabase::loadDevicesDataOrderByAccessTime()
{
    QSqlQuery query(database);
    query.exec(QStringLiteral("SELECT * FROM devices_inf ORDER BY last_access_time DESC;"));
    return query;
}

QSqlQuery AppDatabase::loadDevicesDataById(const QString& id)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT * FROM devices_inf WHERE _id= :id;"));
    query.bindValue(QStringLiteral(":id"), id);
    query.exec();
    return query;
}

// The mac column is not a key, so several rows may match, while a lookup by _id finds one at most.
QSqlQuery AppDatabase::queryDeviceExistByMac(const QString& mac)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT * FROM devices_inf WHERE mac = :mac;"));
    query.bindValue(QStringLiteral(":mac"), mac);
    query.exec();
    return query;
}

void AppDatabase::insertDeviceData(const QString& id, const QString& deviceType, const QString& serialNumber,
                                   const QString& customNumber, const QString& hardwareVersion,
                                   const QString& firmwareVersion, const QString& wifiVersion, const QString& mac,
                                   const QString& controller, int origin, float xStroke, float yStroke, float zStroke,
                                   const QString& host, const QString& thumbPath, const QString& createBy,
                                   const QString& createTime, const QString& lastWriteTime,
                                   const QString& lastAccessTime)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO devices_inf( _id, device_type, serial_number, custom_number, hardware_version, "
        "firmware_version, wifi_version, mac, controller, origin, x_axis_stroke, y_axis_stroke, z_axis_stroke, "
        "host, thumb_path, create_by, create_time, last_write_time, last_access_time) VALUES ( :_id, "
        ":device_type, :serial_number, :custom_number, :hardware_version, :firmware_version, :wifi_version, :mac, "
        ":controller, :origin, :x_axis_stroke, :y_axis_stroke, :z_axis_stroke, :host, :thumb_path, :create_by, "
        ":create_time, :last_write_time, :last_access_time);"));
    // Strokes are bound as text with three decimals, 400.5 as "400.500"; the REAL columns turn
    // that back into a number.
    const auto stroke = [](float mm) { return QString::asprintf("%.3f", static_cast<double>(mm)); };
    const QString values[] = {id,
                              deviceType,
                              serialNumber,
                              customNumber,
                              hardwareVersion,
                              firmwareVersion,
                              wifiVersion,
                              mac,
                              controller,
                              getHardwareOriginStr(origin),
                              stroke(xStroke),
                              stroke(yStroke),
                              stroke(zStroke),
                              host,
                              thumbPath,
                              createBy,
                              createTime,
                              lastWriteTime,
                              lastAccessTime};
    // Paired with values by position. The assertion below compares only the counts, so a new
    // column must go into the same place in both arrays, and into the statement above.
    const char* const names[] = {":_id",
                                 ":device_type",
                                 ":serial_number",
                                 ":custom_number",
                                 ":hardware_version",
                                 ":firmware_version",
                                 ":wifi_version",
                                 ":mac",
                                 ":controller",
                                 ":origin",
                                 ":x_axis_stroke",
                                 ":y_axis_stroke",
                                 ":z_axis_stroke",
                                 ":host",
                                 ":thumb_path",
                                 ":create_by",
                                 ":create_time",
                                 ":last_write_time",
                                 ":last_access_time"};
    static_assert(std::size(values) == std::size(names), "one value per placeholder");
    for (size_t i = 0; i < std::size(names); ++i)
        query.bindValue(QString::fromLatin1(names[i]), values[i]);
    query.exec();
}

// Any number other than 1, 2 and 3, 0 included, gives "rear_left". The names are what the origin
// column stores.
QString AppDatabase::getHardwareOriginStr(int origin)
{
    switch (origin) {
    case 1:
        return QStringLiteral("rear_right");
    case 2:
        return QStringLiteral("front_left");
    case 3:
        return QStringLiteral("front_right");
    default:
        return QStringLiteral("rear_left");
    }
}
