// One subscription of the event bus: a topic and the method of its parent (the receiver) that the bus invokes.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "flueventbustype.h"
#include "velumkit_global.h"

class FluEventPrivate;

class VELUMKIT_EXPORT FluEvent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString pEventName READ getEventName WRITE setEventName NOTIFY pEventNameChanged)
    Q_PROPERTY(QString pFunctionName READ getFunctionName WRITE setFunctionName NOTIFY pFunctionNameChanged)
    Q_PROPERTY(
        Qt::ConnectionType pConnectionType READ getConnectionType WRITE setConnectionType NOTIFY pConnectionTypeChanged)
public:
    explicit FluEvent(QObject* parent = nullptr);
    // new FluEvent("DeviceCoordInfo", "onDeviceCoordInfoEvent", receiver)
    FluEvent(QString eventName, QString functionName, QObject* parent = nullptr);
    // Leaves the bus before the receiver's method can be called on a dead object.
    ~FluEvent() override;

    FluEventBusType::EventBusReturnType registerAndInit();

    QString getEventName() const;
    void setEventName(QString eventName);
    QString getFunctionName() const;
    void setFunctionName(QString functionName);
    Qt::ConnectionType getConnectionType() const;
    void setConnectionType(Qt::ConnectionType connectionType);

signals:
    void pEventNameChanged();
    void pFunctionNameChanged();
    void pConnectionTypeChanged();

private:
    std::unique_ptr<FluEventPrivate> d;
};
