// The creation dialog's form of the rounded box with a flexible (living-hinge) wall: the box fields, the corner
// radius and the hinge cuts; every change regenerates the box in the facade's creation preview.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class CreationRoundBoxPrivate;
class QC_ApplicationWindow;

class CreationRoundBox : public QWidget {
    Q_OBJECT
public:
    CreationRoundBox(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~CreationRoundBox() override;

signals:
    // After each generation: whether the box was made, and the generator's reason when it was not.
    void generated(bool created, const QString& reason);

protected slots:
    // Sends every field to the flexible-box generator, then fits the preview.
    void onFlexBoxParamsChanged();
    // The slider follows the groove, then the box is made again.
    void onSpinGrooveValueChanged(double value);

private:
    friend class CreationRoundBoxPrivate;
    std::unique_ptr<CreationRoundBoxPrivate> d;
};
