// The creation dialog's form of the finger-jointed rectangular box: its sizes, groove, thickness and laser
// offset; every change regenerates the box in the facade's creation preview.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class CreationRectangleBoxPrivate;
class QC_ApplicationWindow;

class CreationRectangleBox : public QWidget {
    Q_OBJECT
public:
    CreationRectangleBox(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~CreationRectangleBox() override;

signals:
    // After each generation: whether the box was made, and the generator's reason when it was not.
    void generated(bool created, const QString& reason);

protected slots:
    // Sends every field to the box generator, then fits the preview.
    void onBasedBoxParamsChanged();
    // The slider follows the groove, then the box is made again.
    void onSpinGrooveValueChanged(double value);

private:
    friend class CreationRectangleBoxPrivate;
    std::unique_ptr<CreationRectangleBoxPrivate> d;
};
