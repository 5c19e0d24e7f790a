// Event bus: registration codes, delivery order, subscriber lifetime and posts from worker threads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>

#include "fluevent.h"
#include "flueventbus.h"
#include "messagecatcher.h"

namespace {
// Shared log of deliveries: receiver name, thread, payload value.
struct Delivery {
    QString receiver;
    // The thread the slot ran in, which tells a direct call from one handed over to the receiver's
    // thread. It is only compared, never dereferenced.
    QThread* thread;
    QVariant value;
};

// Subscriber that writes each delivery to a log it does not own. The log must outlive the
// receiver, which the tests ensure by declaring it first. The class has Q_OBJECT in a source file,
// so the moc include at the end is needed for it to link.
class Receiver : public QObject {
    Q_OBJECT
public:
    explicit Receiver(QString name, QList<Delivery>* log) : m_name(std::move(name)), m_log(log) {}

    // Found by its name as text, so it must stay invokable, and a rename here breaks the
    // subscriptions at run time rather than at compile time.
    Q_INVOKABLE void onTestEvent(QVariantMap data)
    {
        // A worker may read the log while the GUI thread appends to it. The lock is held to the
        // end of the slot, including the deletion below, so nothing destroyed there may take it
        // again.
        QMutexLocker lock(&logMutex());
        m_log->append({m_name, QThread::currentThread(), data.value(QStringLiteral("value"))});
        if (toDelete)
            delete toDelete.data();
    }

    static QMutex& logMutex()
    {
        // One mutex for all receivers and all logs. It is not recursive, so a slot that posted
        // directly to another receiver would block on itself.
        static QMutex m;
        return m;
    }

    // Becomes null once the object is gone, so a second delivery does not delete it twice.
    QPointer<QObject> toDelete;

private:
    QString m_name;
    QList<Delivery>* m_log;
};

// Uses the same key that onTestEvent reads; another key would log an invalid value.
QVariantMap payload(int value) { return {{QStringLiteral("value"), value}}; }

// Waits for queued deliveries on this (the GUI) thread.
bool processUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    // Each pass handles events for up to 20 ms. It returns earlier when none are pending, so the
    // loop keeps asking until done or out of time.
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a delivery made in the last pass before the timeout still counts.
    return done();
}

using FluEventBusType::EventBusReturnType;
} // namespace

TEST(FluEventBus, RegistrationCodes)
{
    QList<Delivery> log;
    Receiver receiver(QStringLiteral("A"), &log);
    // The parent has two roles: it owns the event, and it is the object whose method gets called.
    auto* event = new FluEvent(QStringLiteral("RegTopic"), QStringLiteral("onTestEvent"), &receiver);
    EXPECT_EQ(event->registerAndInit(), FluEventBusType::Success);
    // A second registration is refused, and the single log entry after the post proves that it
    // added no second delivery.
    EXPECT_EQ(event->registerAndInit(), FluEventBusType::EventInvalid);
    EXPECT_EQ(FluEventBus::getInstance()->post(QStringLiteral("RegTopic"), payload(1)), FluEventBusType::Success);
    EXPECT_EQ(log.size(), 1);

    // Built with a parent but no topic. Registration must fail without leaving an empty name in
    // the list of topics.
    auto* unnamed = new FluEvent(&receiver);
    EXPECT_EQ(unnamed->getConnectionType(), Qt::AutoConnection);
    EXPECT_EQ(unnamed->registerAndInit(), FluEventBusType::EventNameInvalid);
    EXPECT_FALSE(FluEventBus::getInstance()->getRegisteredEventsName().contains(QString()));

    EXPECT_EQ(FluEventBus::getInstance()->post(QString(), payload(1)), FluEventBusType::EventNameInvalid);
    // Success means that the post was accepted, not that anybody received it.
    EXPECT_EQ(FluEventBus::getInstance()->post(QStringLiteral("NobodyListens"), payload(1)), FluEventBusType::Success);
    EXPECT_EQ(log.size(), 1);
}

