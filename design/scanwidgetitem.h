// One row of a list of scan offsets: for one scanning speed, the line offset and the initial offset that belong
// to it, bound to an engrave layer. Display only. No list shows these rows yet.
#pragma once

#include <QWidget>
#include <memory>

class ScanWidgetItemPrivate;

class ScanWidgetItem : public QWidget {
    Q_OBJECT
public:
    explicit ScanWidgetItem(QWidget* parent = nullptr);
    ~ScanWidgetItem() override;

    void setLayerId(int id);
    int getLayerId() const;
    // Each shows its value with up to six significant digits: 100, 0.125, 1.23457e+06.
    void setSpeed(double speed);
    void setLineOffset(double offset);
    void setInitialOffset(double offset);

    // The three texts, speed first.
    QStringList texts() const;

private:
    std::unique_ptr<ScanWidgetItemPrivate> d;
};
