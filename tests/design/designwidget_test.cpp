// The transform bar over a real project tab of the facade: the fields at each anchor under the device matrix,
// typed moves, sizes and turns applied to the selection, refused sizes, the unit in the interface language, and the
// buttons and menus.
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

#include "designwidget.h"
#include "facade_tab.h"
#include "fake_project_window.h"
#include "fake_view_window.h"
#include "flubasepoint.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "flumenu.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "page_pictures.h"
#include "rs_actiondefault.h"

namespace {
struct Matrix {
    double a, b, c, d, e, f;
};
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};
// A bed whose axes run against the drawing's, as the laser presets set it.
constexpr Matrix kMirrored{-1, 0, 0, -1, 200, 200};

class DesignWidgetTest : public ::testing::Test {
protected:
    static void useMatrix(const Matrix& m) { LC_DeviceTestDoor::setMatrix(m.a, m.b, m.c, m.d, m.e, m.f); }

    QWidget* cell(int row, int column) const
    {
        auto* grid = bar.findChild<QGridLayout*>();
        QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
        return item ? item->widget() : nullptr;
    }
    FluLineEdit* field(int row, int column) const { return qobject_cast<FluLineEdit*>(cell(row, column)); }
    FluLineEdit* fieldX() const { return field(0, 1); }
    FluLineEdit* fieldW() const { return field(1, 1); }
    FluLineEdit* fieldY() const { return field(0, 5); }
    FluLineEdit* fieldH() const { return field(1, 5); }
    FluLineEdit* fieldR() const { return field(0, 8); }
    FluToolButton* button(int row, int column) const { return qobject_cast<FluToolButton*>(cell(row, column)); }
    FluBasePoint* anchors() const { return bar.findChild<FluBasePoint*>(); }
    FluPushButton* done() const { return bar.findChild<FluPushButton*>(); }

    // What the project tab does on every selection update: the facade's box into the five setters.
    void publishSelection(FacadeTab& tab)
    {
        const auto [min, max] = tab.selectionBox();
        tab.facade->setAppWinEntityParams(min.x, min.y, max.x - min.x, max.y - min.y,
                                          static_cast<double>(tab.selected().size()), 0, 0);
        const BoxRecorder::Box& box = tab.recorder.boxes.back();
        bar.setParamsX(box.x);
        bar.setParamsY(box.y);
        bar.setParamsW(box.w);
        bar.setParamsH(box.h);
        bar.setParamsSC(box.count);
    }
    // A vertical line for a size without width, else a rectangle; selected and published.
    void selectShape(FacadeTab& tab, const RS_Vector& corner, const RS_Vector& size)
    {
        if (size.x == 0)
            tab.addLine(corner, corner + RS_Vector(0, size.y));
        else
            tab.addRectangle(corner, size.x, size.y);
        publishSelection(tab);
    }
    // The aspect lock as a user sets it, by a click when it differs.
    void setLock(bool on) const
    {
        FluToolButton* lock = button(1, 3);
        if (lock->isChecked() != on)
            QTest::mouseClick(lock, Qt::LeftButton);
        ASSERT_EQ(lock->isChecked(), on);
    }
    static void focusIn(FluLineEdit* edit)
    {
        QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &event);
    }
    static void focusOut(FluLineEdit* edit)
    {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &event);
    }
    // Focus, a fresh text and Return, as a user types a value.
    static void type(FluLineEdit* edit, const QString& text)
    {
        focusIn(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void expectNear(const RS_Vector& got, const RS_Vector& want)
    {
        EXPECT_NEAR(got.x, want.x, 1e-6) << "want (" << want.x << ", " << want.y << ")";
        EXPECT_NEAR(got.y, want.y, 1e-6) << "want (" << want.x << ", " << want.y << ")";
    }

    FakeProjectWindow window;
    DesignWidget bar;
};
} // namespace

