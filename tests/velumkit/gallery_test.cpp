// The gallery: the window frame with every widget of the library's frame, buttons, check boxes, tool tips and
// text widgets together, then the input widgets, pickers and views with their popups, grabbed in both themes with
// English and with Chinese texts.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "fluappbar.h"
#include "flubasefourpoint.h"
#include "fluicon.h"
#include "flubasepoint.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "flufontcombobox.h"
#include "flufontpopup.h"
#include "flulistview.h"
#include "flumaterialcombobox.h"
#include "flumaterialpopup.h"
#include "flumodecombobox.h"
#include "flumodepopup.h"
#include "fluorigin.h"
#include "flupivot.h"
#include "flupopup.h"
#include "fluprogressbar.h"
#include "fluscale.h"
#include "fluscrollarea.h"
#include "fluscrollbar.h"
#include "fluslider.h"
#include "fluspinbox.h"
#include "flutableview.h"
#include "flutreeview.h"
#include "fluzoomspinbox.h"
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
    // The tables below fill these members by position, so a member that is added or moved needs
    // the same change in both languages. The strings are UTF-8 and go through u8() before a widget
    // gets them.
    const char* project;
    const char* section;
    // The array lengths here are the loop bounds of the constructor: three tabs, four tools and
    // three home buttons. The icon arrays there have to keep the same lengths and order.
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

