// A stand-in main window for the material library's users: the library a test sets, what a reload or an import
// puts there, where restored records go and what the store holds. Installed while it lives.
#pragma once

#include <QStringList>
#include <functional>

#include "materialrecord.h"
#include "materialwindow.h"

class FakeMaterialWindow : public MaterialWindow {
public:
    FakeMaterialWindow() { install(this); }
    ~FakeMaterialWindow() override { uninstall(this); }

    QStringList calls;
    MaterialLibrary* materialLibrary = nullptr;
    std::function<void()> onLoadLibrary;
    // Without it a restore is refused with "no database".
    std::function<bool(const QList<MaterialRecord>&, QList<MaterialRecord>*, QString*)> onRestore;
    // Without it the store holds the records of stored.
    std::function<bool(QList<MaterialRecord>*, QString*)> onStored;
    QList<MaterialRecord> stored;

    MaterialLibrary* getDeviceMaterialLibrary() const override { return materialLibrary; }
    void loadMaterialLibrary() override
    {
        calls << QStringLiteral("loadMaterialLibrary");
        if (onLoadLibrary)
            onLoadLibrary();
    }
    void onDeviceMaterialImportClicked() override
    {
        calls << QStringLiteral("onDeviceMaterialImportClicked");
        if (onLoadLibrary)
            onLoadLibrary();
    }
    bool restoreMaterialData(const QList<MaterialRecord>& records, QList<MaterialRecord>* refused,
                             QString* error) override
    {
        calls << QStringLiteral("restoreMaterialData(%1)").arg(records.size());
        if (onRestore)
            return onRestore(records, refused, error);
        *error = QStringLiteral("no database");
        return false;
    }
    bool storedMaterialData(QList<MaterialRecord>* records, QString* error) const override
    {
        if (onStored)
            return onStored(records, error);
        *records = stored;
        return true;
    }
};
