// Asks before an engrave layer and its objects are deleted; the parent is dimmed while it is shown. It only
// answers: Accepted deletes, Rejected keeps.
#pragma once

#include <QDialog>
#include <memory>

class DlgDeleteLayerPrivate;
class FluMaskWidget;

class DlgDeleteLayer : public QDialog {
    Q_OBJECT
public:
    explicit DlgDeleteLayer(QWidget* parent = nullptr);
    ~DlgDeleteLayer() override;

    // The name of the layer the dialog asks about, shown in its title.
    void setLayerName(const QString& name);
    // The dimming mask over the parent; null without a parent.
    FluMaskWidget* mask() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createConnections();

    std::unique_ptr<DlgDeleteLayerPrivate> d;
};
