// The material browser beside the layer parameter form: the window's material library as three lists
// (materials, their thicknesses, the processing kinds of a thickness); Apply hands the chosen rows to the form,
// and is greyed out when the chosen kind does not suit the layer's engrave mode.
#pragma once

#include <QWidget>
#include <memory>

class MaterialLibrary;
class ProduceSettingsExpandPrivate;
class QListWidget;
class QListWidgetItem;

class ProduceSettingsExpand : public QWidget {
    Q_OBJECT
public:
    explicit ProduceSettingsExpand(QWidget* parent = nullptr);
    ~ProduceSettingsExpand() override;

    // The engrave mode of the layer being edited (0 line, 1 fill, 2 image).
    void setLayerMode(int mode);
    // Asks the window to read its last library again, then lists it.
    void loadMaterialLibrary();
    // Lists the window's current library; without one the lists stay as they are.
    void applyMaterialLibrary();
    // The picture file of a material's thumbnail key, in the "material" folder of the data files.
    static QString getMaterialThumbnail(const QString& key);
    // Whether a cut setting of this kind may be applied to a layer of this mode.
    static bool canApply(int layerMode, const QString& type);

    QListWidget* materialList() const;
    QListWidget* thicknessList() const;
    QListWidget* processList() const;
    bool isApplyEnabled() const;

signals:
    void materialParamsApply(int materialIndex, int thicknessIndex, int engraveIndex);

public slots:
    void onBtnImportClicked();
    void onBtnApplyClicked();
    void onListMaterialItemClicked(QListWidgetItem* item);
    void onListThicknessItemClicked(QListWidgetItem* item);
    void onListEngraveItemClicked(QListWidgetItem* item);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillThicknesses(int materialRow);
    void fillProcesses(int materialRow, int entryRow);
    void applyRule();

    std::unique_ptr<ProduceSettingsExpandPrivate> d;
    MaterialLibrary* library = nullptr;
    int layerMode = -1;
    QString selectedType;
};
