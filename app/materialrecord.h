// The standard material records of "StandardMaterials.psh": one laser setting per material, thickness and action,
// restored into the database's materials table.
#pragma once

#include <QList>
#include <QString>

struct MaterialRecord {
    QString id;
    bool visible = true;
    QString model;
    QString material;
    QString thickness;
    QString action;
    int power = 100;
    int speed = 2000;
    int cycles = 1;
    QString remarks;

    // The material, followed by its thickness when it has one ("-" stands for none).
    QString caption() const;

    bool operator==(const MaterialRecord& other) const;
    bool operator!=(const MaterialRecord& other) const { return !(*this == other); }

    // Reads every "Materials" element of a ".psh" file, wherever it stands. A file that cannot be opened or is not
    // well-formed gives no records and the reason, naming the file and the line.
    static bool readFile(const QString& path, QList<MaterialRecord>* records, QString* error);
};
