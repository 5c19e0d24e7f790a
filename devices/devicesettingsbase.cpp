// The basic page of the device settings.
#include "devicesettingsbase.h"

#include <QListView>

#include "devicesettingsbaseprivate.h"
#include "flubasefourpoint.h"
#include "flubasepoint.h"
#include "flucheckbox.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluthemefollow.h"
#include "flutoolbutton.h"
#include "fluutils.h"
#include "fluvboxlayout.h"
#include "lasermodeanswers.h"

namespace {
// Builds the basic settings page as two columns of input widgets and restyles it when the theme
// changes. Construction runs in a fixed order: the theme mode is stored, setupUi creates the
// widgets and ends by styling them, and createConnections then registers the restyle for later
// changes. applyStyleSheet walks the pointers and lists that setupUi fills, so it cannot run
// earlier. Callers set the work area through showWorkArea and read it back from the same two
// boxes.
constexpr int kBoxHeight = 32;
constexpr double kAreaMax = 1000.0;
constexpr double kOffsetLimit = 1000.0;
// Start value of the four boxes pairRow makes: both laser offsets and both end point coordinates.
constexpr double kInitialOffset = -5.0;

FluDoubleSpinBox* valueBox(QWidget* parent, int width, double min, double max, double value)
{
    auto* box = new FluDoubleSpinBox(parent);
    FluScale::setFixedSize(box, width, kBoxHeight);
    // The range goes in before the value because a Qt double spin box clamps to the range in
    // force: under Qt's default of 0 to 99.99, a start of 500 would become 99.99 and -5 would
    // become 0.
    box->setRange(min, max);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

FluCheckBox* checkBox(const char* text, QWidget* parent)
{
    // The callers pass Chinese literals as plain bytes, so the text is decoded explicitly as
    // UTF-8.
    auto* box = new FluCheckBox(QString::fromUtf8(text), parent);
    box->setChecked(true);
    return box;
}
} // namespace

void DeviceSettingsBasePrivate::setupUi()
{
    QWidget* page = q_ptr;
    // Records each label it makes in labels, which is how the restyle reaches it; a FluText
    // created directly would be left out of that loop.
    auto label = [this, page](const char* text) {
        auto* l = new FluText(QString::fromUtf8(text), page);
        labels.append(l);
        return l;
    };
    auto* outer = new FluHBoxLayout(page);
    outer->setSpacing(20);
    outer->setContentsMargins(0, 20, 0, 0);

    auto* left = new FluVBoxLayout();
    left->setSpacing(25);
    left->setContentsMargins(0, 0, 0, 0);
    // Has no parent because outer is already the page's layout; left takes it over in addLayout
    // below.
    auto* grid = new FluGridLayout(nullptr);
    grid->setSpacing(15);
    grid->setContentsMargins(0, 0, 0, 0);
    widthBox = valueBox(page, 137, 0, kAreaMax, 500);
    heightBox = valueBox(page, 137, 0, kAreaMax, 400);
    startCombo = new FluComboBox(page);
    FluScale::setFixedSize(startCombo, 140, kBoxHeight);
    startCombo->setText(QStringLiteral("Current Position"));
    workOrigin = new FluBaseFourPoint(page);
    jobOrigin = new FluBasePoint(page);
    grid->addWidget(label("工作尺寸"), 0, 0);
    grid->addWidget(label("工作原点"), 0, 3);
    grid->addWidget(label("宽度"), 1, 0);
    grid->addWidget(widthBox, 1, 1);
    grid->addWidget(label("高度"), 2, 0);
    grid->addWidget(heightBox, 2, 1);
    grid->addWidget(label("开始位置"), 3, 0);
    grid->addWidget(startCombo, 3, 1);
    grid->addWidget(label("作业原点"), 3, 3);
    // The spans keep the two pickers apart: this one covers rows 1 to 2 and columns 4 to 5, the
    // next one rows 3 to 5 and columns 4 to 6.
    grid->addWidget(workOrigin, 1, 4, 2, 2);
    grid->addWidget(jobOrigin, 3, 4, 3, 3);
    left->addLayout(grid);

    // Adds a titled column at the current end of left and returns it to be filled, so the groups
    // appear on the page in the order of the calls below.
    auto group = [&](const char* title) {
        auto* column = new FluVBoxLayout();
        column->setSpacing(15);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(label(title));
        left->addLayout(column);
        return column;
    };
    // Takes the pointers by reference: the new boxes are stored straight into the caller's
    // members, such as offsetX and offsetY, where applyStyleSheet later finds them.
    auto pairRow = [&](FluDoubleSpinBox*& x, FluDoubleSpinBox*& y) {
        auto* row = new FluHBoxLayout();
        row->setSpacing(8);
        x = valueBox(page, 120, -kOffsetLimit, kOffsetLimit, kInitialOffset);
        y = valueBox(page, 120, -kOffsetLimit, kOffsetLimit, kInitialOffset);
        row->addWidget(label("X"));
        row->addWidget(x);
        row->addStretch();
        row->addWidget(label("Y"));
        row->addWidget(y);
        return row;
    };
    FluVBoxLayout* zGroup = group("Z轴控制");
    auto* zRow = new FluHBoxLayout();
    zRow->setContentsMargins(0, 0, 20, 0);
    enableZ = checkBox("启用Z轴", page);
    reverseZ = checkBox("反转Z轴", page);
    zRow->addWidget(enableZ);
    zRow->addStretch();
    zRow->addWidget(reverseZ);
    zGroup->addLayout(zRow);
    FluVBoxLayout* offsetGroup = group("激光偏移");
    enableOffset = checkBox("启用激光偏移", page);
    offsetGroup->addWidget(enableOffset);
    offsetGroup->addLayout(pairRow(offsetX, offsetY));
    FluVBoxLayout* endGroup = group("结束点位置");
    returnToEnd = checkBox("返回结束点位置", page);
    endGroup->addWidget(returnToEnd);
    endGroup->addLayout(pairRow(endX, endY));
    left->addStretch();

    auto* right = new FluVBoxLayout();
    right->setSpacing(15);
    right->setContentsMargins(30, 0, 0, 0);
    right->addWidget(label("扫描偏移调整"));
    enableScan = checkBox("启用扫描偏移调整", page);
    right->addWidget(enableScan);
    scanWidget = new QWidget(page);
    scanWidget->setObjectName(QStringLiteral("ScanWidget"));
    // Has the widget paint the background that the page's style sheet gives to its object name.
    scanWidget->setAttribute(Qt::WA_StyledBackground, true);
    auto* scanColumn = new FluVBoxLayout(scanWidget);
    scanColumn->setSpacing(0);
    scanColumn->setContentsMargins(0, 0, 0, 0);
    auto* tools = new FluHBoxLayout();
    tools->setSpacing(0);
    tools->setContentsMargins(0, 0, 10, 0);
    tools->addStretch();
    // The array order is the left-to-right order of the buttons; the stretch before them pushes
    // the row to the right edge. The last icon is drawn at 15 instead of 20, inside a button of
    // the same size.
    const struct {
        FluIconType::IconName icon;
        int size;
    } kTools[] = {{FluIconType::AddFile, 20},
                  {FluIconType::UpFile, 20},
                  {FluIconType::DownFile, 20},
                  {FluIconType::LayerDelete, 15}};
    for (const auto& tool : kTools) {
        auto* button = new FluToolButton(scanWidget);
        FluScale::setFixedSize(button, 32, 32);
        button->setIcon(tool.icon);
        button->setIconSize(tool.size);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        tools->addWidget(button);
        scanTools.append(button);
    }
    scanColumn->addLayout(tools);
    scanList = new QListView(scanWidget);
    scanList->setObjectName(QStringLiteral("ScanListView"));
    scanColumn->addWidget(scanList);
    right->addWidget(scanWidget);
    right->addSpacing(FluScale::scaled(10));
    laserModeAnswers = new LaserModeAnswers(page);
    right->addWidget(laserModeAnswers);
    right->addStretch();

    outer->addLayout(left);
    // With a stretch of 1 against the left column's 0, spare width goes to the scan column.
    outer->addLayout(right, 1);
    applyStyleSheet();
}

void DeviceSettingsBasePrivate::applyStyleSheet()
{
    const bool dark = themeMode == FluThemeType::Dark;
    const QString scan = dark ? QStringLiteral("#363636") : QStringLiteral("#F5F5F5");
    const QString table = dark ? QStringLiteral("#3B3B3B") : QStringLiteral("#FFFFFF");
    // The selectors match object names, so renaming a widget drops its rule. In the dark theme %1
    // becomes #363636, the background of ScanWidget.
    q_ptr->setStyleSheet(QStringLiteral("#ScanWidget{background:%1;}#ScanTableWidget{background:%2;}"
                                        "#ScanListWidget{background:%2;border:none;}#ListWidget{outline:0px;}"
                                        "#ListWidget::item:hover{background:#E5F3FF;}"
                                        "#ListWidget::item:selected:active{background:#CCE8FF;border:1px solid #0078D4;"
                                        "border-radius:2px;}#ListWidget::item:selected:!active{background:#D9D9D9;}"
                                        "#ScanListView{border:none;background:transparent;}")
                             .arg(scan, table));
    for (FluText* label : labels)
        label->applyStyleSheet();
    // These boxes are kept in no list, so a spin box added to the page must be named here as well
    // to be restyled.
    for (FluDoubleSpinBox* box : {widthBox, heightBox, offsetX, offsetY, endX, endY})
        box->applyStyleSheet();
    startCombo->applyStyleSheet();
    for (FluToolButton* tool : scanTools)
        tool->applyStyleSheet();
}

void DeviceSettingsBasePrivate::createConnections()
{
    // applyStyleSheet reads the themeMode field, not FluTheme, so the field's address is handed
    // over together with the restyle.
    FluThemeFollow::follow(this, &themeMode, [this] { applyStyleSheet(); });
}

DeviceSettingsBase::DeviceSettingsBase(QWidget* parent)
    : QWidget(parent), d(std::make_unique<DeviceSettingsBasePrivate>(this))
{
    // Must come before setupUi, whose closing applyStyleSheet call already picks its colours by
    // this field.
    d->themeMode = FluTheme::getInstance()->getThemeMode();
    d->setupUi();
    d->createConnections();
}

// Defaulted here, where DeviceSettingsBasePrivate is a complete type, as deleting it through the
// unique_ptr requires.
DeviceSettingsBase::~DeviceSettingsBase() = default;

void DeviceSettingsBase::showWorkArea(double width, double height)
{
    d->widthBox->setValue(width);
    d->heightBox->setValue(height);
}

// Reads the box itself, so the result in millimetres includes what the user has typed since
// showWorkArea.
double DeviceSettingsBase::getWorkWidth() const { return d->widthBox->value(); }

double DeviceSettingsBase::getWorkHeight() const { return d->heightBox->value(); }

// The page stays the owner as the widget's parent: callers must not delete it or use it after the
// page is gone.
LaserModeAnswers* DeviceSettingsBase::getLaserModeAnswers() const { return d->laserModeAnswers; }
