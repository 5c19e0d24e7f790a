// The "Insert Barcode" dialog: a family and a symbology, the contents and options, a live preview rendered by
// Ghostscript on a worker thread, and OK, which places the symbol in the current drawing as a picture.
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

#include "barcodecatalogue.h"
#include "barcodeprogram.h"
#include "barcoderenderthread.h"

class DlgBarcodePrivate;
class QLabel;
class QTimer;

class DlgBarcode : public QDialog {
    Q_OBJECT
public:
    // The symbol is placed at this resolution: fine enough for a laser's spot.
    static constexpr int kInsertResolution = 600;

    // resourceFile: the encoder resource file; empty for the "barcode.ps" the program ships.
    explicit DlgBarcode(QWidget* parent = nullptr, const QString& resourceFile = QString());
    ~DlgBarcode() override;

    // The interpreter that renders; "gs" from PATH unless set.
    void setGhostscript(const QString& program);
    const BarcodeCatalogue& catalogue() const { return bcCatalogue; }
    const BarcodeColours& colours() const { return bcColours; }

public slots:
    void paintBarcode();
    void updatePreview(const QString& error, const QImage& image, int resolution);
    void bcFamilyComboChanged();
    void bcComboChanged();
    void bcComboChanged(int index);
    void bgColorButton_pressed();
    void lnColorButton_pressed();
    void txtColorButton_pressed();
    void codeEdit_textChanged(const QString& text);
    void resetButton_clicked();
    void okButton_pressed();
    void cancelButton_pressed();
    void includetextCheck_stateChanged(int state);
    void includecheckCheck_stateChanged(int state);
    void includecheckintextCheck_stateChanged(int state);
    void parseCheck_stateChanged(int state);
    void parsefncCheck_stateChanged(int state);
    void formatCombo_currentIndexChanged(int index);
    void eccCombo_currentIndexChanged(int index);
    void guardwhitespaceCheck_stateChanged(int state);
    void optionsEdit_textChanged(const QString& text);

private:
    void updateOptions();
    void updateOptionsTextFromUI();
    void updateUIFromOptionsText();
    void enqueuePaintBarcode(int delayMs);
    void paintColorSample(QLabel* label, const QColor& colour);
    void optionControlChanged();
    // The encoder of the description bcCombo shows; empty for the placeholder.
    QString currentEncoder() const;
    QString currentProgram() const;
    void chooseColour(QColor& colour, QLabel* sample);
    // Crops the picture to the symbol and places it in the current drawing at its printed size; false, with
    // the reason in the preview, when it cannot.
    bool insertIntoDrawing(const QImage& image, int resolution);

    std::unique_ptr<DlgBarcodePrivate> d;
    BarcodeCatalogue bcCatalogue;
    QTimer* previewTimer = nullptr;
    BarcodeColours bcColours;
    // OK asked for the picture to place; a later change of the fields cancels it.
    bool insertPending = false;
    QString cacheDir;
    // Declared last, destroyed first: the thread ends before anything it reports to goes.
    BarcodeRenderThread worker;
};
