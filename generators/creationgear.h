// The creation dialog's form of the involute gear: its numbers, what to draw besides the teeth and the
// interference calculation; every change regenerates the gear in the facade's creation preview.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class CreationGearPrivate;
class QC_ApplicationWindow;

class CreationGear : public QWidget {
    Q_OBJECT
public:
    CreationGear(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~CreationGear() override;

signals:
    // After each generation: whether the gear was made, and the generator's reason when it was not.
    void generated(bool created, const QString& reason);

private slots:
    // Sends the eight numbers, the nine check boxes and the interference segments in form order, then fits the
    // preview.
    void onGearParamsChanged();

private:
    friend class CreationGearPrivate;
    std::unique_ptr<CreationGearPrivate> d;
};
