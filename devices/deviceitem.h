// A row of the device lists: the device glyph and a name.
#pragma once

#include <QWidget>
#include <memory>

class DeviceItemPrivate;
class QListWidget;

class DeviceItem : public QWidget {
    Q_OBJECT
public:
    explicit DeviceItem(QWidget* parent = nullptr);
    ~DeviceItem() override;

    void setText(const QString& text);
    QString getText() const;

    // Rebuilds the list's rows, one 34-pixel row per name, in order.
    static void fillList(QListWidget* list, const QStringList& names);

private:
    std::unique_ptr<DeviceItemPrivate> d;
};