// Written as UTF-8 bytes in escapes, so the texts do not depend on the character set of the
// source. A hex escape runs on for as long as hex digits follow, so a plain letter from a to f or
// a digit must not stand directly behind one.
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
    // The flag only picks the panel's background; the widgets take their colours from the theme
    // object, so the caller has to set that to the same theme first. Widgets are made without a
    // parent and get one when their column is added to the grid, whose layout belongs to the
    // panel.
    Gallery(const GalleryTexts& t, bool dark)
    {
        getAppBar()->addProjectTab(u8(t.project));
        getAppBar()->addProjectTab(QString());
        auto* panel = new QWidget();
        // The selector uses this name so that the background colours the panel alone and is not
        // passed on to the widgets inside it.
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
        // Text, weight and size are set first and the style sheet is applied last. The other
        // styled widgets in this constructor follow the same order.
        section->applyStyleSheet();
        auto* highlight = new FluText(u8(t.highlight));
        highlight->setTextType(FluTextType::Highlight);
        highlight->applyStyleSheet();
        auto* tabs = new FluTabBar();
        FluScale::setFixedSize(tabs, 300, 32);
        for (const char* tab : t.tabs)
            tabs->addTab(u8(tab));
        // The tabs are all added before their data is applied, and the selection comes last, when
        // a tab with index 1 exists.
        tabs->applyItemData();
        tabs->applyStyleSheet();
        tabs->setCurrentIndex(1);
        auto* tools = new QHBoxLayout();
        const FluIconType::IconName toolIcons[] = {FluIconType::ToolSelect, FluIconType::ToolPen, FluIconType::ToolText,
                                                   FluIconType::ToolArray};
        // The index ties an icon to its text. The second button alone is highlighted and checked,
        // so one picture shows both looks side by side.
        for (int i = 0; i < 4; ++i) {
            auto* tool = new FluToolButton();
            tool->setIcon(toolIcons[i]);
            tool->setIconSize(20);
            tool->setText(u8(t.tools[i]));
            tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            FluScale::setFixedSize(tool, 64, 56);
            tool->setButtonType(i == 1 ? FluToolButtonType::Highlight : FluToolButtonType::General);
            tool->setCheckable(true);
            tool->setChecked(i == 1);
            tool->applyStyleSheet();
            tools->addWidget(tool);
        }
        // Shows the icon-only form with a border and a separate indicator, which none of the four
        // tools above has.
        auto* menuTool = new FluToolButton();
        menuTool->setIcon(FluIconType::Settings);
        menuTool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        menuTool->setIndicatorType(FluToolButtonIndicatorType::Separate);
        FluScale::setFixedSize(menuTool, 48, 36);
        menuTool->setButtonType(FluToolButtonType::BorderButton);
        menuTool->applyStyleSheet();
        tools->addWidget(menuTool);
        tools->addStretch();
        auto* pushes = new QHBoxLayout();
        auto* start = new FluPushButton();
        start->setButtonType(FluPushButtonType::ProduceStart);
        start->setIcon(FluIconType::Start);
        start->setText(u8(t.start));
        FluScale::setFixedSize(start, 110, 34);
        start->applyStyleSheet();
        auto* stop = new FluPushButton();
        stop->setButtonType(FluPushButtonType::ProduceStop);
        stop->setIcon(FluIconType::Stop);
        stop->setText(u8(t.stop));
        FluScale::setFixedSize(stop, 110, 34);
        stop->applyStyleSheet();
        pushes->addWidget(start);
        pushes->addWidget(stop);
        pushes->addStretch();
        // The casts give the braced list a single element type; with pointers to different classes
        // the loop would not compile.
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
            FluScale::setFixedSize(home, 200, 40);
            home->setCheckable(true);
            home->setChecked(i == 0);
            home->applyStyleSheet();
            column1->addWidget(home);
        }
        auto* layers = new QHBoxLayout();
        // Walks through the modes by number, so the enumeration needs values from 0 to 6. The
        // first six chips read 00 to 05 and the last one a plus sign; the one at 1 is checked.
        for (int i = 0; i < 7; ++i) {
            auto* layer = new FluLayerButton();
            layer->setButtonType(static_cast<FluLayerButtonType::ButtonMode>(i));
            layer->setText(i == 6 ? QStringLiteral("+") : QStringLiteral("0%1").arg(i));
            FluScale::setFixedSize(layer, 38, 26);
            layer->setCheckable(true);
            layer->setChecked(i == 1);
            layer->applyStyleSheet();
            layers->addWidget(layer);
        }
        layers->addStretch();
        column1->addLayout(layers);
        auto* ratios = new QHBoxLayout();
        // Takes the modes 0 to 5 by number in the same way as the layer chips, with the first one
        // checked.
        for (int i = 0; i < 6; ++i) {
            auto* ratio = new FluImageSizeButton();
            ratio->setButtonType(static_cast<FluImageSizeButtonType::ButtonMode>(i));
            FluScale::setFixedSize(ratio, 52, 56);
            ratio->setCheckable(true);
            ratio->setChecked(i == 0);
            ratio->applyStyleSheet();
            ratios->addWidget(ratio);
        }
        ratios->addStretch();
        column1->addLayout(ratios);
        auto* icons = new QHBoxLayout();
        // The same kind of button twice, plain and selected, so that both states are in the
        // picture.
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
        // Two line edits, one with text and one left empty, because a placeholder shows only while
        // there is no text.
        auto* field = new FluLineEdit();
        field->setText(u8(t.field));
        FluScale::setFixedSize(field, 220, 32);
        field->applyStyleSheet();
        auto* empty = new FluLineEdit();
        empty->setPlaceholderText(u8(t.placeholder));
        FluScale::setFixedSize(empty, 220, 32);
        empty->applyStyleSheet();
        auto* plain = new FluPlainTextEdit();
        plain->setPlainText(u8(t.gcode));
        FluScale::setFixedSize(plain, 220, 64);
        plain->applyStyleSheet();
        auto* check = new FluCheckBox(u8(t.check));
        check->setChecked(true);
        auto* radios = new QHBoxLayout();
        auto* radioA = new FluRadioButton(u8(t.radios[0]));
        // Radio buttons with the same parent exclude each other, so the second one stays off and
        // both states are visible.
        radioA->setChecked(true);
        radios->addWidget(radioA);
        radios->addWidget(new FluRadioButton(u8(t.radios[1])));
        radios->addStretch();
        // Added to the column like any other widget, so it is part of the grabbed frame and not a
        // window of its own.
        auto* tip = new FluToolTip();
        tip->setText(u8(t.tip));
        tip->applyStyleSheet();
        tip->setFixedSize(140, 24);
        auto* bubble = new FluBasicGraphPainter();
        bubble->setFixedSize(140, 40);
        // Has no layout: the text and the mask are placed by hand because they have to overlap.
        auto* masked = new QWidget();
        masked->setFixedSize(140, 30);
        auto* maskedText = new FluText(u8(t.tip), masked);
        maskedText->applyStyleSheet();
        maskedText->move(8, 6);
        // Made after the text, since a later sibling lies on top of an earlier one. It covers the
        // whole 140 by 30 area, and its alpha of 110 lets the text show through.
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
    // Two languages and two themes give four pictures, each from a gallery of its own.
    for (bool chinese : {false, true}) {
        for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
            // Set before the gallery is built, because the constructor applies the style sheets
            // for the theme in force at that moment.
            FluTheme::getInstance()->setThemeMode(theme);
            Gallery gallery(chinese ? kChinese : kEnglish, theme == FluThemeType::Dark);
            gallery.show();
            // Lets the events of the first showing run, so that the picture is taken of a frame
            // that is laid out.
            QCoreApplication::processEvents();
            const QImage image = gallery.grab().toImage();
            // The dark theme with Chinese texts, for example, gives gallery_dark_zh.png.
            const QString name =
                QStringLiteral("gallery_%1_%2.png")
                    .arg(theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            EXPECT_TRUE(saveTestImage(image, name));
            // The point lies in the bar at the top of the frame. Its colour is expected to be the
            // same dark grey in both themes.
            EXPECT_TRUE(near(pixel(image, QPoint(700, 5)), QColor(0x2D, 0x2F, 0x33)));
        }
    }
}

