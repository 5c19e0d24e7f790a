// The settings pages of one engrave layer by its mode: line, fill and image. Each shows the layer's colour and
// name with speed, power and air assist; the line page adds the Z offset.
#pragma once

#include <QWidget>
#include <memory>

class LayerSettingsFormPrivate;

class LayerSettingsForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Line, Fill, Image };

    LayerSettingsForm(Kind kind, QWidget* parent);
    ~LayerSettingsForm() override;

    void setName(const QString& name);
    QString getName() const;
    // The swatch colour; a theme change shows the default swatch colour again.
    void setColor(unsigned int argb);
    QString colorName() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<LayerSettingsFormPrivate> d;
};

class LayerLineSettings : public LayerSettingsForm {
    Q_OBJECT
public:
    explicit LayerLineSettings(QWidget* parent = nullptr) : LayerSettingsForm(Kind::Line, parent) {}
};

class LayerFillSettings : public LayerSettingsForm {
    Q_OBJECT
public:
    explicit LayerFillSettings(QWidget* parent = nullptr) : LayerSettingsForm(Kind::Fill, parent) {}
};

class LayerImageSettings : public LayerSettingsForm {
    Q_OBJECT
public:
    explicit LayerImageSettings(QWidget* parent = nullptr) : LayerSettingsForm(Kind::Image, parent) {}
};
