// The registered maker of the ContourDialog dialog.
#include "contourdialogbase.h"

#include "registeredmaker.h"

namespace {
RegisteredMaker<ContourDialogBase, QWidget*>& contourdialogbaseMaker()
{
    // Built on the first call, so a registration made during another file's static initialisation
    // still finds it; setFactory and create share this one instance.
    static RegisteredMaker<ContourDialogBase, QWidget*> maker;
    return maker;
}
} // namespace

void ContourDialogBase::setFactory(Factory factory) { contourdialogbaseMaker().set(std::move(factory)); }

ContourDialogBase* ContourDialogBase::create(QWidget* parent) { return contourdialogbaseMaker().make(parent); }
