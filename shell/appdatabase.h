// The program's SQLite store "app.db3": devices, materials and recent files, on the default connection.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "materialrecord.h"

class AppDatabase {
public:
    AppDatabase() = default;
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // Opens databasesDir + "/app.db3" as the default connection and creates the missing tables.
    bool open(const QString& databasesDir);
    bool isOpen() const { return database.isOpen(); }
    void close();

    bool begin();
    bool commit();
    // False when the row was not stored: its identifier holds a row already, or the database failed.
    bool insertMaterialData(const QString& id, bool visible, const QString& model, const QString& material,
                            const QString& thickness, const QString& action, int power, int speed, int cycles,
                            const QString& remarks);
    // Stores the records in one transaction. A record whose identifier holds a different row already (one stored
    // before, or an earlier record of the same list) is not stored and is handed back in refused; one equal to the
    // stored row is simply there. Any other failure rolls everything back, so the table stays as it was, and gives
    // the database's reason.
    bool restoreMaterials(const QList<MaterialRecord>& records, QList<MaterialRecord>* refused, QString* error);
    // Every stored material row, in the order they were stored.
    bool storedMaterials(QList<MaterialRecord>* records, QString* error) const;
    // Whether this store was given the program's shipped material records already.
    bool hasShippedMaterials() const;
    // Gives the store the shipped records once in its life, beside what it holds: a row already stored under one
    // of their identifiers stays as it is, and a store given them once is not given them again, even when rows
    // were removed since. One transaction; false with the reason when nothing was stored.
    bool storeShippedMaterials(const QList<MaterialRecord>& records, QString* error);
    void deleteTableMaterials();
    QSqlQuery loadDevicesDataOrderByAccessTime();
    QSqlQuery loadDevicesDataById(const QString& id);
    QSqlQuery queryDeviceExistByMac(const QString& mac);
    void insertDeviceData(const QString& id, const QString& deviceType, const QString& serialNumber,
                          const QString& customNumber, const QString& hardwareVersion, const QString& firmwareVersion,
                          const QString& wifiVersion, const QString& mac, const QString& controller, int origin,
                          float xStroke, float yStroke, float zStroke, const QString& host, const QString& thumbPath,
                          const QString& createBy, const QString& createTime, const QString& lastWriteTime,
                          const QString& lastAccessTime);

    // 1 "rear_right", 2 "front_left", 3 "front_right", anything else "rear_left".
    static QString getHardwareOriginStr(int origin);

private:
    // The stored row of an identifier, found or not; false with the reason when the database failed.
    bool storedMaterial(const QString& id, MaterialRecord* record, bool* found, QString* error) const;

    QSqlDatabase database;
};
