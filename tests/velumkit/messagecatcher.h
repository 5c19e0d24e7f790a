// Collects Qt warnings while alive, so a test can fail on a style sheet Qt could not parse.
#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Puts a Qt message handler in place for the object's lifetime and stores each message it
// receives, of whatever type, in one static list guarded by a mutex. Destruction puts the earlier
// handler back.
class MessageCatcher {
public:
    MessageCatcher()
    {
        QMutexLocker lock(&mutex());
        // The list is static and outlives a catcher, so a new one first drops what an earlier one
        // collected.
        messages().clear();
        m_previous = qInstallMessageHandler(&MessageCatcher::handle);
    }
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    QStringList all() const
    {
        QMutexLocker lock(&mutex());
        return messages();
    }
    QStringList matching(const QString& needle) const { return all().filter(needle); }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker lock(&mutex());
        messages().append(message);
    }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    QtMessageHandler m_previous = nullptr;
};
