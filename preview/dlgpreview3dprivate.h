// Children of the 3D preview dialog; one look and one title in every theme and language.
#pragma once

#include <QObject>

class DlgPreview3D;
class Preview3DWidget;
class QWidget;

class DlgPreview3DPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgPreview3DPrivate(DlgPreview3D* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();

    DlgPreview3D* q_ptr = nullptr;
    QWidget* body = nullptr;
    Preview3DWidget* view = nullptr;
};
