// What the layer settings and the material library editor ask of the main window: the material library it owns,
// its import, and the database the standard records are restored into and listed from. The main window implements it and
// installs itself; tests install a stand-in.
#pragma once

#include <QList>
#include <QString>

#include "installedwindow.h"

class MaterialLibrary;
struct MaterialRecord;

class MaterialWindow : public InstalledWindow<MaterialWindow> {
public:
    virtual ~MaterialWindow();

    // The imported library; null before the first successful import.
    virtual MaterialLibrary* getDeviceMaterialLibrary() const = 0;
    // Reads the last imported library file again; a failure leaves the library as it was.
    virtual void loadMaterialLibrary() = 0;
    // Asks for a ".clb" library, copies it into the "files" folder and imports it.
    virtual void onDeviceMaterialImportClicked() = 0;
    // Stores the standard material records in the database in one go; false with the reason when nothing was.
    // A record whose identifier holds a different stored row is left out and handed back in refused.
    virtual bool restoreMaterialData(const QList<MaterialRecord>& records, QList<MaterialRecord>* refused,
                                     QString* error) = 0;
    // What the database holds, in the order it was stored; false with the reason when it cannot be read.
    virtual bool storedMaterialData(QList<MaterialRecord>* records, QString* error) const = 0;
};
