// One subscription of the event bus: a topic and the method of its parent (the receiver) that the bus invokes.
#include "fluevent.h"

#include "flueventbus.h"
#include "flueventbusprivate.h"
#include "flueventprivate.h"

// Stores topic, method name and connection type, and connects their owner to the bus singleton.
// Constructing it does not subscribe: registerAndInit does, so topic and method should be set
// before that call.
FluEvent::FluEvent(QObject* parent) : QObject(parent), d(std::make_unique<FluEventPrivate>(this)) {}

FluEvent::FluEvent(QString eventName, QString functionName, QObject* parent)
    : QObject(parent), d(std::make_unique<FluEventPrivate>(this))
{
    d->eventName = std::move(eventName);
    d->functionName = std::move(functionName);
}

// Also runs for an event that was never registered, so the bus must accept one it does not know.
// The private data is still intact here, because members are destroyed after this body.
FluEvent::~FluEvent() { FluEventBus::getInstance()->d->unregisterEvent(this); }

FluEventBusType::EventBusReturnType FluEvent::registerAndInit()
{
    return FluEventBus::getInstance()->d->registerEvent(this);
}

QString FluEvent::getEventName() const { return d->eventName; }

void FluEvent::setEventName(QString eventName)
{
    // Stores the name without calling the bus; the signal follows even if the name is the same.
    d->eventName = std::move(eventName);
    emit pEventNameChanged();
}

QString FluEvent::getFunctionName() const { return d->functionName; }

void FluEvent::setFunctionName(QString functionName)
{
    d->functionName = std::move(functionName);
    emit pFunctionNameChanged();
}

Qt::ConnectionType FluEvent::getConnectionType() const { return d->connectionType; }

void FluEvent::setConnectionType(Qt::ConnectionType connectionType)
{
    d->connectionType = connectionType;
    emit pConnectionTypeChanged();
}
