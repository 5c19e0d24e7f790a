// The design dialogs' runs.
#include "generatordialogs.h"

#include "clipartwidget.h"
#include "dlgarray.h"
#include "dlgarraycircular.h"
#include "dlgcreation.h"
#include "dlgimagetrace.h"
#include "dlgoffset.h"
#include "flufontfolders.h"
#include "qc_applicationwindow.h"

namespace {
// The font the interface asks for first, as the text tool does.
const QString kLabelFont = QStringLiteral("Microsoft YaHei");

// One modal run of a parameter dialog over its parent; the dialog then ends its tool by the result.
template <class Dialog, class Prepare> void runModal(QWidget* parent, QC_ApplicationWindow& facade, Prepare prepare)
{
    Dialog dialog(facade, parent);
    dialog.moveToCenter();
    prepare(dialog);
    dialog.commit(dialog.exec());
}
} // namespace

GeneratorDialogs::GeneratorDialogs(std::function<QString()> filesDir) : filesDir(std::move(filesDir)) {}

GeneratorDialogs::~GeneratorDialogs() = default;

void GeneratorDialogs::runArray(QWidget* parent, QC_ApplicationWindow& facade)
{
    runModal<DlgArray>(parent, facade, [](DlgArray&) {});
}

void GeneratorDialogs::runArrayCircular(QWidget* parent, QC_ApplicationWindow& facade, double centreX, double centreY)
{
    runModal<DlgArrayCircular>(
        parent, facade, [centreX, centreY](DlgArrayCircular& dialog) { dialog.setEntityCenter(centreX, centreY); });
}

void GeneratorDialogs::runOffset(QWidget* parent, QC_ApplicationWindow& facade)
{
    runModal<DlgOffset>(parent, facade, [](DlgOffset&) {});
}

void GeneratorDialogs::runImageTrace(QWidget* parent, QC_ApplicationWindow& facade, const QString& path,
                                     bool checkImage)
{
    DlgImageTrace dialog(facade, parent);
    dialog.setOriginalPath(path);
    dialog.commit(dialog.exec(), checkImage);
}

bool GeneratorDialogs::runCreation(QWidget* parent, QC_ApplicationWindow& facade)
{
    // The labels use the program's default font; without any font they are left out, the shapes still come.
    facade.setDefaultFontPath(labelFontPath().toStdString());
    if (!creation)
        creation = new DlgCreation(facade, parent);
    creation->moveToCenter();
    return creation->exec() == QDialog::Accepted;
}

void GeneratorDialogs::requestCreationRedraw()
{
    if (creation)
        creation->requestRedraw();
}

QWidget* GeneratorDialogs::makeClipartPanel(QWidget* parent)
{
    return new ClipartWidget(filesDir() + QStringLiteral("/library"), parent);
}

QString GeneratorDialogs::labelFontPath()
{
    const QMap<QString, QString> fonts = FluFontFolders::scan(FluFontFolders::folders());
    const int index = FluFontFolders::defaultIndex(fonts, kLabelFont);
    return index < fonts.size() ? std::next(fonts.cbegin(), index).value() : QString();
}
