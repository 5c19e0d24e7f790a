// Children of the relief preview dialog.
#pragma once

#include <QObject>

class DlgEmbossVisualizer;
class GLEmbossWidget;
class QWidget;

class DlgEmbossVisualizerPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgEmbossVisualizerPrivate(DlgEmbossVisualizer* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    // One look in both themes: the view fills the body.
    void applyStyleSheet();
    void createConnections();

    DlgEmbossVisualizer* q_ptr = nullptr;
    QWidget* body = nullptr;
    GLEmbossWidget* view = nullptr;
};
