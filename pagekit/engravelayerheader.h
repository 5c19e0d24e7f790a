// The column header above the engrave-layer rows: name, mode, speed and power captions.
#pragma once

#include <QWidget>
#include <memory>

class EngraveLayerHeaderPrivate;

class EngraveLayerHeader : public QWidget {
    Q_OBJECT
public:
    explicit EngraveLayerHeader(QWidget* parent = nullptr);
    ~EngraveLayerHeader() override;

private:
    std::unique_ptr<EngraveLayerHeaderPrivate> d;
};
