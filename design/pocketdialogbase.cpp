// The registered maker of the PocketDialog dialog.
#include "pocketdialogbase.h"

#include "registeredmaker.h"

namespace {
// Keeps the single maker in a function-local static, built on first use, so setFactory can run
// during static initialisation and create reads the same object.
RegisteredMaker<PocketDialogBase, QWidget*>& pocketdialogbaseMaker()
{
    static RegisteredMaker<PocketDialogBase, QWidget*> maker;
    return maker;
}
} // namespace

void PocketDialogBase::setFactory(Factory factory) { pocketdialogbaseMaker().set(std::move(factory)); }

PocketDialogBase* PocketDialogBase::create(QWidget* parent) { return pocketdialogbaseMaker().make(parent); }
