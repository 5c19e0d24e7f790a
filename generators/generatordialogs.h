// The design dialogs as the main window runs them, and the clip-art panel a project tab shows: each dialog is made
// for one modal run over its parent and its canvas tool is ended by how the run ended; the creation dialog is made
// once and kept.
#pragma once

#include <QPointer>
#include <functional>

#include "designdialogs.h"

class DlgCreation;

class GeneratorDialogs : public DesignDialogs {
public:
    // filesDir: the data "files" folder, whose "library" folder holds the user's clip-art.
    explicit GeneratorDialogs(std::function<QString()> filesDir);
    ~GeneratorDialogs() override;

    void runArray(QWidget* parent, QC_ApplicationWindow& facade) override;
    void runArrayCircular(QWidget* parent, QC_ApplicationWindow& facade, double centreX, double centreY) override;
    void runOffset(QWidget* parent, QC_ApplicationWindow& facade) override;
    void runImageTrace(QWidget* parent, QC_ApplicationWindow& facade, const QString& path, bool checkImage) override;
    bool runCreation(QWidget* parent, QC_ApplicationWindow& facade) override;
    void requestCreationRedraw() override;
    QWidget* makeClipartPanel(QWidget* parent) override;

    // The kept creation dialog; null before the first run and after its parent went.
    DlgCreation* creationDialog() const { return creation; }

    // The font the boxes' labels are drawn with: the one the text tool starts with.
    static QString labelFontPath();

private:
    std::function<QString()> filesDir;
    QPointer<DlgCreation> creation;
};
