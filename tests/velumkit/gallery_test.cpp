// The gallery: the window frame with every widget of the library's frame, buttons, check boxes, tool tips and
// text widgets together, grabbed in both themes with English and with Chinese texts.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fluappbar.h"
#include "flubasicgraphpainter.h"
#include "flucheckbox.h"
#include "fluhomebutton.h"
#include "fluiconbutton.h"
#include "fluimagesizebutton.h"
#include "flulayerbutton.h"
#include "flulineedit.h"
#include "flumaskwidget.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "fluradiobutton.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "flutooltip.h"
#include "fluwindow.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// The texts of the gallery in one language.
struct GalleryTexts {
    const char* project;
    const char* section;
    const char* tabs[3];
    const char* tools[4];
    const char* start;
    const char* stop;
    const char* home[3];
    const char* check;
    const char* radios[2];
    const char* field;
    const char* placeholder;
    const char* gcode;
    const char* tip;
    const char* highlight;
};

const GalleryTexts kEnglish = {
    "Bracket.tkp",
    "Engrave layer",
    {"Line", "Fill", "Image"},
    {"Select", "Pen", "Text", "Array"},
    "Start",
    "Stop",
    {"New project", "Open project", "Library"},
    "Air assist",
    {"Absolute", "Relative"},
    "1200 mm/min",
    "Device name",
    "G21\nG90\nM3 S1000",
    "Laser power",
    "Highlighted",
};

const GalleryTexts kChinese = {
    "\xe6\x94\xaf\xe6\x9e\xb6.tkp",
    "\xe9\x9b\x95\xe5\x88\xbb\xe5\x9b\xbe\xe5\xb1\x82",
    {"\xe7\xba\xbf\xe6\x9d\xa1", "\xe5\xa1\xab\xe5\x85\x85", "\xe5\x9b\xbe\xe7\x89\x87"},
    {"\xe9\x80\x89\xe6\x8b\xa9", "\xe7\x94\xbb\xe7\xac\x94", "\xe6\x96\x87\xe5\xad\x97", "\xe9\x98\xb5\xe5\x88\x97"},
    "\xe5\xbc\x80\xe5\xa7\x8b",
    "\xe5\x81\x9c\xe6\xad\xa2",
    {"\xe6\x96\xb0\xe5\xbb\xba\xe9\xa1\xb9\xe7\x9b\xae", "\xe6\x89\x93\xe5\xbc\x80\xe9\xa1\xb9\xe7\x9b\xae",
     "\xe7\xb4\xa0\xe6\x9d\x90\xe5\xba\x93"},
    "\xe5\x90\xb9\xe6\xb0\x94\xe8\xbe\x85\xe5\x8a\xa9",
    {"\xe7\xbb\x9d\xe5\xaf\xb9", "\xe7\x9b\xb8\xe5\xaf\xb9"},
    "1200 mm/min",
    "\xe8\xae\xbe\xe5\xa4\x87\xe5\x90\x8d\xe7\xa7\xb0",
    "G21\nG90\nM3 S1000",
    "\xe6\xbf\x80\xe5\x85\x89\xe5\x8a\x9f\xe7\x8e\x87",
    "\xe9\xab\x98\xe4\xba\xae",
};

QString u8(const char* text) { return QString::fromUtf8(text); }

