// In-process publish and subscribe: a named topic with a string-keyed variant map, delivered to subscribers.
#include "flueventbus.h"

#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include "fluevent.h"
#include "flueventbusprivate.h"

namespace {

// Wakes a poster waiting on a blocking delivery once the queued call has run or was dropped with its event.
struct DeliveryDone {
    explicit DeliveryDone(std::shared_ptr<QSemaphore> s) : semaphore(std::move(s)) {}
    DeliveryDone(const DeliveryDone&) = delete;
    DeliveryDone& operator=(const DeliveryDone&) = delete;
    ~DeliveryDone() { semaphore->release(); }
    std::shared_ptr<QSemaphore> semaphore;
};
} // namespace

FluEventBus* FluEventBus::getInstance()
{
    // Function-level statics: built on first use, thread-safely; the instance is never deleted.
    static QMutex mutex;
    static FluEventBus* instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new FluEventBus();
    return instance;
}

FluEventBus::FluEventBus() : d(std::make_unique<FluEventBusPrivate>(this))
{
    qRegisterMetaType<FluEventBusType::EventBusReturnType>("FluEventBusType::EventBusReturnType");
}

FluEventBus::~FluEventBus() = default;

FluEventBusType::EventBusReturnType FluEventBus::post(const QString& eventName, const QMap<QString, QVariant>& data)
{
    return d->post(eventName, data);
}

QList<QString> FluEventBus::getRegisteredEventsName() const { return d->registeredNames(); }

FluEventBusType::EventBusReturnType FluEventBusPrivate::registerEvent(FluEvent* event)
{
    if (!event)
        return FluEventBusType::EventInvalid;
    const QString name = event->getEventName();
    if (name.isEmpty())
        return FluEventBusType::EventNameInvalid;
    QMutexLocker lock(&mutex);
    auto it = registry.find(name);
    if (it == registry.end()) {
        registry.insert(name, QList<FluEvent*>{event});
        return FluEventBusType::Success;
    }
    if (it->contains(event))
        return FluEventBusType::EventInvalid;
    it->append(event);
    return FluEventBusType::Success;
}

void FluEventBusPrivate::unregisterEvent(FluEvent* event)
{
    if (!event)
        return;
    QMutexLocker lock(&mutex);
    // Search every topic, not only the current name: a renamed event must not stay behind as a dangling pointer.
    for (auto it = registry.begin(); it != registry.end();) {
        it->removeOne(event);
        if (it->isEmpty())
            it = registry.erase(it);
        else
            ++it;
    }
}

QList<QString> FluEventBusPrivate::registeredNames() const
{
    QMutexLocker lock(&mutex);
    return registry.keys();
}

void FluEventBusPrivate::deliver(FluEvent* event, const QVariantMap& data)
{
    QObject* receiver = event->parent();
    if (!receiver)
        return;
    const QByteArray method = event->getFunctionName().toLocal8Bit();
    // An unknown method draws Qt's own warning; the next receiver is served regardless.
    QMetaObject::invokeMethod(receiver, method.constData(), Qt::DirectConnection, Q_ARG(QVariantMap, data));
}

FluEventBusType::EventBusReturnType FluEventBusPrivate::post(const QString& eventName, const QVariantMap& data)
{
    if (eventName.isEmpty())
        return FluEventBusType::EventNameInvalid;

    // Calls made in this thread run after the lock is released, so a receiver may subscribe or unsubscribe;
    // the guarded pointers skip events deleted meanwhile. Calls into other threads are queued on the event
    // while the lock keeps it alive; a queued call dies with its event.
    struct Step {
        QPointer<FluEvent> directEvent;
        std::shared_ptr<QSemaphore> blockingDone;
    };
    QList<Step> steps;
    QThread* const current = QThread::currentThread();
    {
        QMutexLocker lock(&mutex);
        const auto it = registry.constFind(eventName);
        if (it == registry.constEnd())
            return FluEventBusType::Success;
        for (FluEvent* event : *it) {
            const Qt::ConnectionType type = event->getConnectionType();
            const bool sameThread = event->thread() == current;
            if (type == Qt::DirectConnection
                || (sameThread && (type == Qt::AutoConnection || type == Qt::BlockingQueuedConnection))) {
                steps.append({QPointer<FluEvent>(event), nullptr});
            } else if (type == Qt::BlockingQueuedConnection) {
                auto semaphore = std::make_shared<QSemaphore>();
                auto done = std::make_shared<DeliveryDone>(semaphore);
                QMetaObject::invokeMethod(
                    event, [event, data, done]() { deliver(event, data); }, Qt::QueuedConnection);
                steps.append({QPointer<FluEvent>(), semaphore});
            } else {
                QMetaObject::invokeMethod(
                    event, [event, data]() { deliver(event, data); }, Qt::QueuedConnection);
            }
        }
    }
    for (const Step& step : steps) {
        if (step.blockingDone)
            step.blockingDone->acquire();
        else if (step.directEvent)
            deliver(step.directEvent.data(), data);
    }
    return FluEventBusType::Success;
}