TEST_F(DesignWidgetTest, FieldsShowTheAnchorAlongTheDeviceAxes)
{
    struct Case {
        const char* what;
        Matrix matrix;
        FluAnchorPoint::AnchorPoint anchor;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {"mirrored, bottom left", kMirrored, FluAnchorPoint::BottomLeft, "10.00", "20.00"},
        {"mirrored, centre", kMirrored, FluAnchorPoint::Center, "-5.00", "0.00"},
        {"mirrored, top right", kMirrored, FluAnchorPoint::TopRight, "-20.00", "-20.00"},
        {"mirrored, top", kMirrored, FluAnchorPoint::Top, "-5.00", "-20.00"},
        {"identity, bottom left", kIdentity, FluAnchorPoint::BottomLeft, "10.00", "20.00"},
        {"identity, centre", kIdentity, FluAnchorPoint::Center, "25.00", "40.00"},
        {"identity, top right", kIdentity, FluAnchorPoint::TopRight, "40.00", "60.00"},
        {"identity, right", kIdentity, FluAnchorPoint::Right, "40.00", "40.00"},
        {"identity, top left", kIdentity, FluAnchorPoint::TopLeft, "10.00", "60.00"},
        {"identity, left", kIdentity, FluAnchorPoint::Left, "10.00", "40.00"},
        {"identity, bottom", kIdentity, FluAnchorPoint::Bottom, "25.00", "20.00"},
        {"identity, bottom right", kIdentity, FluAnchorPoint::BottomRight, "40.00", "20.00"},
        {"X mirrored only, centre", {-1, 0, 0, 1, 300, 0}, FluAnchorPoint::Center, "-5.00", "40.00"},
    };
    FacadeTab tab;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useMatrix(c.matrix);
        anchors()->setSelectedAnchor(FluAnchorPoint::BottomLeft);
        bar.setParamsX(10);
        bar.setParamsY(20);
        bar.setParamsW(30);
        bar.setParamsH(40);
        EXPECT_EQ(fieldX()->text(), QStringLiteral("10.00"));
        EXPECT_EQ(fieldY()->text(), QStringLiteral("20.00"));
        EXPECT_EQ(fieldW()->text(), QStringLiteral("30.00"));
        EXPECT_EQ(fieldH()->text(), QStringLiteral("40.00"));
        anchors()->setSelectedAnchor(c.anchor);
        EXPECT_EQ(fieldX()->text(), QLatin1String(c.x));
        EXPECT_EQ(fieldY()->text(), QLatin1String(c.y));
        // A new box keeps the picked anchor.
        bar.setParamsX(10);
        bar.setParamsY(20);
        EXPECT_EQ(fieldX()->text(), QLatin1String(c.x));
        EXPECT_EQ(fieldY()->text(), QLatin1String(c.y));
    }
    // Nothing reached the drawing.
    EXPECT_EQ(tab.undoSteps(), 0);
}

// The tab hands a new selection's corner before its size: once the whole box came, X and Y are the new box's at
// every anchor, never worked out from the size of the box before it.
TEST_F(DesignWidgetTest, AnotherBoxShowsItsOwnPositionAtEveryAnchor)
{
    FacadeTab tab;
    useMatrix(kMirrored);
    for (int a = FluAnchorPoint::TopLeft; a <= FluAnchorPoint::BottomRight; ++a) {
        const auto anchor = static_cast<FluAnchorPoint::AnchorPoint>(a);
        SCOPED_TRACE(a);
        anchors()->setSelectedAnchor(anchor);
        bar.setParamsX(10);
        bar.setParamsY(20);
        bar.setParamsW(30);
        bar.setParamsH(40);
        bar.setParamsX(100);
        bar.setParamsY(200);
        bar.setParamsW(5);
        bar.setParamsH(6);
        // On the mirrored bed the box runs from the corner towards smaller machine coordinates.
        const double across = ((a - 1) % 3) / 2.0;
        const double up = 1.0 - ((a - 1) / 3) / 2.0;
        EXPECT_EQ(fieldX()->text(), QString::asprintf("%.2f", 100 - across * 5));
        EXPECT_EQ(fieldY()->text(), QString::asprintf("%.2f", 200 - up * 6));
        // Picking the anchor again shows the same.
        const QString x = fieldX()->text();
        const QString y = fieldY()->text();
        anchors()->setSelectedAnchor(anchor);
        EXPECT_EQ(fieldX()->text(), x);
        EXPECT_EQ(fieldY()->text(), y);
    }
}

