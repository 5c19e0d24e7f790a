// The registered maker of the job preview dialog.
#include "previewdialogmaker.h"

#include "registeredmaker.h"

namespace {
using PreviewMaker = RegisteredMaker<QDialog, QWidget*, const std::vector<float>*, const std::vector<float>*, long>;

PreviewMaker& previewDialogMaker()
{
    // Built on the first call, so a maker registered during the static initialisation of another
    // source file still finds it constructed. Both set and make go through this one instance.
    static PreviewMaker maker;
    return maker;
}
} // namespace

void PreviewDialogMaker::set(Maker maker) { previewDialogMaker().set(std::move(maker)); }

QDialog* PreviewDialogMaker::make(QWidget* parent, const std::vector<float>* positions,
                                  const std::vector<float>* colours, long estimatedSeconds)
{
    return previewDialogMaker().make(parent, positions, colours, estimatedSeconds);
}
