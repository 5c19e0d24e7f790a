// A jog palette: the machine position, a 3 × 3 pad of jog buttons and the jog steps and speed. The buttons drive
// the current machine through the main window; the position follows "DeviceCoordInfo". No page creates it yet:
// the device control panel has its own jog pad.
#pragma once

#include <QWidget>
#include <memory>

class PaletteMovePrivate;

class PaletteMove : public QWidget {
    Q_OBJECT
public:
    explicit PaletteMove(QWidget* parent = nullptr);
    ~PaletteMove() override;

    // The three position texts, X first.
    QStringList positionTexts() const;

private:
    std::unique_ptr<PaletteMovePrivate> d;
};