// Built once and not styled again by the test, so a changed style sheet can only come from the
// widgets following the theme object.
TEST_F(GalleryTest, ThemeSwitchRestylesALiveGallery)
{
    Gallery gallery(kEnglish, false);
    gallery.show();
    const auto tools = gallery.findChildren<FluToolButton*>();
    // first() must not be called on an empty list.
    ASSERT_FALSE(tools.isEmpty());
    const QString light = tools.first()->styleSheet();
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_NE(tools.first()->styleSheet(), light);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    // Going back has to give exactly the first text, which shows that the switch leaves nothing of
    // the dark theme behind.
    EXPECT_EQ(tools.first()->styleSheet(), light);
}

namespace {
// The texts of the input gallery in one language.
struct InputTexts {
    // Filled by position like the texts of the first gallery. Two members serve twice: modes for
    // the mode selector and the pivot, shapes for the list and the rows of the scroll area.
    const char* layers[3];
    const char* modes[3];
    const char* materials[2];
    const char* shapes[4];
    const char* treeHeader[2];
    // The first text is the parent row of the tree and the other two are its children.
    const char* treeRows[3];
    const char* tableHeader[3];
    const char* origins[4];
    const char* section;
};

const InputTexts kInputsEnglish = {
    {"Line", "Fill", "Image"},
    {"Laser", "CNC mill", "Camera"},
    {"Plywood 3 mm", "Acrylic 5 mm"},
    {"Heart", "Star", "Gear", "Box lid"},
    {"Layer", "Power"},
    {"C01 Line", "Rectangle", "Text"},
    {"Line", "Command", "Feed"},
    {"Rear left", "Rear right", "Front left", "Front right"},
    "Speed and origin",
};

// These texts stand as plain characters, so the source has to be stored and compiled as UTF-8 for
// u8() to read them correctly.
const InputTexts kInputsChinese = {
    {"线条", "填充", "图片"},
    {"激光", "雕刻机", "相机"},
    {"椴木板 3 mm", "亚克力 5 mm"},
    {"爱心", "星形", "齿轮", "盒盖"},
    {"图层", "功率"},
    {"C01 线条", "矩形", "文字"},
    {"行", "指令", "速度"},
    {"左后方", "右后方", "正面左侧", "正面右侧"},
    "速度与原点",
};

// A small picture file for the material items.
QString galleryPicture(const QString& name, const QColor& colour)
{
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(QPen(colour.darker(140), 3));
    // Eight diagonal stripes, each from the lower edge up to the right. Starting at -40 is what
    // fills the upper left half: the line for -30 enters at the left edge and ends at x = 10 on
    // the top.
    for (int x = -40; x < 40; x += 10)
        painter.drawLine(x, 40, x + 40, 0);
    // Ended by hand because the picture is saved while the painter object still exists.
    painter.end();
    const QString path = testOutputPath(name);
    picture.save(path);
    return path;
}

// A frame holding every input widget, picker and view, styled for the current theme.
class InputGallery : public FluWindow {
public:
    // As in the first gallery, the flag has to agree with the theme already set. The boxes, the
    // pivot and the overlay bar are kept in members, so that the test can open their popups and
    // check them after the frame is built.
    InputGallery(const InputTexts& t, bool dark)
    {
        auto* panel = new QWidget();
        panel->setObjectName(QStringLiteral("InputPanel"));
        panel->setStyleSheet(dark ? QStringLiteral("#InputPanel{background:#2B2B2B;}")
                                  : QStringLiteral("#InputPanel{background:#FFFFFF;}"));
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(16, 12, 16, 12);
        grid->setHorizontalSpacing(24);

        // Column 0: the pickers that drop down, and the spin boxes.
        auto* column0 = new QVBoxLayout();
        column0->setSpacing(10);
        combo = new FluComboBox();
        FluScale::setFixedSize(combo, 200, 32);
        const FluIconType::IconName layerIcons[] = {FluIconType::LayerLine, FluIconType::LayerFill,
                                                    FluIconType::LayerImage};
        // The items go in before the index is set, so that 1 refers to an item that exists.
        for (int i = 0; i < 3; ++i)
            combo->addItem(layerIcons[i], u8(t.layers[i]));
        combo->setIndex(1);
        combo->applyStyleSheet();
        font = new FluFontComboBox();
        FluScale::setFixedSize(font, 200, 32);
        font->setDefaultFont(QStringLiteral("DejaVuSans"));
        font->applyStyleSheet();
        // The mode selector sits on the tool bar's dark strip: its labels are white.
        auto* strip = new QWidget();
        strip->setObjectName(QStringLiteral("ToolStrip"));
        strip->setStyleSheet(QStringLiteral("#ToolStrip{background:#2D2F33;}"));
        strip->setFixedSize(200, 36);
        auto* stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(8, 0, 8, 0);
        mode = new FluModeComboBox();
        const FluIconType::IconName modeIcons[] = {FluIconType::ModeLaser, FluIconType::ModeCNC, FluIconType::Camera};
        for (int i = 0; i < 3; ++i)
            mode->addItem(modeIcons[i], u8(t.modes[i]));
        mode->setItemIconSize(18);
        // The popup gets a width of its own, 160, while the box on the strip has 140.
        FluScale::setFixedWidth(mode, 140);
        mode->setPopupFixedWidth(160);
        mode->applyStyleSheet();
        stripLayout->addWidget(mode);
        stripLayout->addStretch();
        material = new FluMaterialComboBox();
        FluScale::setFixedSize(material, 230, 52);
        // The picture is written to disk while the arguments are evaluated, so the file is there
        // before the item receives its path.
        material->addItem(galleryPicture(QStringLiteral("gallery_plywood.png"), QColor(0xD9, 0xB3, 0x82)),
                          u8(t.materials[0]));
        material->addItem(galleryPicture(QStringLiteral("gallery_acrylic.png"), QColor(0x9F, 0xD2, 0xF5)),
                          u8(t.materials[1]));
        material->setIconSize(32);
        material->setItemIconSize(36);
        material->setPopupFixedCandidate(2);
        material->setIndex(0);
        material->applyStyleSheet();
        auto* spin = new FluSpinBox();
        FluScale::setFixedSize(spin, 120, 32);
        spin->setValue(45);
        spin->applyStyleSheet();
        auto* doubleSpin = new FluDoubleSpinBox();
        FluScale::setFixedSize(doubleSpin, 120, 32);
        // The range comes before the value, as a spin box clamps its value to the range in force.
        // Qt's defaults end at 99.99 for the double box and at 99 for the whole-number box, too
        // low for the 1200 here and the 100 of the zoom box.
        doubleSpin->setRange(0, 6000);
        doubleSpin->setDecimals(1);
        doubleSpin->setValue(1200);
        doubleSpin->applyStyleSheet();
        auto* zoom = new FluZoomSpinBox();
        zoom->setRange(10, 400);
        zoom->setSuffix(QStringLiteral("%"));
        zoom->setValue(100);
        for (QWidget* w :
             {static_cast<QWidget*>(combo), static_cast<QWidget*>(font), strip, static_cast<QWidget*>(material),
              static_cast<QWidget*>(spin), static_cast<QWidget*>(doubleSpin), static_cast<QWidget*>(zoom)})
            column0->addWidget(w);
        column0->addStretch();
        grid->addLayout(column0, 0, 0);

        // Column 1: range widgets and pickers.
        auto* column1 = new QVBoxLayout();
        column1->setSpacing(12);
        auto* section = new QLabel(u8(t.section));
        section->setStyleSheet(dark ? QStringLiteral("color:#DDDEE0;") : QStringLiteral("color:#333333;"));
        auto* slider = new FluSlider();
        slider->setRange(0, 100);
        slider->setValue(60);
        slider->setFixedWidth(220);
        auto* progress = new FluProgressBar();
        FluScale::setFixedSize(progress, 220, 12);
        progress->setValue(64);
        auto* anchors = new QHBoxLayout();
        // Three pickers in a row: one with its centre selected, one of the four-point kind with
        // its top selected, and one that is turned by 90 degrees and disabled.
        auto* nine = new FluBasePoint();
        nine->setSelectedAnchor(FluAnchorPoint::Center);
        auto* four = new FluBaseFourPoint();
        four->setSelectedAnchor(FluAnchorPoint::Top);
        auto* turned = new FluBasePoint();
        turned->setAngle(90);
        turned->setEnabled(false);
        anchors->addWidget(nine);
        anchors->addWidget(four);
        anchors->addWidget(turned);
        anchors->addStretch();
        auto* origin = new FluOrigin(panel);
        QList<QString> origins;
        for (const char* text : t.origins)
            origins << u8(text);
        // All four texts are handed over before item 3 is made current; with the count starting at
        // 0 that is the last one.
        origin->setOriginTexts(origins);
        origin->setCurrentItem(3);
        pivot = new FluPivot();
        FluScale::setFixedWidth(pivot, 260);
        for (const char* text : t.modes)
            pivot->appendPivot(u8(text));
        pivot->setTextPixelSize(16);
        pivot->setCurrentIndex(1);
        for (QWidget* w :
             {static_cast<QWidget*>(section), static_cast<QWidget*>(slider), static_cast<QWidget*>(progress)})
            column1->addWidget(w);
        column1->addLayout(anchors);
        column1->addWidget(origin);
        column1->addWidget(pivot);
        column1->addStretch();
        grid->addLayout(column1, 0, 1);

        // Column 2: list and tree; column 3: table and a scroll area with its overlay bar.
        auto* column2 = new QVBoxLayout();
        auto* list = new FluListView();
        list->setFixedSize(220, 170);
        // The rows are single items, so one column is enough for the list.
        listModel.setColumnCount(1);
        const FluIconType::IconName shapeIcons[] = {FluIconType::BasicGraph, FluIconType::ToolTriangle,
                                                    FluIconType::Settings, FluIconType::CreateCube};
        for (int i = 0; i < 4; ++i)
            listModel.appendRow(new QStandardItem(FluIcon::getFluIcon(shapeIcons[i], 20), u8(t.shapes[i])));
        list->setIconSize(QSize(20, 20));
        // The model is set before the current index, because setModel gives the view a new
        // selection and an index only means something to the model it comes from.
        list->setModel(&listModel);
        list->setCurrentIndex(listModel.index(1, 0));
        auto* tree = new FluTreeView();
        tree->setFixedSize(250, 190);
        treeModel.setHorizontalHeaderLabels({u8(t.treeHeader[0]), u8(t.treeHeader[1])});
        auto* layer = new QStandardItem(u8(t.treeRows[0]));
        layer->setCheckable(true);
        layer->setCheckState(Qt::Checked);
        // The percentage follows from the index: 50% for the first child and 60% for the second.
        // The rows hang on the first-column item, which is where a tree view looks for children.
        for (int i = 1; i < 3; ++i) {
            auto* child = new QStandardItem(u8(t.treeRows[i]));
            child->setCheckable(true);
            child->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
            layer->appendRow({child, new QStandardItem(QStringLiteral("%1%").arg(40 + i * 10))});
        }
        treeModel.appendRow({layer, new QStandardItem(QStringLiteral("60%"))});
        auto* image = new QStandardItem(QStringLiteral("C02"));
        image->setCheckable(true);
        // With the checked and unchecked rows above, this shows the third state of a check box.
        image->setCheckState(Qt::PartiallyChecked);
        treeModel.appendRow({image, new QStandardItem(QStringLiteral("35%"))});
        tree->setModel(&treeModel);
        // Opens the rows that are in the model now, so it has to follow both the filling and
        // setModel.
        tree->expandAll();
        tree->setColumnWidth(0, 170);
        // The inner index is the first top-level row, so the current one is its first child. That
        // shows a selected row at the second level.
        tree->setCurrentIndex(treeModel.index(0, 0, treeModel.index(0, 0)));
        column2->addWidget(list);
        column2->addWidget(tree);
        column2->addStretch();
        grid->addLayout(column2, 0, 2);

        auto* column3 = new QVBoxLayout();
        auto* table = new FluTableView();
        table->setFixedSize(260, 170);
        tableModel.setHorizontalHeaderLabels({u8(t.tableHeader[0]), u8(t.tableHeader[1]), u8(t.tableHeader[2])});
        const char* commands[] = {"G21", "G90", "G1 X10 Y5", "M3 S800", "G1 X40"};
        for (int i = 0; i < 5; ++i)
            tableModel.appendRow({new QStandardItem(QString::number(i + 1)),
                                  new QStandardItem(QString::fromLatin1(commands[i])),
                                  new QStandardItem(QStringLiteral("1200"))});
        table->setModel(&tableModel);
        table->setAlternatingRowColors(true);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The first column already numbers the rows from 1 to 5.
        table->verticalHeader()->hide();
        table->setColumnWidth(0, 50);
        table->setColumnWidth(1, 110);
        // The count starts at 0, so this selects the third command, G1 X10 Y5.
        table->selectRow(2);
        auto* area = new FluScrollArea();
        area->setFixedSize(260, 150);
        auto* content = new QWidget();
        auto* contentLayout = new QVBoxLayout(content);
        // Twelve labels are more than the 150 pixels of the area can hold, so it has to scroll and
        // the overlay bar has a reason to show. The four shape texts repeat: the row at 5 takes
        // the second shape and the number 6.
        for (int i = 0; i < 12; ++i) {
            auto* row = new QLabel(QStringLiteral("%1 %2").arg(u8(t.shapes[i % 4])).arg(i + 1));
            row->setStyleSheet(dark ? QStringLiteral("color:#DDDEE0;") : QStringLiteral("color:#333333;"));
            contentLayout->addWidget(row);
        }
        // setWidget takes ownership of the content and turns its background filling on. The line
        // that turns it off therefore has to come afterwards.
        area->setWidget(content);
        area->setWidgetResizable(true);
        // The page shows through, as behind the program's own panels.
        content->setAutoFillBackground(false);
        // Works on the area's own vertical bar and is a child of the area, so it goes away with
        // it.
        overlay = new FluScrollBar(area->verticalScrollBar(), area);
        column3->addWidget(table);
        column3->addWidget(area);
        column3->addStretch();
        grid->addLayout(column3, 0, 3);

        setCentralWidget(panel);
        resize(1220, 440);
    }

