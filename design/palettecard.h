// The device card at the top of the properties panel: the current machine's picture and name, a connect button
// that shows the connection state, and a device-manager button.
#pragma once

#include <QFrame>
#include <memory>

class PaletteCardPrivate;

class PaletteCard : public QFrame {
    Q_OBJECT
public:
    explicit PaletteCard(QWidget* parent = nullptr);
    ~PaletteCard() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class PaletteCardPrivate;
    std::unique_ptr<PaletteCardPrivate> d;
};