TEST(FluEventBus, DeliversInRegistrationOrderInsidePost)
{
    QList<Delivery> log;
    Receiver a(QStringLiteral("A"), &log), b(QStringLiteral("B"), &log);
    (new FluEvent(QStringLiteral("OrderTopic"), QStringLiteral("onTestEvent"), &a))->registerAndInit();
    (new FluEvent(QStringLiteral("OrderTopic"), QStringLiteral("onTestEvent"), &b))->registerAndInit();
    FluEventBus::getInstance()->post(QStringLiteral("OrderTopic"), payload(7));
    ASSERT_EQ(log.size(), 2); // synchronous: same thread, automatic connection
    EXPECT_EQ(log[0].receiver, QStringLiteral("A"));
    EXPECT_EQ(log[1].receiver, QStringLiteral("B"));
    EXPECT_EQ(log[1].value.toInt(), 7);
}

TEST(FluEventBus, SubscriptionLastsAsLongAsItsSubscriber)
{
    QList<Delivery> log;
    // Held by a smart pointer so the test can end the subscriber at a chosen moment, between two
    // posts.
    auto receiver = std::make_unique<Receiver>(QStringLiteral("A"), &log);
    (new FluEvent(QStringLiteral("LifeTopic"), QStringLiteral("onTestEvent"), receiver.get()))->registerAndInit();
    EXPECT_TRUE(FluEventBus::getInstance()->getRegisteredEventsName().contains(QStringLiteral("LifeTopic")));

    // A never-registered event of the same topic leaves the registered one alone.
    delete new FluEvent(QStringLiteral("LifeTopic"), QStringLiteral("onTestEvent"), receiver.get());
    FluEventBus::getInstance()->post(QStringLiteral("LifeTopic"), payload(1));
    EXPECT_EQ(log.size(), 1);

    // Destroys the event along with its parent, with no call to unregister. The topic must
    // disappear too, since this was its last subscriber.
    receiver.reset();
    EXPECT_FALSE(FluEventBus::getInstance()->getRegisteredEventsName().contains(QStringLiteral("LifeTopic")));
    EXPECT_EQ(FluEventBus::getInstance()->post(QStringLiteral("LifeTopic"), payload(2)), FluEventBusType::Success);
    EXPECT_EQ(log.size(), 1);
}

TEST(FluEventBus, TopicsListedInAscendingOrder)
{
    QList<Delivery> log;
    Receiver receiver(QStringLiteral("A"), &log);
    // Registered in neither ascending nor descending order, so a list kept in order of
    // registration, or its reverse, would fail.
    for (const char* topic : {"ZetaTopic", "AlphaTopic", "MidTopic"})
        (new FluEvent(QString::fromLatin1(topic), QStringLiteral("onTestEvent"), &receiver))->registerAndInit();
    QList<QString> names = FluEventBus::getInstance()->getRegisteredEventsName();
    // Drops names that do not end in Topic. The other topics in this file share that ending, so
    // the exact match also needs every earlier subscriber to have removed its entry.
    names.removeIf([](const QString& n) { return !n.endsWith(QStringLiteral("Topic")); });
    EXPECT_EQ(names,
              (QList<QString>{QStringLiteral("AlphaTopic"), QStringLiteral("MidTopic"), QStringLiteral("ZetaTopic")}));
}

TEST(FluEventBus, EventWithoutParentIsSkippedButStaysRegistered)
{
    QList<Delivery> log;
    Receiver a(QStringLiteral("A"), &log), b(QStringLiteral("B"), &log);
    auto* orphan = new FluEvent(QStringLiteral("OrphanTopic"), QStringLiteral("onTestEvent"), &a);
    orphan->registerAndInit();
    (new FluEvent(QStringLiteral("OrphanTopic"), QStringLiteral("onTestEvent"), &b))->registerAndInit();
    // Without a parent there is no object to call, although A itself is still alive. The delivery
    // must pass over this entry and go on to B.
    orphan->setParent(nullptr);
    // Nothing else owns the event after it loses its parent. Declared after both receivers, the
    // pointer deletes it before they go.
    std::unique_ptr<FluEvent> owned(orphan);
    FluEventBus::getInstance()->post(QStringLiteral("OrphanTopic"), payload(1));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].receiver, QStringLiteral("B"));
}

