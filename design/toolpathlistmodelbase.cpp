// The registered maker of the CNC palette's toolpath list model.
#include "toolpathlistmodelbase.h"

#include "registeredmaker.h"

namespace {
RegisteredMaker<ToolpathListModelBase, QObject*>& toolpathModelMaker()
{
    static RegisteredMaker<ToolpathListModelBase, QObject*> maker;
    return maker;
}
} // namespace

void ToolpathListModelBase::setFactory(Factory factory) { toolpathModelMaker().set(std::move(factory)); }

ToolpathListModelBase* ToolpathListModelBase::create(QObject* parent) { return toolpathModelMaker().make(parent); }
