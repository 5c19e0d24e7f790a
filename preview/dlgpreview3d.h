// The main window's 3D preview: a fixed-size modal window filled by one placeholder view.
#pragma once

#include <QDialog>
#include <memory>

class DlgPreview3DPrivate;
class Preview3DWidget;

class DlgPreview3D : public QDialog {
    Q_OBJECT
public:
    explicit DlgPreview3D(QWidget* parent = nullptr);
    ~DlgPreview3D() override;

    Preview3DWidget* view() const;

private:
    std::unique_ptr<DlgPreview3DPrivate> d;
};