TEST(FluEventBus, UnknownMethodWarnsAndNextReceiverIsServed)
{
    QList<Delivery> log;
    Receiver a(QStringLiteral("A"), &log), b(QStringLiteral("B"), &log);
    (new FluEvent(QStringLiteral("BadMethodTopic"), QStringLiteral("noSuchMethod"), &a))->registerAndInit();
    (new FluEvent(QStringLiteral("BadMethodTopic"), QStringLiteral("onTestEvent"), &b))->registerAndInit();
    // Installed after both registrations, so a warning it catches comes from the post.
    MessageCatcher catcher;
    // A failed call to one receiver does not change the result of the post.
    EXPECT_EQ(FluEventBus::getInstance()->post(QStringLiteral("BadMethodTopic"), payload(1)), FluEventBusType::Success);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].receiver, QStringLiteral("B"));
    EXPECT_FALSE(catcher.matching(QStringLiteral("noSuchMethod")).isEmpty());
}

TEST(FluEventBus, ReceiverDeletingALaterSubscriberDuringDelivery)
{
    QList<Delivery> log;
    Receiver a(QStringLiteral("A"), &log);
    // A plain pointer, because A deletes this object during the delivery and a second owner would
    // delete it again.
    auto* b = new Receiver(QStringLiteral("B"), &log);
    (new FluEvent(QStringLiteral("DeleteTopic"), QStringLiteral("onTestEvent"), &a))->registerAndInit();
    (new FluEvent(QStringLiteral("DeleteTopic"), QStringLiteral("onTestEvent"), b))->registerAndInit();
    a.toDelete = b;
    // B's entry disappears while the post is still working through the subscribers. Going on with
    // a plain copied list of pointers would call a destroyed object.
    FluEventBus::getInstance()->post(QStringLiteral("DeleteTopic"), payload(1));
    ASSERT_EQ(log.size(), 1); // B is gone before its turn and is not called
    EXPECT_EQ(log[0].receiver, QStringLiteral("A"));
}

TEST(FluEventBus, RenamedEventLeavesNoDanglingEntry)
{
    QList<Delivery> log;
    auto receiver = std::make_unique<Receiver>(QStringLiteral("A"), &log);
    auto* event = new FluEvent(QStringLiteral("OldNameTopic"), QStringLiteral("onTestEvent"), receiver.get());
    event->registerAndInit();
    // The bus holds the event under the name it was registered with. Removing it by its current
    // name would search NewNameTopic and leave a dead pointer under OldNameTopic, which the post
    // below would reach.
    event->setEventName(QStringLiteral("NewNameTopic"));
    receiver.reset();
    EXPECT_FALSE(FluEventBus::getInstance()->getRegisteredEventsName().contains(QStringLiteral("OldNameTopic")));
    EXPECT_EQ(FluEventBus::getInstance()->post(QStringLiteral("OldNameTopic"), payload(1)), FluEventBusType::Success);
    EXPECT_TRUE(log.isEmpty());
}

TEST(FluEventBus, PostFromWorkerReachesGuiThreadSlot)
{
    QList<Delivery> log;
    Receiver receiver(QStringLiteral("A"), &log);
    (new FluEvent(QStringLiteral("WorkerTopic"), QStringLiteral("onTestEvent"), &receiver))->registerAndInit();
    // Written by the worker and read by the GUI thread. The start value of -1 shows whether the
    // post ever stored its result.
    std::atomic<int> result{-1};
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { result = FluEventBus::getInstance()->post(QStringLiteral("WorkerTopic"), payload(42)); }));
    worker->start();
    // Blocks the GUI thread, which works only because the automatic connection queues the call and
    // post() returns without waiting for the slot.
    worker->wait();
    EXPECT_EQ(result.load(), FluEventBusType::Success);
    ASSERT_TRUE(processUntil([&] {
        QMutexLocker lock(&Receiver::logMutex());
        return !log.isEmpty();
    }));
    // The slot ran in the thread of its receiver, not in the one that posted.
    EXPECT_EQ(log[0].thread, QThread::currentThread());
    EXPECT_EQ(log[0].value.toInt(), 42);
}

