// The one-at-a-time export worker.
#include "qc_exportrunner.h"

#include <exception>
#include <utility>

#include <QLoggingCategory>

#include "lc_toolpathlog.h"

QC_ExportRunner::~QC_ExportRunner() { wait(); }

bool QC_ExportRunner::start(const Taker& take, Kind kind)
{
    std::lock_guard<std::mutex> guard(lock);
    if (running.load() && (kind == Kind::Background || !background.load())) {
        return false;
    }
    // The previous worker has finished (only its thread object is left), or writes for a view and is waited for.
    if (worker.joinable()) {
        worker.join();
    }
    Writer write = take();
    if (!write) {
        return false;
    }
    running.store(true);
    background.store(kind == Kind::Background);
    ++started;
    worker = std::thread([this, write = std::move(write)] {
        // A writer reports its own failures; one that throws must still free the next export.
        try {
            write();
        } catch (const std::exception& e) {
            qCWarning(lcToolpath) << "export failed:" << e.what();
        } catch (...) {
            qCWarning(lcToolpath) << "export failed";
        }
        running.store(false);
    });
    return true;
}

void QC_ExportRunner::wait()
{
    std::lock_guard<std::mutex> guard(lock);
    if (worker.joinable()) {
        worker.join();
    }
}
