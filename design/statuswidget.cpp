// The status bar under the canvas: layer buttons and cursor coordinates.
#include "statuswidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "fluevent.h"
#include "flulayerbutton.h"
#include "fluscale.h"
#include "fluthemefollow.h"
#include "fluutils.h"
#include "fluzoomspinbox.h"
#include "projectwindow.h"
#include "viewwindow.h"
#include "statuswidgetprivate.h"

namespace {
// Builds the bar under the canvas and keeps two things in it current: which layer button is
// checked and where the cursor is. The constructor makes the children first, because the
// coordinate event and the click handlers use them. A click goes through changeLayerButton and on
// to the project window, while showActiveLayer brings the buttons in line with a layer number from
// outside. A button's index in layerButtons selects its caption and type, and is the number passed
// to the window.
constexpr int kStatusBarHeight = 88;
constexpr int kLayerButtonWidth = 36;
constexpr int kLayerButtonHeight = 24;
constexpr int kLayerCount = 6;
// The index of the "+" button, one past the last layer button (0 to 5), so it has to equal
// kLayerCount.
constexpr int kAddButtonType = 6;
// The zoom box keeps its pixel size on every screen.
constexpr int kZoomBoxWidth = 120;
constexpr int kZoomBoxHeight = 32;
} // namespace

void StatusWidgetPrivate::setupUi(QWidget* bar)
{
    barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);
    body = new QWidget(bar);
    body->setObjectName(QStringLiteral("Body"));
    bodyLayout = new QHBoxLayout(body);
    bodyLayout->setSpacing(12);
    bodyLayout->setContentsMargins(12, 12, 12, 12);
    leftColumn = new QVBoxLayout();
    leftColumn->setSpacing(0);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    layerRow = new QHBoxLayout();
    layerRow->setSpacing(8);
    layerRow->setContentsMargins(0, 0, 0, 0);
    const QStringList texts{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                            QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("+")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new FluLayerButton(body);
        button->setText(texts[i]);
        FluScale::setFixedSize(button, kLayerButtonWidth, kLayerButtonHeight);
        button->setCheckable(true);
        button->setChecked(i == 0);
        // The loop index is cast straight to the button type, so the captions must stay in the
        // enum's order, with "+" at 6.
        button->setButtonType(static_cast<FluLayerButtonType::ButtonMode>(i));
        button->applyStyleSheet();
        layerButtons << button;
        layerRow->addWidget(button);
    }
    // The "+" button is hidden but stays in the list, so index 6 remains valid for
    // changeLayerButton.
    layerButtons.last()->setVisible(false);
    layerRow->addStretch();

    coordRow = new QHBoxLayout();
    coordRow->setSpacing(16);
    coordRow->setContentsMargins(0, 0, 0, 0);
    const QFont labelFont = FluScale::withPixelSize(bar->font(), FluScale::scaled(bar->font().pixelSize()));
    labelX = new QLabel(QStringLiteral("X: 0.000"), body);
    labelY = new QLabel(QStringLiteral("Y: 0.000"), body);
    for (QLabel* label : {labelX, labelY}) {
        label->setFont(labelFont);
        coordRow->addWidget(label);
    }
    coordRow->addStretch();
    leftColumn->addLayout(layerRow);
    leftColumn->addLayout(coordRow);

    zoomColumn = new QVBoxLayout();
    zoomColumn->setSpacing(0);
    zoomColumn->setContentsMargins(0, 0, 0, 0);
    zoomBox = new FluZoomSpinBox(body);
    zoomBox->setFixedSize(kZoomBoxWidth, kZoomBoxHeight);
    zoomBox->setVisible(false);
    zoomColumn->addWidget(zoomBox);
    zoomColumn->addStretch();

    bodyLayout->addLayout(leftColumn);
    bodyLayout->addStretch();
    bodyLayout->addLayout(zoomColumn);
    barLayout->addWidget(body);
    FluScale::setFixedHeight(bar, kStatusBarHeight);
    applyStyleSheet(bar);
}

void StatusWidgetPrivate::applyStyleSheet(QWidget* bar)
{
    const bool dark = themeMode == FluThemeType::Dark;
    // In the dark theme the top border has the background's colour, so no line shows.
    bar->setStyleSheet(QStringLiteral("#Body{background:%1;border-top:1px solid %2;}#Body QLabel{color:%3;}")
                           .arg(FluUtils::colorToARGB(QColor(dark ? "#434343" : "#FFFFFF")),
                                FluUtils::colorToARGB(QColor(dark ? "#434343" : "#E8E8E8")),
                                FluUtils::colorToARGB(QColor(dark ? "#FFFFFF" : "#000000"))));
}

void StatusWidgetPrivate::onGraphicCoordInfoEvent(QVariantMap)
{
    // Without a project window the position is (0, 0). With 25.4 mm per unit, a coordinate of 50.8
    // mm reads "2.000".
    const ProjectWindow* window = ProjectWindow::get();
    // The drawing's millimetres in the unit the user chose.
    const QPointF position = (window ? window->getGraphicCoord() : QPointF()) / ViewWindow::installedMmPerUnit();
    labelX->setText(QString::asprintf("X: %.3f", position.x()));
    labelY->setText(QString::asprintf("Y: %.3f", position.y()));
}

StatusWidget::StatusWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<StatusWidgetPrivate>(this))
{
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(this); });
    d->setupUi(this);
    // The handler is given by name as a string, so renaming the method means changing it here as
    // well.
    d->coordEvent =
        new FluEvent(QStringLiteral("GraphicCoordInfo"), QStringLiteral("onGraphicCoordInfoEvent"), d.get());
    d->coordEvent->registerAndInit();
    for (int i = 0; i < d->layerButtons.size(); ++i) {
        connect(d->layerButtons[i], &FluLayerButton::clicked, this, [this, i] {
            // Sets the check of every button, so a click on the one already checked leaves it
            // checked.
            changeLayerButton(i);
            // The "+" button stands for no layer, so the window isn't told.
            if (i == kAddButtonType)
                return;
            if (ProjectWindow* window = ProjectWindow::get())
                window->onLayerActivate(i);
        });
    }
}

StatusWidget::~StatusWidget() = default;

void StatusWidget::showActiveLayer(int layerId)
{
    // A pair's line and image layers share its number (2n and 2n + 1).
    const int pair = layerId >= 0 ? layerId / 2 : -1;
    // Layer 7 gives pair 3 and button "03"; layer 12 gives pair 6, which no button shows, so it
    // becomes -1 like a negative id.
    const int button = pair < kLayerCount ? pair : -1;
    for (int i = 0; i < d->layerButtons.size(); ++i) {
        // changeLayerButton sets all the buttons at once, so the first mismatch is enough and the
        // loop ends.
        if (d->layerButtons[i]->isChecked() != (i == button)) {
            changeLayerButton(button);
            return;
        }
    }
}

void StatusWidget::changeLayerButton(int type)
{
    for (int i = 0; i < d->layerButtons.size(); ++i) {
        // For -1 neither comparison holds, so all buttons end up unchecked.
        const bool checked = i < kLayerCount ? i == type : type == kAddButtonType;
        d->layerButtons[i]->setChecked(checked);
        d->layerButtons[i]->applyStyleSheet();
    }
}
