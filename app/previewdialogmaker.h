// The job preview dialog that the main window's preview command runs; the preview folder, above this one,
// registers its maker at start.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class PreviewDialogMaker {
public:
    // The dialog shows the caller's arrays (x, y, z and r, g, b per vertex) without copying them: the caller keeps
    // them alive and unchanged for the dialog's life.
    using Maker = std::function<QDialog*(QWidget* parent, const std::vector<float>* positions,
                                         const std::vector<float>* colours, long estimatedSeconds)>;

    // Empty unregisters.
    static void set(Maker maker);
    // Null while no maker is registered.
    static QDialog* make(QWidget* parent, const std::vector<float>* positions, const std::vector<float>* colours,
                         long estimatedSeconds);
};
