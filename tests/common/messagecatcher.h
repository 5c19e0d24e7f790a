// Collects Qt's log messages while alive, so a test can check what the code reported without reading stderr.
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Swaps in a process-wide Qt message handler that appends each message's text and category to two
// static lists under one mutex; the read-outs return copies. Messages are not passed on to the
// earlier handler. The lists are shared, so constructing a second catcher empties what the first
// collected, and nested catchers must end in reverse order for the right handler to return.
class MessageCatcher {
public:
    MessageCatcher()
    {
        QMutexLocker lock(&mutex());
        messages().clear();
        categories().clear();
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
    // The messages of one logging category ("tk.formats"), in order.
    QStringList inCategory(const QString& category) const
    {
        // Nothing may log while this lock is held: handle would wait on the same non-recursive
        // mutex.
        QMutexLocker lock(&mutex());
        QStringList found;
        for (int i = 0; i < messages().size(); ++i) {
            if (categories().at(i) == category) {
                found.append(messages().at(i));
            }
        }
        return found;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        QMutexLocker lock(&mutex());
        messages().append(message);
        // A null category is stored as empty text, keeping both lists equally long for the index
        // pairing in inCategory.
        categories().append(QString::fromUtf8(context.category != nullptr ? context.category : ""));
    }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }
    static QStringList& categories()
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
