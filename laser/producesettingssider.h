// The parameter form of the layer settings dialog: name, engrave mode, speed (mm/s), maximum power, Z offset and,
// for image layers, the dithering mode with a sample of it; its expand button opens the material browser.
#pragma once

#include <QWidget>
#include <memory>

class ProduceSettingsSiderPrivate;

class ProduceSettingsSider : public QWidget {
    Q_OBJECT
public:
    explicit ProduceSettingsSider(QWidget* parent = nullptr);
    ~ProduceSettingsSider() override;

    void setLayerName(const QString& name);
    void setLayerColor(unsigned int argb);
    // Mode 2 (image) offers the one entry "图像" with the dithering choice; the others offer line and fill.
    void setLayerMode(int mode);
    void setLayerImageMode(int mode);
    void setLayerSpeed(double mmPerSecond);
    void setLayerPower(double percent);
    void setLayerUseZOffset(bool use);
    void setLayerZOffset(double offset);

    QString getName() const;
    int getMode() const;
    int getImageMode() const;
    double getSpeed() const;
    double getPower() const;
    double getZOffset() const;
    bool getUseZOffset() const;
    bool isBrowserOpen() const { return browserOpen; }

    // The sample picture of a dithering mode: the picture of the form dithered the way image layers are.
    static QImage ditheringSample(int mode, const QSize& size);

signals:
    void expand(bool open);

public slots:
    void onBtnExpandClicked();
    void onChkBridgeStateChanged(int state);
    void onCmbImageModeChanged(int index);
    // Copies the chosen cut setting of the window's material library into the form; positions outside the
    // library (nothing chosen) are refused quietly.
    void onMaterialParamsApply(int materialIndex, int thicknessIndex, int engraveIndex);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<ProduceSettingsSiderPrivate> d;
    bool browserOpen = false;
};