TEST_F(DesignWidgetTest, TypedPositionPutsTheAnchorThere)
{
    // A 30 × 40 rectangle from drawing point (30, 40).
    struct Case {
        const char* what;
        Matrix matrix;
        FluAnchorPoint::AnchorPoint anchor;
        bool alongX;
        const char* typed;
        const char* shown;
        RS_Vector min; // the rectangle's corner in the drawing afterwards
    };
    const Case cases[] = {
        // The published corner (170, 160) is the anchor BottomLeft; the centre sits 15 against the axis.
        {"mirrored, centre, X 0", kMirrored, FluAnchorPoint::Center, true, "0", "0.00", {185, 40}},
        {"mirrored, bottom left, X rounded",
         kMirrored,
         FluAnchorPoint::BottomLeft,
         true,
         "12.3456",
         "12.35",
         {187.65, 40}},
        {"identity, centre, X 0", kIdentity, FluAnchorPoint::Center, true, "0", "0.00", {-15, 40}},
        {"identity, top right, Y 100", kIdentity, FluAnchorPoint::TopRight, false, "100", "100.00", {30, 60}},
        {"identity, bottom left, Y -5", kIdentity, FluAnchorPoint::BottomLeft, false, "-5", "-5.00", {30, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FacadeTab tab;
        useMatrix(c.matrix);
        tab.addRectangle(RS_Vector(30, 40), 30, 40);
        publishSelection(tab);
        anchors()->setSelectedAnchor(c.anchor);
        FluLineEdit* edit = c.alongX ? fieldX() : fieldY();
        type(edit, QLatin1String(c.typed));
        EXPECT_EQ(edit->text(), QLatin1String(c.shown));
        ASSERT_EQ(tab.selected().size(), 1u);
        expectNear(tab.selectionBox().first, c.min);
        expectNear(tab.selectionBox().second, c.min + RS_Vector(30, 40));
        EXPECT_EQ(tab.undoSteps(), 1);
    }
}

TEST_F(DesignWidgetTest, TypedSizeScalesTheSelectionAndKeepsTheAspectUnderTheLock)
{
    struct Case {
        const char* what;
        RS_Vector size; // of the selection before the edit
        bool lock;
        bool width;
        const char* typed;
        const char* shownW;
        const char* shownH;
        RS_Vector after;
    };
    const Case cases[] = {
        {"locked W", {20, 10}, true, true, "40", "40.00", "20.00", {40, 20}},
        {"free W", {20, 10}, false, true, "40", "40.00", "10.00", {40, 10}},
        {"locked H", {20, 10}, true, false, "30", "60.00", "30.00", {60, 30}},
        {"free H, rounded", {20, 10}, false, false, "12.3456", "20.00", "12.35", {20, 12.35}},
        // A vertical line keeps no width: the lock sends 0 for it, which leaves that axis as it is.
        {"locked H of a vertical line", {0, 20}, true, false, "40", "0.00", "40.00", {0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FacadeTab tab;
        useMatrix(kMirrored);
        selectShape(tab, RS_Vector(50, 50), c.size);
        setLock(c.lock);
        type(c.width ? fieldW() : fieldH(), QLatin1String(c.typed));
        EXPECT_EQ(fieldW()->text(), QLatin1String(c.shownW));
        EXPECT_EQ(fieldH()->text(), QLatin1String(c.shownH));
        const auto [min, max] = tab.selectionBox();
        expectNear(min, RS_Vector(50, 50));
        expectNear(max - min, c.after);
        EXPECT_EQ(tab.undoSteps(), 1);
    }
}

TEST_F(DesignWidgetTest, ZeroSizeOrNoExtentIsRefusedAndTheFocusInValueComesBack)
{
    struct Case {
        const char* what;
        RS_Vector size;
        bool lock;
        const char* typed; // into W
        const char* shownW;
    };
    const Case cases[] = {
        {"zero", {25, 10}, true, "0", "25.00"},
        {"rounds to zero", {25, 10}, true, "0.001", "25.00"},
        {"rounds to minus zero", {25, 10}, false, "-0.004", "25.00"},
        // Nothing to scale from along X: with the lock the height would be divided by zero.
        {"vertical line, locked", {0, 20}, true, "5", "0.00"},
        {"vertical line, free", {0, 20}, false, "5", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FacadeTab tab;
        useMatrix(kIdentity);
        selectShape(tab, RS_Vector(5, 5), c.size);
        setLock(c.lock);
        const QString heightBefore = fieldH()->text();
        type(fieldW(), QLatin1String(c.typed));
        EXPECT_EQ(fieldW()->text(), QLatin1String(c.shownW));
        EXPECT_EQ(fieldH()->text(), heightBefore);
        EXPECT_EQ(tab.undoSteps(), 0);
        // Leaving the field changes nothing: the selection keeps its size.
        focusOut(fieldW());
        EXPECT_EQ(fieldW()->text(), QLatin1String(c.shownW));
        const auto [min, max] = tab.selectionBox();
        expectNear(max - min, c.size);
        EXPECT_EQ(tab.undoSteps(), 0);
    }
}

// A field the user only passed through edits nothing: a saved project stays unmodified, so closing it does not ask.
TEST_F(DesignWidgetTest, LeavingAFieldNotTypedIntoEditsNothing)
{
    FacadeTab tab;
    useMatrix(kIdentity);
    selectShape(tab, RS_Vector(5, 5), RS_Vector(25, 10));
    tab.graphic->setModified(false);
    for (FluLineEdit* field : {fieldX(), fieldY(), fieldW(), fieldH(), fieldR()}) {
        const QString shown = field->text();
        focusIn(field);
        focusOut(field);
        EXPECT_EQ(field->text(), shown);
    }
    EXPECT_EQ(tab.undoSteps(), 0);
    EXPECT_FALSE(tab.graphic->isModified());
    // Typed into, it is applied on leaving as on Return.
    focusIn(fieldX());
    fieldX()->clear();
    QTest::keyClicks(fieldX(), QStringLiteral("40"));
    focusOut(fieldX());
    EXPECT_EQ(tab.undoSteps(), 1);
    EXPECT_TRUE(tab.graphic->isModified());
}

TEST_F(DesignWidgetTest, RotationIsAOneShotTurnAboutTheBoxCentre)
{
    FacadeTab tab;
    tab.addLine(RS_Vector(0, 100), RS_Vector(20, 100));
    publishSelection(tab);
    EXPECT_EQ(fieldR()->text(), QStringLiteral("0°"));
    type(fieldR(), QStringLiteral("90"));
    EXPECT_EQ(fieldR()->text(), QStringLiteral("0°"));
    auto box = tab.selectionBox();
    expectNear(box.first, RS_Vector(10, 90));
    expectNear(box.second, RS_Vector(10, 110));

    // The field's own text, degree sign and all, turns by its number; leaving the field turns by 0.
    type(fieldR(), QStringLiteral("-90"));
    focusOut(fieldR());
    box = tab.selectionBox();
    expectNear(box.first, RS_Vector(0, 100));
    expectNear(box.second, RS_Vector(20, 100));
    emit fieldR()->editFinished(QStringLiteral("45°"));
    EXPECT_EQ(fieldR()->text(), QStringLiteral("0°"));
    box = tab.selectionBox();
    EXPECT_NEAR(box.second.x - box.first.x, 20 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(box.second.y - box.first.y, 20 / std::sqrt(2.0), 1e-6);

    // A text without a number turns nothing and stays.
    const int steps = tab.undoSteps();
    emit fieldR()->editFinished(QStringLiteral("°"));
    EXPECT_EQ(fieldR()->text(), QStringLiteral("0°"));
    EXPECT_EQ(tab.undoSteps(), steps);
}

TEST_F(DesignWidgetTest, BooleanButtonsFollowTheSelectionCount)
{
    struct Case {
        double count;
        bool unionOn, othersOn;
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, true, false}, {7, true, false}};
    for (const Case& c : cases) {
        bar.setParamsSC(c.count);
        EXPECT_EQ(button(0, 15)->isEnabled(), c.unionOn) << c.count;
        for (FluToolButton* other : {button(0, 16), button(1, 15), button(1, 16)})
            EXPECT_EQ(other->isEnabled(), c.othersOn) << c.count;
    }
}

TEST_F(DesignWidgetTest, MenusAndButtonsReachTheDrawingAndTheMainWindow)
{
    auto menuTexts = [this](int row) {
        QStringList texts;
        FluMenu* menu = bar.findChildren<FluMenu*>().value(row);
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    };
    const QStringList align{"左对齐", "水平居中", "右对齐", "顶部对齐", "垂直对齐", "底部对齐"};
    const QStringList space{"水平分布", "垂直分布"};
    for (const FluLocaleType::LocaleMode locale : {FluLocaleType::zh_CN, FluLocaleType::en_US}) {
        FluLocale::getInstance()->setLocaleMode(locale);
        EXPECT_EQ(menuTexts(0), align);
        EXPECT_EQ(menuTexts(1), space);
    }

    FacadeTab tab;
    RS_Line* left = tab.addLine(RS_Vector(0, 0), RS_Vector(10, 0));
    RS_Line* right = tab.addLine(RS_Vector(30, 10), RS_Vector(40, 10));
    Q_UNUSED(left);
    Q_UNUSED(right);
    // Align right: the left line's right end meets x = 40.
    bar.findChildren<FluMenu*>().value(0)->actions().value(2)->trigger();
    std::vector<RS_Entity*> now = tab.selected();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_NEAR(now[0]->getMax().x, 40, 1e-9);
    EXPECT_NEAR(now[1]->getMax().x, 40, 1e-9);
    // Align bottom: both at y = 0.
    bar.findChildren<FluMenu*>().value(0)->actions().value(5)->trigger();
    now = tab.selected();
    EXPECT_NEAR(now[0]->getMin().y, 0, 1e-9);
    EXPECT_NEAR(now[1]->getMin().y, 0, 1e-9);
    EXPECT_EQ(tab.undoSteps(), 2);

    // Mirror left to right about the box's centre keeps the box.
    FacadeTab single;
    single.addLine(RS_Vector(0, 0), RS_Vector(10, 5));
    QTest::mouseClick(button(0, 9), Qt::LeftButton);
    ASSERT_EQ(single.selected().size(), 1u);
    auto* mirrored = static_cast<RS_Line*>(single.selected().front());
    expectNear(mirrored->getStartpoint(), RS_Vector(10, 0));
    expectNear(mirrored->getEndpoint(), RS_Vector(0, 5));

    // Union of two overlapping squares: one outline.
    FacadeTab pair;
    pair.addRectangle(RS_Vector(0, 0), 10, 10);
    pair.addRectangle(RS_Vector(5, 5), 10, 10);
    bar.setParamsSC(2);
    QTest::mouseClick(button(0, 15), Qt::LeftButton);
    ASSERT_EQ(pair.visible().size(), 1u);
    expectNear(pair.visible().front()->getMax() - pair.visible().front()->getMin(), RS_Vector(15, 15));
    EXPECT_EQ(pair.undoSteps(), 1);

    // The lock goes to the canvas's handle drags too.
    auto* selectTool = static_cast<RS_ActionDefault*>(pair.view->getDefaultAction());
    QTest::mouseClick(button(1, 3), Qt::LeftButton);
    EXPECT_FALSE(button(1, 3)->isChecked());
    EXPECT_FALSE(selectTool->isAspectRatioKept());
    QTest::mouseClick(button(1, 3), Qt::LeftButton);
    EXPECT_TRUE(button(1, 3)->isChecked());
    EXPECT_TRUE(selectTool->isAspectRatioKept());

    // The arrays and Done go to the main window; Done hides itself first.
    QTest::mouseClick(button(0, 13), Qt::LeftButton);
    QTest::mouseClick(button(1, 13), Qt::LeftButton);
    bar.setDoneVisible(true);
    EXPECT_FALSE(done()->isHidden());
    QTest::mouseClick(done(), Qt::LeftButton);
    EXPECT_TRUE(done()->isHidden());
    EXPECT_EQ(window.calls, (QStringList{"onModifyArray", "onModifyArrayCircular", "onEditKillAllActions"}));
}

// The fields' unit is named as the preferences name it, in the interface language, whole beside its field; a
// language switched while a unit is shown renames it at once.
TEST_F(DesignWidgetTest, TheUnitReadsInTheInterfaceLanguage)
{
    FakeViewWindow view;
    const auto units = [this] {
        QStringList texts;
        for (const auto& [row, column] : {std::pair{0, 2}, {1, 2}, {0, 6}, {1, 6}}) {
            const auto* label = qobject_cast<QLabel*>(cell(row, column));
            EXPECT_NE(label, nullptr) << row << ", " << column;
            if (label == nullptr)
                continue;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << "clipped";
            texts << label->text();
        }
        return texts;
    };
    view.mm = false;
    bar.setParamsX(10);
    forEachLook([&](bool, bool chinese) {
        SCOPED_TRACE(chinese ? "zh" : "en");
        const QString inch = chinese ? QStringLiteral("\u82f1\u5bf8") : QStringLiteral("inch");
        EXPECT_EQ(units(), QStringList(4, inch));
        view.mm = true;
        bar.setParamsX(10);
        EXPECT_EQ(units(), QStringList(4, QStringLiteral("mm")));
        view.mm = false;
        bar.setParamsX(10);
        EXPECT_EQ(units(), QStringList(4, inch));
    });
    EXPECT_EQ(units(), QStringList(4, QStringLiteral("inch")));

    // Millimetres handed in, inches shown.
    const QStringList saved = grabPagePictures(QStringLiteral("designwidget_inch"), QSize(1280, 80), [] {
        auto* shown = new DesignWidget();
        shown->setParamsX(120.65);
        shown->setParamsY(38.1);
        shown->setParamsW(80.01);
        shown->setParamsH(41.91);
        shown->setParamsSC(1);
        return shown;
    });
    EXPECT_EQ(saved.size(), 4);
}

TEST_F(DesignWidgetTest, Pictures)
{
    const QStringList saved = grabPagePictures(QStringLiteral("designwidget"), QSize(1280, 80), [] {
        auto* shown = new DesignWidget();
        shown->setParamsX(120.5);
        shown->setParamsY(-35.25);
        shown->setParamsW(80);
        shown->setParamsH(42.5);
        shown->setParamsSC(2);
        shown->setDoneVisible(true);
        return shown;
    });
    EXPECT_EQ(saved.size(), 4);

    // The align menu as it opens, in either language.
    const QStringList menus = grabPagePictures(QStringLiteral("designwidget_alignmenu"), QSize(160, 260), [] {
        auto* holder = new QWidget();
        auto* bar = new DesignWidget(holder);
        FluMenu* menu = bar->findChildren<FluMenu*>().value(0);
        auto* picture = new QLabel(holder);
        menu->adjustSize();
        picture->setPixmap(menu->grab());
        picture->adjustSize();
        bar->hide();
        return holder;
    });
    EXPECT_EQ(menus.size(), 4);
}