// A frame holding one of everything, styled for the current theme.
class Gallery : public FluWindow {
public:
    Gallery(const GalleryTexts& t, bool dark)
    {
        getAppBar()->addProjectTab(u8(t.project));
        getAppBar()->addProjectTab(QString());
        auto* panel = new QWidget();
        panel->setObjectName(QStringLiteral("GalleryPanel"));
        panel->setStyleSheet(dark ? QStringLiteral("#GalleryPanel{background:#2B2B2B;}")
                                  : QStringLiteral("#GalleryPanel{background:#FFFFFF;}"));
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(16, 12, 16, 12);
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(12);

        // Column 0: text, tab strip, tool buttons, push buttons.
        auto* column0 = new QVBoxLayout();
        column0->setSpacing(10);
        auto* section = new FluText(u8(t.section));
        section->setBold(true);
        section->setTextSize(16, true);
        section->applyStyleSheet();
        auto* highlight = new FluText(u8(t.highlight));
        highlight->setTextType(FluTextType::Highlight);
        highlight->applyStyleSheet();
        auto* tabs = new FluTabBar();
        tabs->setFixedSize(300, 32);
        for (const char* tab : t.tabs)
            tabs->addTab(u8(tab));
        tabs->applyItemData();
        tabs->applyStyleSheet();
        tabs->setCurrentIndex(1);
        auto* tools = new QHBoxLayout();
        const FluIconType::IconName toolIcons[] = {FluIconType::ToolSelect, FluIconType::ToolPen, FluIconType::ToolText,
                                                   FluIconType::ToolArray};
        for (int i = 0; i < 4; ++i) {
            auto* tool = new FluToolButton();
            tool->setIcon(toolIcons[i]);
            tool->setIconSize(20);
            tool->setText(u8(t.tools[i]));
            tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            tool->setFixedSize(64, 56);
            tool->setButtonType(i == 1 ? FluToolButtonType::Highlight : FluToolButtonType::General);
            tool->setCheckable(true);
            tool->setChecked(i == 1);
            tool->applyStyleSheet();
            tools->addWidget(tool);
        }
        auto* menuTool = new FluToolButton();
        menuTool->setIcon(FluIconType::Settings);
        menuTool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        menuTool->setIndicatorType(FluToolButtonIndicatorType::Separate);
        menuTool->setFixedSize(48, 36);
        menuTool->setButtonType(FluToolButtonType::BorderButton);
        menuTool->applyStyleSheet();
        tools->addWidget(menuTool);
        tools->addStretch();
        auto* pushes = new QHBoxLayout();
        auto* start = new FluPushButton();
        start->setButtonType(FluPushButtonType::ProduceStart);
        start->setIcon(FluIconType::Start);
        start->setText(u8(t.start));
        start->setFixedSize(110, 34);
        start->applyStyleSheet();
        auto* stop = new FluPushButton();
        stop->setButtonType(FluPushButtonType::ProduceStop);
        stop->setIcon(FluIconType::Stop);
        stop->setText(u8(t.stop));
        stop->setFixedSize(110, 34);
        stop->applyStyleSheet();
        pushes->addWidget(start);
        pushes->addWidget(stop);
        pushes->addStretch();
        for (QWidget* w :
             {static_cast<QWidget*>(section), static_cast<QWidget*>(highlight), static_cast<QWidget*>(tabs)})
            column0->addWidget(w);
        column0->addLayout(tools);
        column0->addLayout(pushes);
        column0->addStretch();
        grid->addLayout(column0, 0, 0);

        // Column 1: home buttons, layer chips, image sizes, icon buttons.
        auto* column1 = new QVBoxLayout();
        column1->setSpacing(10);
        const FluIconType::IconName homeIcons[] = {FluIconType::AddFile, FluIconType::UpFile, FluIconType::ToolLibrary};
        for (int i = 0; i < 3; ++i) {
            auto* home = new FluHomeButton();
            home->setIcon(homeIcons[i]);
            home->setIconSize(20);
            home->setText(u8(t.home[i]));
            home->setFixedSize(200, 40);
            home->setCheckable(true);
            home->setChecked(i == 0);
            home->applyStyleSheet();
            column1->addWidget(home);
        }
        auto* layers = new QHBoxLayout();
        for (int i = 0; i < 7; ++i) {
            auto* layer = new FluLayerButton();
            layer->setButtonType(static_cast<FluLayerButtonType::ButtonMode>(i));
            layer->setText(i == 6 ? QStringLiteral("+") : QStringLiteral("0%1").arg(i));
            layer->setFixedSize(38, 26);
            layer->setCheckable(true);
            layer->setChecked(i == 1);
            layer->applyStyleSheet();
            layers->addWidget(layer);
        }
        layers->addStretch();
        column1->addLayout(layers);
        auto* ratios = new QHBoxLayout();
        for (int i = 0; i < 6; ++i) {
            auto* ratio = new FluImageSizeButton();
            ratio->setButtonType(static_cast<FluImageSizeButtonType::ButtonMode>(i));
            ratio->setFixedSize(52, 56);
            ratio->setCheckable(true);
            ratio->setChecked(i == 0);
            ratio->applyStyleSheet();
            ratios->addWidget(ratio);
        }
        ratios->addStretch();
        column1->addLayout(ratios);
        auto* icons = new QHBoxLayout();
        auto* iconButton = new FluIconButton(FluIconType::Refresh, 18, 36, 36);
        auto* selectedIcon = new FluIconButton(FluIconType::Camera, 18, 36, 36);
        selectedIcon->setIsSelected(true);
        selectedIcon->setBorderRadius(6);
        icons->addWidget(iconButton);
        icons->addWidget(selectedIcon);
        icons->addStretch();
        column1->addLayout(icons);
        column1->addStretch();
        grid->addLayout(column1, 0, 1);

        // Column 2: editors, checks, radios, tool tip, pointer panel, mask.
        auto* column2 = new QVBoxLayout();
        column2->setSpacing(10);
        auto* field = new FluLineEdit();
        field->setText(u8(t.field));
        field->setFixedSize(220, 32);
        field->applyStyleSheet();
        auto* empty = new FluLineEdit();
        empty->setPlaceholderText(u8(t.placeholder));
        empty->setFixedSize(220, 32);
        empty->applyStyleSheet();
        auto* plain = new FluPlainTextEdit();
        plain->setPlainText(u8(t.gcode));
        plain->setFixedSize(220, 64);
        plain->applyStyleSheet();
        auto* check = new FluCheckBox(u8(t.check));
        check->setChecked(true);
        auto* radios = new QHBoxLayout();
        auto* radioA = new FluRadioButton(u8(t.radios[0]));
        radioA->setChecked(true);
        radios->addWidget(radioA);
        radios->addWidget(new FluRadioButton(u8(t.radios[1])));
        radios->addStretch();
        auto* tip = new FluToolTip();
        tip->setText(u8(t.tip));
        tip->applyStyleSheet();
        tip->setFixedSize(140, 24);
        auto* bubble = new FluBasicGraphPainter();
        bubble->setFixedSize(140, 40);
        auto* masked = new QWidget();
        masked->setFixedSize(140, 30);
        auto* maskedText = new FluText(u8(t.tip), masked);
        maskedText->applyStyleSheet();
        maskedText->move(8, 6);
        auto* mask = new FluMaskWidget(masked);
        mask->setGeometry(0, 0, 140, 30);
        mask->setMaskAlpha(110);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(empty), static_cast<QWidget*>(plain),
                           static_cast<QWidget*>(check)})
            column2->addWidget(w);
        column2->addLayout(radios);
        for (QWidget* w : {static_cast<QWidget*>(tip), static_cast<QWidget*>(bubble), static_cast<QWidget*>(masked)})
            column2->addWidget(w);
        column2->addStretch();
        grid->addLayout(column2, 0, 2);

        setCentralWidget(panel);
        resize(1080, 520);
    }
};

