// Registry of the event bus: topic name to subscriptions in registration order, under one lock.
#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

#include "flueventbustype.h"

class FluEvent;
class FluEventBus;

class FluEventBusPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluEventBusPrivate(FluEventBus* q) : q_ptr(q) {}

    FluEventBusType::EventBusReturnType registerEvent(FluEvent* event);
    void unregisterEvent(FluEvent* event);
    FluEventBusType::EventBusReturnType post(const QString& eventName, const QVariantMap& data);
    QList<QString> registeredNames() const;

    // Invokes the event's named method on its parent, in the calling thread.
    static void deliver(FluEvent* event, const QVariantMap& data);

    FluEventBus* q_ptr = nullptr;
    // Posts come from worker threads while the GUI thread registers and deletes subscribers.
    mutable QMutex mutex;
    QMap<QString, QList<FluEvent*>> registry;
};
