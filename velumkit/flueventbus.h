// In-process publish and subscribe: a named topic with a string-keyed variant map, delivered to subscribers.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

#include "flueventbustype.h"
#include "velumkit_global.h"

class FluEvent;
class FluEventBusPrivate;

class VELUMKIT_EXPORT FluEventBus : public QObject {
    Q_OBJECT
public:
    static FluEventBus* getInstance();

    // Delivers to every receiver of the topic in registration order; may be called from any thread.
    FluEventBusType::EventBusReturnType post(const QString& eventName, const QMap<QString, QVariant>& data);
    // Topics with at least one registered event, in ascending order.
    QList<QString> getRegisteredEventsName() const;

private:
    friend class FluEvent;
    FluEventBus();
    ~FluEventBus() override;

    std::unique_ptr<FluEventBusPrivate> d;
};
