// A maker that a higher folder registers at start for a lower folder's interface; read and set under a lock.
#pragma once

#include <QMutex>
#include <functional>

template <typename Product, typename... Args> class RegisteredMaker {
public:
    using Maker = std::function<Product*(Args...)>;

    void set(Maker newMaker)
    {
        QMutexLocker lock(&mutex);
        maker = std::move(newMaker);
    }

    // Null while nothing is registered.
    Product* make(Args... args) const
    {
        Maker current;
        {
            QMutexLocker lock(&mutex);
            current = maker;
        }
        return current ? current(args...) : nullptr;
    }

private:
    mutable QMutex mutex;
    Maker maker;
};