class GalleryTest : public ThemedTest {};
} // namespace

TEST_F(GalleryTest, EveryWidgetTogetherInBothThemesAndLanguages)
{
    // Chinese glyphs need a font that has them; fonts-noto-cjk gives one.
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
    for (bool chinese : {false, true}) {
        for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
            FluTheme::getInstance()->setThemeMode(theme);
            Gallery gallery(chinese ? kChinese : kEnglish, theme == FluThemeType::Dark);
            gallery.show();
            QCoreApplication::processEvents();
            const QImage image = gallery.grab().toImage();
            const QString name =
                QStringLiteral("gallery_%1_%2.png")
                    .arg(theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            EXPECT_TRUE(saveTestImage(image, name));
            EXPECT_TRUE(near(pixel(image, QPoint(700, 5)), QColor(0x2D, 0x2F, 0x33)));
        }
    }
}

TEST_F(GalleryTest, ThemeSwitchRestylesALiveGallery)
{
    Gallery gallery(kEnglish, false);
    gallery.show();
    const auto tools = gallery.findChildren<FluToolButton*>();
    ASSERT_FALSE(tools.isEmpty());
    const QString light = tools.first()->styleSheet();
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_NE(tools.first()->styleSheet(), light);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    EXPECT_EQ(tools.first()->styleSheet(), light);
}