    // These pointers do not own anything: the widgets belong to the panel or, for the overlay, to
    // the scroll area. They are valid for as long as the frame lives.
    FluComboBox* combo = nullptr;
    FluFontComboBox* font = nullptr;
    FluModeComboBox* mode = nullptr;
    FluMaterialComboBox* material = nullptr;
    FluPivot* pivot = nullptr;
    FluScrollBar* overlay = nullptr;

private:
    // Views do not own their models, so the frame keeps them as members. They are destroyed before
    // the base class deletes the views, which Qt's views allow for by letting go of a model that
    // is destroyed.
    QStandardItemModel listModel;
    QStandardItemModel treeModel;
    QStandardItemModel tableModel;
};

// Opens the combo box's popup and grabs it; closes it again.
template <typename Popup, typename Combo> QImage grabPopup(Combo* combo)
{
    click(combo);
    QCoreApplication::processEvents();
    // The word template is needed because the type of combo depends on a template parameter;
    // without it the compiler would read the angle bracket as a comparison.
    auto* popup = combo->template findChild<Popup*>();
    if (!popup || !popup->isVisible()) {
        // Records the failure without leaving the function, as the asserting macros need a void
        // return type. The caller gets a null image.
        ADD_FAILURE() << "no popup";
        return QImage();
    }
    const QImage image = popup->grab().toImage();
    // Closed before the next box is clicked, so that just one popup is open at a time. The object
    // stays with its box.
    popup->close();
    return image;
}

// The popups side by side on the page colour of the theme.
QImage composePopups(const QList<QImage>& popups, FluThemeType::ThemeMode theme)
{
    // A margin of 12 pixels surrounds each popup. Two popups 200 and 160 wide and 100 and 130 high
    // give a sheet of 12 + 212 + 172 = 396 by 154, with the second drawn at x = 224. A null image
    // has no width and adds only its margin.
    int width = 12;
    int height = 0;
    for (const QImage& popup : popups) {
        width += popup.width() + 12;
        height = std::max(height, popup.height());
    }
    QImage sheet(width, height + 24, QImage::Format_ARGB32);
    // Filled first, because a new QImage holds undefined pixels and the popups leave gaps between
    // them.
    sheet.fill(themeBackdrop(theme));
    QPainter painter(&sheet);
    int x = 12;
    for (const QImage& popup : popups) {
        painter.drawImage(x, 12, popup);
        x += popup.width() + 12;
    }
    return sheet;
}
} // namespace

