// Seam through which clip-art reaches the SVG import, which lives in the file formats above the entities.
#include "rs_clipartloader.h"

#include <atomic>

namespace {
std::atomic<RS_ClipartLoader::InsertFn> insertFn{nullptr};
}

void RS_ClipartLoader::setInsertToContainer(InsertFn fn) { insertFn.store(fn); }

bool RS_ClipartLoader::hasLoader() { return insertFn.load() != nullptr; }

bool RS_ClipartLoader::insertToContainer(RS_EntityContainer* container, const std::string& path)
{
    InsertFn fn = insertFn.load();
    if (fn == nullptr || container == nullptr) {
        return false;
    }
    return fn(container, path);
}
