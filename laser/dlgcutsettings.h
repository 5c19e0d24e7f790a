// A layer's parameters on the page of its engrave mode (line, fill or image), with its name and colour filled in
// when shown. It writes nothing back: both buttons only close it.
#pragma once

#include <QDialog>
#include <memory>

class DlgCutSettingsPrivate;
class DlgScanOffsetAddPrivate;
class LayerSettingsForm;
class QStackedWidget;

class DlgCutSettings : public QDialog {
    Q_OBJECT
public:
    explicit DlgCutSettings(QWidget* parent = nullptr);
    ~DlgCutSettings() override;

    void setLayerId(int id) { layerId = id; }
    QStackedWidget* pages() const;
    // The page of an engrave mode (0 line, 1 fill, 2 image); null for another.
    LayerSettingsForm* page(int mode) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<DlgCutSettingsPrivate> d;
    int layerId = 0;
};

// One scan-offset entry: a scanning speed with its line offset and initial offset. Confirm has no receiver yet.
class DlgScanOffsetAdd : public QDialog {
    Q_OBJECT
public:
    explicit DlgScanOffsetAdd(QWidget* parent = nullptr);
    ~DlgScanOffsetAdd() override;

private:
    std::unique_ptr<DlgScanOffsetAddPrivate> d;
};