TEST_F(GalleryTest, InputsPickersAndViewsInBothThemesAndLanguages)
{
    // The pivot's bar and the popups' rows reach their places without waiting on the clock.
    ManualAnimationClock clock;
    for (bool chinese : {false, true}) {
        for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
            // Comes before the gallery for the same reason as in the first gallery test: the style
            // sheets are applied while the frame is built.
            FluTheme::getInstance()->setThemeMode(theme);
            InputGallery gallery(chinese ? kInputsChinese : kInputsEnglish, theme == FluThemeType::Dark);
            gallery.show();
            // The clock is moved by hand after the frame is shown and before it is grabbed, so the
            // animations have run their course in the picture.
            clock.advanceBy(400);
            const QString suffix =
                QStringLiteral("%1_%2.png")
                    .arg(theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            // Grabbed before any box is clicked, so this picture shows the boxes closed. The
            // popups go into a second one.
            const QImage image = gallery.grab().toImage();
            EXPECT_TRUE(saveTestImage(image, QStringLiteral("gallery_inputs_") + suffix));
            EXPECT_TRUE(gallery.overlay->isVisible());

            // The elements of a braced list are evaluated from left to right, so each popup is
            // opened, grabbed and closed before the next box is clicked. The sheet shows them in
            // this order.
            const QList<QImage> popups = {grabPopup<FluPopup>(gallery.combo), grabPopup<FluModePopup>(gallery.mode),
                                          grabPopup<FluMaterialPopup>(gallery.material),
                                          grabPopup<FluFontPopup>(gallery.font)};
            // A null image means that grabPopup found no visible popup and has already reported
            // it. The sheet is still saved, with the popups that did open.
            for (const QImage& popup : popups)
                EXPECT_FALSE(popup.isNull());
            EXPECT_TRUE(saveTestImage(composePopups(popups, theme), QStringLiteral("gallery_popups_") + suffix));
        }
    }
}
