// The parameter forms of the material library dialog, one per processing kind: line engraving, fill engraving,
// image engraving and line cutting. Display forms: they show starting values and hand nothing on.
#pragma once

#include <QWidget>
#include <memory>

class MaterialParameterFormPrivate;

class MaterialParameterForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { LineEngrave, FillEngrave, ImageEngrave, LineCut };

    MaterialParameterForm(Kind kind, QWidget* parent);
    ~MaterialParameterForm() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<MaterialParameterFormPrivate> d;
};

class MaterialLineEngrave : public MaterialParameterForm {
    Q_OBJECT
public:
    explicit MaterialLineEngrave(QWidget* parent = nullptr) : MaterialParameterForm(Kind::LineEngrave, parent) {}
};

class MaterialFillEngrave : public MaterialParameterForm {
    Q_OBJECT
public:
    explicit MaterialFillEngrave(QWidget* parent = nullptr) : MaterialParameterForm(Kind::FillEngrave, parent) {}
};

class MaterialImageEngrave : public MaterialParameterForm {
    Q_OBJECT
public:
    explicit MaterialImageEngrave(QWidget* parent = nullptr) : MaterialParameterForm(Kind::ImageEngrave, parent) {}
};

// Built like the line engraving form; the library dialog offers no tab for it yet.
class MaterialLineCut : public MaterialParameterForm {
    Q_OBJECT
public:
    explicit MaterialLineCut(QWidget* parent = nullptr) : MaterialParameterForm(Kind::LineCut, parent) {}
};
