// The registered maker of the ToolLibraryDialog dialog.
#include "toollibrarydialogbase.h"

#include "registeredmaker.h"

namespace {
// Holds the one maker that setFactory fills and create calls; as a function-local static it exists
// from its first use, whichever of the two comes first.
RegisteredMaker<ToolLibraryDialogBase, QWidget*>& toollibrarydialogbaseMaker()
{
    static RegisteredMaker<ToolLibraryDialogBase, QWidget*> maker;
    return maker;
}
} // namespace

void ToolLibraryDialogBase::setFactory(Factory factory) { toollibrarydialogbaseMaker().set(std::move(factory)); }

ToolLibraryDialogBase* ToolLibraryDialogBase::create(QWidget* parent)
{
    return toollibrarydialogbaseMaker().make(parent);
}
