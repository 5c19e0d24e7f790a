// The registered maker of the StockSetupDialog dialog.
#include "stocksetupdialogbase.h"

#include "registeredmaker.h"

namespace {
// Keeps one maker for the stock dialog: setFactory stores it and create calls it. The
// function-local static is built on first use, so registration works during static start-up too.
RegisteredMaker<StockSetupDialogBase, QWidget*>& stocksetupdialogbaseMaker()
{
    static RegisteredMaker<StockSetupDialogBase, QWidget*> maker;
    return maker;
}
} // namespace

void StockSetupDialogBase::setFactory(Factory factory) { stocksetupdialogbaseMaker().set(std::move(factory)); }

StockSetupDialogBase* StockSetupDialogBase::create(QWidget* parent) { return stocksetupdialogbaseMaker().make(parent); }