TEST(FluEventBus, QueuedDeliveryToADeletedSubscriberIsDropped)
{
    QList<Delivery> log;
    auto receiver = std::make_unique<Receiver>(QStringLiteral("A"), &log);
    (new FluEvent(QStringLiteral("DroppedTopic"), QStringLiteral("onTestEvent"), receiver.get()))->registerAndInit();
    std::unique_ptr<QThread> worker(
        QThread::create([] { FluEventBus::getInstance()->post(QStringLiteral("DroppedTopic"), payload(1)); }));
    worker->start();
    // Waiting for the thread runs no events here, so when the receiver is destroyed next the call
    // is certain to be still in the queue.
    worker->wait();
    receiver.reset(); // before the GUI thread gets to the queued call
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
}

TEST(FluEventBus, BlockingQueuedPostWaitsForTheGuiThread)
{
    QList<Delivery> log;
    Receiver receiver(QStringLiteral("A"), &log);
    auto* event = new FluEvent(QStringLiteral("BlockingTopic"), QStringLiteral("onTestEvent"), &receiver);
    // Set before registering, so the subscription is blocking from its first delivery.
    event->setConnectionType(Qt::BlockingQueuedConnection);
    event->registerAndInit();
    std::atomic<bool> returned{false};
    int seenWhenReturned = -1;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        FluEventBus::getInstance()->post(QStringLiteral("BlockingTopic"), payload(3));
        QMutexLocker lock(&Receiver::logMutex());
        // Read as soon as post() returns. A value of 1 proves that the slot had finished by then;
        // a call that was merely queued could still leave 0.
        seenWhenReturned = log.size();
        // Set last, so a GUI thread that sees true can also rely on seenWhenReturned being
        // written.
        returned = true;
    }));
    worker->start();
    // Events must be processed before wait(). Waiting first would deadlock, with the worker
    // waiting for the slot and the GUI thread waiting for the worker.
    ASSERT_TRUE(processUntil([&] { return returned.load(); }));
    worker->wait();
    EXPECT_EQ(seenWhenReturned, 1);
    // In the poster's own thread a blocking subscription is called directly instead of deadlocking.
    FluEventBus::getInstance()->post(QStringLiteral("BlockingTopic"), payload(4));
    EXPECT_EQ(log.size(), 2);
}

TEST(FluEventBus, WorkerPostsWhileGuiThreadSubscribesAndUnsubscribes)
{
    QList<Delivery> log;
    std::atomic<bool> stop{false};
    std::atomic<int> posts{0};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        while (!stop) {
            FluEventBus::getInstance()->post(QStringLiteral("ChurnTopic"), payload(1));
            // Counts finished posts, so a growing number also shows that the worker is not stuck
            // inside the bus.
            ++posts;
        }
    }));
    worker->start();
    // Churn only once the worker is really posting, even on a loaded machine.
    QElapsedTimer started;
    started.start();
    while (posts.load() == 0 && started.elapsed() < 10000)
        QThread::yieldCurrentThread();
    const int postsBefore = posts.load();
    // Runs at least 2000 rounds, then continues until 50 more posts are made or 10 seconds have
    // passed since the start. With 3 posts before the loop, it goes on until the count reaches 53.
    for (int i = 0; i < 2000 || (posts.load() < postsBefore + 50 && started.elapsed() < 10000); ++i) {
        // Queued calls run only here, when no subscriber is alive.
        if (i % 10 == 0)
            QCoreApplication::processEvents();
        auto receiver = std::make_unique<Receiver>(QStringLiteral("R"), &log);
        (new FluEvent(QStringLiteral("ChurnTopic"), QStringLiteral("onTestEvent"), receiver.get()))->registerAndInit();
        // Gives the worker a chance to post while this receiver is subscribed; it is destroyed at
        // the end of the round.
        QThread::yieldCurrentThread();
    }
    stop = true;
    // Joined before the last processEvents, so no further post can queue a call after that final
    // pass.
    worker->wait();
    QCoreApplication::processEvents();
    EXPECT_GT(postsBefore, 0);
    EXPECT_GT(posts.load(), postsBefore);
    // Every subscriber died before its queued call could run.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(FluEventBus::getInstance()->getRegisteredEventsName().contains(QStringLiteral("ChurnTopic")));
}

#include "eventbus_test.moc"
