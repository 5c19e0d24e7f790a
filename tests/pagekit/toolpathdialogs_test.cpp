// The contour and pocket toolpath forms: the proposed name, the button groups, values held in their ranges as
// shown, the tab fields that follow the Tabs box, the refusal of values no mill can cut, and pictures in both themes
// and languages.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cnc_test_support.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "dlgtooledit.h"
#include "flucheckbox.h"
#include "flulineedit.h"
#include "flumaterialcombobox.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "layer_drawing.h"
#include "lc_stock.h"
#include "page_pictures.h"
#include "qc_applicationwindow.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_math.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "toolpathform.h"

namespace {
class ToolpathDialogTest : public CncDialogTest {};

QString writeToolFile(const QString& name, const QByteArray& text)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// The contour's form (kind 0) or the pocket's (kind 1), not shown yet.
std::unique_ptr<FluDialog> toolpathForm(int kind)
{
    if (kind == 0)
        return std::make_unique<DlgContour>();
    return std::make_unique<DlgPocket>();
}
} // namespace

// The next name in the drawing's sequence: one past the highest number of a name the forms made, a contour's or a
// pocket's, of any toolpath of the drawing (an opened project's too, whatever ids its toolpaths took from the
// program's counter); names typed by hand do not count. Pockets are numbered as contours are, so that two toolpaths
// are told apart wherever one is named.
template <class Form> void expectNumberedOnEveryShow(const char* base)
{
    const struct {
        std::vector<const char*> names; // the drawing's toolpaths
        int number;
    } cases[] = {
        {{}, 1},
        {{"Contour Toolpath2", "Pocket Toolpath4"}, 5},
        {{"Pocket Toolpath5"}, 6},
        {{"Contour Toolpath12", "Contour Toolpath3"}, 13},
        {{"Outline", "Toolpath", "Contour Toolpath 3", "Pocket Toolpath3b", "Contour Toolpath-2"}, 1},
        {{"  Contour Toolpath7 "}, 8},
    };
    for (const auto& c : cases) {
        LayerDrawing drawing({{0}});
        for (const char* name : c.names) {
            auto* config = new RS_ToolpathConfig();
            config->name = name;
            drawing.drawing.getToolpathList()->add(config);
        }
        Form dialog;
        // A name typed before a show is replaced by the proposal.
        formField<FluLineEdit>(&dialog, "PathName")->setText(QStringLiteral("Mine"));
        dialog.show();
        EXPECT_EQ(dialog.getName(), QLatin1String(base) + QString::number(c.number));
        dialog.hide();
    }
    // A language switch puts back the plain default until the next show.
    Form dialog;
    dialog.show();
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    EXPECT_EQ(dialog.getName(), QLatin1String(base));
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
}

TEST_F(ToolpathDialogTest, EachFormProposesTheNextNameInSequenceOnEveryShow)
{
    expectNumberedOnEveryShow<DlgContour>("Contour Toolpath");
    expectNumberedOnEveryShow<DlgPocket>("Pocket Toolpath");
}

TEST_F(ToolpathDialogTest, PocketKeepsItsValuesBetweenShows)
{
    DlgPocket dialog;
    dialog.show();
    formField<ClampedSpinBox>(&dialog, "MaxDepth")->setValue(4.5);
    formField<ClampedSpinBox>(&dialog, "ScanAngle")->setValue(30);
    dialog.hide();
    dialog.show();
    EXPECT_DOUBLE_EQ(dialog.getMaxDepth(), 4.5);
    EXPECT_DOUBLE_EQ(dialog.getScanAngle(), 30);
}

// Opened for the first time, either form holds the depths a new toolpath has, not a cut of no depth, and Ok with
// them untouched is taken.
TEST_F(ToolpathDialogTest, AFreshFormHoldsTheDepthsOfANewToolpath)
{
    const RS_ToolpathConfig fresh;
    ASSERT_GT(fresh.maxDepth, fresh.startDepth);
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "contour" : "pocket");
        const std::unique_ptr<FluDialog> dialog = toolpathForm(kind);
        dialog->show();
        auto* start = formField<ClampedSpinBox>(dialog.get(), "StartDepth");
        auto* max = formField<ClampedSpinBox>(dialog.get(), "MaxDepth");
        EXPECT_DOUBLE_EQ(start->value(), fresh.startDepth);
        EXPECT_DOUBLE_EQ(max->value(), fresh.maxDepth);
        EXPECT_EQ(max->text(), QString::number(fresh.maxDepth, 'f', 2));
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        clickFormButton(dialog.get(), QStringLiteral("Ok"));
        EXPECT_TRUE(takeAlertMessage(dialog.get()).isEmpty());
        EXPECT_EQ(accepted.count(), 1);
    }
}

TEST_F(ToolpathDialogTest, ButtonGroupsKeepAtMostOneChecked)
{
    DlgContour contour;
    DlgPocket pocket;
    contour.show();
    pocket.show();
    const auto click = [](QWidget* form, const char* name) {
        if (std::string(name).rfind("Path", 0) == 0)
            QTest::mouseClick(formField<FluToolButton>(form, name), Qt::LeftButton);
        else
            clickFormButton(form, QLatin1String(name));
    };
    // Each step clicks one button and reads the form's choice after it.
    const struct {
        QWidget* form;
        const char* button;
        std::function<int()> read;
        int expected;
    } steps[] = {
        {&contour, "Select by Layer", [&] { return contour.getFeatureMode(); }, 1},
        {&contour, "Select by Layer", [&] { return contour.getFeatureMode(); }, 0},
        {&contour, "Current Selection", [&] { return contour.getFeatureMode(); }, 0},
        {&contour, "Current Selection", [&] { return contour.getFeatureMode(); }, 0},
        {&contour, "PathInside", [&] { return contour.getContourMode(); }, 2},
        {&contour, "PathNoOffset", [&] { return contour.getContourMode(); }, 1},
        // The side is one choice: clicking the chosen side keeps it.
        {&contour, "PathNoOffset", [&] { return contour.getContourMode(); }, 1},
        {&contour, "PathOutside", [&] { return contour.getContourMode(); }, 0},
        {&pocket, "PathOffsetFill", [&] { return pocket.getPocketMode(); }, 1},
        {&pocket, "PathOffsetFill", [&] { return pocket.getPocketMode(); }, 0},
        {&pocket, "Select by Layer", [&] { return pocket.getFeatureMode(); }, 1},
    };
    EXPECT_EQ(contour.getFeatureMode(), 0);
    EXPECT_EQ(contour.getContourMode(), 0);
    EXPECT_EQ(pocket.getPocketMode(), 0);
    int step = 0;
    for (const auto& s : steps) {
        click(s.form, s.button);
        EXPECT_EQ(s.read(), s.expected) << "step " << step << ": " << s.button;
        ++step;
    }
    // The on-path button checked, then the outside one: only the outside one stays checked.
    click(&contour, "PathNoOffset");
    click(&contour, "PathOutside");
    EXPECT_FALSE(formField<FluToolButton>(&contour, "PathNoOffset")->isChecked());
    EXPECT_TRUE(formField<FluToolButton>(&contour, "PathOutside")->isChecked());
}

TEST_F(ToolpathDialogTest, TheContourSideIsOneChoiceThatShowsChecked)
{
    const char* const sides[] = {"PathOutside", "PathNoOffset", "PathInside"};
    // The chosen side's frame is the highlight blue; the others keep their plain frame.
    const QColor chosenFrame(0x34, 0xAE, 0xFF);
    for (const FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        DlgContour contour;
        contour.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&contour));
        // Each side clicked twice: after each click it alone is checked and looks it.
        for (int chosen : {2, 1, 1, 0, 0, 2}) {
            SCOPED_TRACE(std::string(sides[chosen]) + (theme == FluThemeType::Dark ? " dark" : " light"));
            QTest::mouseClick(formField<FluToolButton>(&contour, sides[chosen]), Qt::LeftButton);
            EXPECT_EQ(contour.getContourMode(), chosen);
            for (int side = 0; side < 3; ++side) {
                FluToolButton* button = formField<FluToolButton>(&contour, sides[side]);
                EXPECT_EQ(button->isChecked(), side == chosen) << sides[side];
                const QImage look = button->grab().toImage();
                const QColor frame = look.pixelColor(0, look.height() / 2);
                EXPECT_EQ(frame == chosenFrame, side == chosen)
                    << sides[side] << " frame " << frame.name().toStdString();
            }
        }
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        contour.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgContour_sides_%1.png")
                                .arg(theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
}

TEST_F(ToolpathDialogTest, TypedValuesAreHeldInTheirRangesAsShown)
{
    DlgContour contour;
    DlgPocket pocket;
    contour.show();
    pocket.show();
    // The tab fields take typing once tabs are on.
    formField<FluCheckBox>(&contour, "Tabs")->setChecked(true);
    const struct {
        QWidget* form;
        const char* field;
        const char* typed;
        double held;
        const char* shown;
    } cases[] = {
        {&pocket, "ScanAngle", "200", 180, "180.00"},
        {&pocket, "ScanAngle", "-300", -180, "-180.00"},
        {&contour, "MaxDepth", "5000", 1000, "1000.00"},
        {&contour, "StartDepth", "-2000", -1000, "-1000.00"},
        {&contour, "TabsWidth", "1500", 1000, "1000.00"},
        {&pocket, "MaxDepth", "2.5", 2.5, "2.50"},
        // A count is a whole number: a typed fraction is dropped, as the count is read.
        {&contour, "TabsCount", "5000", 1000, "1000"},
        {&contour, "TabsCount", "3.7", 3, "3"},
    };
    for (const auto& c : cases) {
        auto* field = formField<ClampedSpinBox>(c.form, c.field);
        typeIntoField(field, QLatin1String(c.typed));
        // Confirming reads what the fields hold although the focus never left the field.
        ClampedSpinBox::commitAll(c.form);
        EXPECT_DOUBLE_EQ(field->value(), c.held) << c.field << " " << c.typed;
        EXPECT_EQ(field->text(), QLatin1String(c.shown)) << c.field << " " << c.typed;
    }
    EXPECT_EQ(contour.getTabsCount(), 3);
    // Return takes the typed value at once.
    auto* angle = formField<ClampedSpinBox>(&pocket, "ScanAngle");
    typeIntoField(angle, QStringLiteral("999"));
    QTest::keyClick(angle, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(pocket.getScanAngle(), 180);
}

TEST_F(ToolpathDialogTest, ValuesNoMillCanCutAreRefusedWithTheirReasonAndTheFormStaysOpen)
{
    const QString file = writeToolFile(QStringLiteral("refusal_tools.json"),
                                       R"({"tools":[
        {"number":7,"name":"Flat","diameter":0,"lineSpace":1,"cutDepth":0.5,"rpm":10000,"feedRate":300,"incisionRate":50},
        {"number":8,"name":"Stub","diameter":2,"lineSpace":1,"cutDepth":0,"rpm":10000,"feedRate":300,"incisionRate":50},
        {"number":9,"name":"Good","diameter":2,"lineSpace":1,"cutDepth":0.5,"rpm":10000,"feedRate":300,"incisionRate":50}]})");
    ASSERT_TRUE(CncToolLibrary::getInstance()->importFile(file).isEmpty());
    const struct {
        double start;
        double max;
        int tool;
        const char* because; // a piece of the message; empty when the values are taken
    } cases[] = {
        {3, 1, 0, "lies below the maximum depth"},
        {0, 2, 1, "#7 Flat (0\u00A0mm) has a diameter of 0"},
        {0, 2, 2, "#8 Stub (2\u00A0mm) has a step-down"},
        {0, 2, 3, ""},
        {2, 2, 0, ""},
        {-1, 0, 0, ""},
    };
    for (int kind = 0; kind < 2; ++kind) {
        const std::unique_ptr<FluDialog> dialog = toolpathForm(kind);
        const QString confirm = QStringLiteral("Ok");
        for (const auto& c : cases) {
            dialog->show();
            QSignalSpy accepted(dialog.get(), &QDialog::accepted);
            formField<ClampedSpinBox>(dialog.get(), "StartDepth")->setValue(c.start);
            formField<ClampedSpinBox>(dialog.get(), "MaxDepth")->setValue(c.max);
            formField<FluMaterialComboBox>(dialog.get(), "Tool")->setIndex(c.tool);
            clickFormButton(dialog.get(), confirm);
            const QString message = takeAlertMessage(dialog.get());
            if (*c.because == '\0') {
                EXPECT_EQ(accepted.count(), 1) << c.start << " " << c.max << " tool " << c.tool;
                EXPECT_TRUE(message.isEmpty()) << message.toStdString();
                EXPECT_FALSE(dialog->isVisible());
            } else {
                EXPECT_EQ(accepted.count(), 0) << c.because;
                EXPECT_TRUE(message.contains(QString::fromUtf8(c.because))) << message.toStdString();
                EXPECT_TRUE(dialog->isVisible());
            }
        }
    }
}

TEST_F(ToolpathDialogTest, CancelClosesWithoutAccepting)
{
    DlgPocket pocket;
    pocket.show();
    QSignalSpy accepted(&pocket, &QDialog::accepted);
    QSignalSpy rejected(&pocket, &QDialog::rejected);
    clickFormButton(&pocket, QStringLiteral("Cancel"));
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(pocket.isVisible());
}

// The chosen tool stays chosen by its number while the library changes around it (a tool before it taken out, the
// tool itself measured anew); taken out itself, no other tool is taken in its place unsaid: the combo asks for a tool
// and Confirm names the one that went.
TEST_F(ToolpathDialogTest, TheChosenToolIsKeptByNumberOrSaidGone)
{
    DlgContour dialog;
    dialog.show();
    auto* combo = formField<FluMaterialComboBox>(&dialog, "Tool");
    EXPECT_EQ(dialog.getToolId(), 0);
    const auto shownText = [combo] {
        QStringList shown;
        for (const QLabel* label : combo->findChildren<QLabel*>())
            shown << label->text();
        return shown.join(QLatin1Char('|'));
    };
    const QString file = writeToolFile(QStringLiteral("list_tools.json"), R"({"tools":[
        {"number":3,"name":"V-Bit","diameter":6,"lineSpace":1,"cutDepth":0.2,"rpm":18000,"feedRate":400,"incisionRate":80,"comment":"30 degrees"},
        {"number":4,"name":"Flat","diameter":2,"lineSpace":1,"cutDepth":0.2,"rpm":18000,"feedRate":400,"incisionRate":80,"comment":""}]})");
    CncToolLibrary* library = CncToolLibrary::getInstance();
    ASSERT_TRUE(library->importFile(file).isEmpty());
    combo->setIndex(1);
    combo->setIndex(2);
    EXPECT_TRUE(shownText().contains(QStringLiteral("#4 Flat (2\u00A0mm)"))) << shownText().toStdString();

    library->removeTool(1);
    EXPECT_EQ(dialog.getToolId(), 1);
    EXPECT_EQ(dialog.getTool().number, 4);
    CncTool measured = library->tool(1);
    measured.diameter = 2.05;
    library->setTool(1, measured);
    EXPECT_EQ(dialog.getToolId(), 1);
    EXPECT_TRUE(shownText().contains(QStringLiteral("#4 Flat (2.05\u00A0mm)"))) << shownText().toStdString();

    library->removeTool(1);
    EXPECT_EQ(dialog.getToolId(), -1);
    EXPECT_TRUE(shownText().contains(ToolpathForm::tr("Choose a tool"))) << shownText().toStdString();
    clickFormButton(&dialog, QStringLiteral("Ok"));
    const QString refused = takeAlertMessage(&dialog);
    EXPECT_EQ(refused,
              ToolpathForm::tr("The tool %1 is no longer in the tool library. Choose a tool.")
                  .arg(QStringLiteral("#4 Flat (2.05\u00A0mm)")));
    EXPECT_TRUE(dialog.isVisible());
    // A new tool given the number of the one that went is another tool: it is not taken in its place.
    CncTool another = library->tool(0);
    another.number = 4;
    another.name = QStringLiteral("Ball");
    library->addTool(another);
    EXPECT_EQ(dialog.getToolId(), -1);
    // A tool chosen again is cut with.
    combo->setIndex(0);
    clickFormButton(&dialog, QStringLiteral("Ok"));
    EXPECT_TRUE(takeAlertMessage(&dialog).isEmpty());
}

// The tools' diameters in the unit the lengths show, inches to the four places the fields show them to.
TEST_F(ToolpathDialogTest, TheToolsDiameterShowsInTheChosenUnit)
{
    DlgPocket pocket;
    fakes.view.mm = false;
    pocket.show();
    QStringList shown;
    for (const QLabel* label : formField<FluMaterialComboBox>(&pocket, "Tool")->findChildren<QLabel*>())
        shown << label->text();
    const CncTool tool = CncToolLibrary::defaultTool();
    ASSERT_DOUBLE_EQ(tool.diameter, 3.175);
    EXPECT_TRUE(shown.contains(
        QStringLiteral("#%1 %2 (%3\u00A0inch)").arg(QString::number(tool.number), tool.name, QStringLiteral("0.1250"))))
        << shown.join(QLatin1Char('|')).toStdString();
    fakes.view.mm = true;
}

TEST_F(ToolpathDialogTest, PicturesInBothThemesAndLanguages)
{
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgcontour"), [] { return new DlgContour(); }).size(), 4);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgpocket"), [] { return new DlgPocket(); }).size(), 4);
}

TEST_F(ToolpathDialogTest, TabFieldsAreUsableOnlyWithTabsOnAndTheFormSaysWhenTabsSpanTheCut)
{
    DlgContour contour;
    contour.show();
    auto* box = formField<FluCheckBox>(&contour, "Tabs");
    auto* note = formField<FluText>(&contour, "TabsNote");
    ASSERT_NE(note, nullptr);
    const char* const fields[] = {"TabsWidth", "TabsHeight", "TabsCount"};
    const auto expectFieldsUsable = [&](bool usable) {
        for (const char* field : fields)
            EXPECT_EQ(formField<ClampedSpinBox>(&contour, field)->isEnabled(), usable) << field;
    };
    // The box's unchecked mark is a grey tick: the greyed fields say that tabs are off.
    EXPECT_FALSE(contour.getEnableTabs());
    expectFieldsUsable(false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(contour.getEnableTabs());
    expectFieldsUsable(true);
    const struct {
        double start, max, height;
        bool said;
    } cases[] = {
        {0, 3, 1, false}, {0, 3, 3, true}, {0, 3, 5, true}, {1, 3, 2, true}, {1, 3, 1.5, false}, {0, 3, 0, false},
    };
    for (const auto& c : cases) {
        formField<ClampedSpinBox>(&contour, "StartDepth")->setValue(c.start);
        formField<ClampedSpinBox>(&contour, "MaxDepth")->setValue(c.max);
        formField<ClampedSpinBox>(&contour, "TabsHeight")->setValue(c.height);
        EXPECT_EQ(note->isVisible(), c.said) << c.start << " to " << c.max << ", tabs " << c.height;
    }
    // Tabs off: nothing to say about them.
    formField<ClampedSpinBox>(&contour, "TabsHeight")->setValue(3);
    ASSERT_TRUE(note->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_FALSE(contour.getEnableTabs());
    expectFieldsUsable(false);
    EXPECT_FALSE(note->isVisible());
}

TEST_F(ToolpathDialogTest, TheTabsNoteFitsInBothThemesAndLanguages)
{
    DlgContour* shownForm = nullptr;
    const QStringList saved = grabWindowPictures(
        QStringLiteral("dlgcontour_tabs"),
        [&] {
            shownForm = new DlgContour();
            return shownForm;
        },
        [&] {
            formField<FluCheckBox>(shownForm, "Tabs")->setChecked(true);
            formField<ClampedSpinBox>(shownForm, "MaxDepth")->setValue(3);
            formField<ClampedSpinBox>(shownForm, "TabsHeight")->setValue(3);
            // A count shows as the whole number it is.
            formField<ClampedSpinBox>(shownForm, "TabsCount")->setValue(4);
            EXPECT_EQ(formField<ClampedSpinBox>(shownForm, "TabsCount")->text(), QStringLiteral("4"));
            QCoreApplication::processEvents();
            auto* note = formField<FluText>(shownForm, "TabsNote");
            ASSERT_NE(note, nullptr);
            ASSERT_TRUE(note->isVisible());
            // In the theme's text colour: black on the light body, white on the dark one.
            const bool dark = FluTheme::getInstance()->getThemeMode() == FluThemeType::Dark;
            // As the form shows it, on the form's body.
            const QImage look = shownForm->grab(QRect(note->mapTo(shownForm, QPoint(0, 0)), note->size())).toImage();
            int extreme = dark ? 0 : 255;
            for (int y = 0; y < look.height(); ++y)
                for (int x = 0; x < look.width(); ++x)
                    extreme =
                        dark ? std::max(extreme, qGray(look.pixel(x, y))) : std::min(extreme, qGray(look.pixel(x, y)));
            EXPECT_TRUE(dark ? extreme > 220 : extreme < 40) << "darkest or lightest grey " << extreme;
            // No caption of the form is squeezed to make room for the note.
            for (const QLabel* label : shownForm->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const int needed =
                    label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                EXPECT_GE(label->height(), needed) << label->text().toStdString();
            }
            // Above the path name, which the form's stretch moves down.
            EXPECT_LT(note->geometry().bottom(), formField<FluLineEdit>(shownForm, "PathName")->geometry().top());
        });
    EXPECT_EQ(saved.size(), 4);
}

TEST_F(ToolpathDialogTest, AnOpenPathIsRefusedASideAndAnInsideInTheUsersLanguage)
{
    forEachLook([&](bool dark, bool chinese) {
        // The r 50 arc from 200° to 340°: open, its ends 93.97 mm apart.
        LayerDrawing drawing({{0}});
        auto* arc = new RS_Ellipse(
            &drawing.drawing,
            RS_EllipseData{{100, 100}, {50, 0}, 1.0, RS_Math::deg2rad(200), RS_Math::deg2rad(340), false});
        auto* circle = new RS_Circle(&drawing.drawing, RS_CircleData({200, 100}, 20));
        drawing.drawing.addEntity(arc);
        drawing.drawing.addEntity(circle);
        const struct {
            int kind;            // 0 contour, 1 pocket
            const char* side;    // the contour's side clicked first; none for a pocket
            bool arcSelected;    // otherwise the circle is
            const char* because; // a piece of the message; empty when the toolpath is made
        } cases[] = {
            {0, "PathOutside", true, chinese ? "开放路径" : "no inside or outside"},
            {0, "PathInside", true, chinese ? "开放路径" : "no inside or outside"},
            {0, "PathNoOffset", true, ""},
            {0, "PathOutside", false, ""},
            {1, nullptr, true, chinese ? "开放路径" : "no inside to clear"},
            {1, nullptr, false, ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.kind == 0 ? "contour " : "pocket ") + (c.side != nullptr ? c.side : "")
                         + (c.arcSelected ? " of the arc" : " of the circle") + (chinese ? " zh" : " en"));
            arc->setSelected(c.arcSelected);
            circle->setSelected(!c.arcSelected);
            const std::unique_ptr<FluDialog> dialog = toolpathForm(c.kind);
            dialog->show();
            if (c.side != nullptr)
                QTest::mouseClick(formField<FluToolButton>(dialog.get(), c.side), Qt::LeftButton);
            QSignalSpy accepted(dialog.get(), &QDialog::accepted);
            clickFormButton(dialog.get(), QCoreApplication::translate(c.kind == 0 ? "DlgContour" : "DlgPocket", "Ok"));
            QCoreApplication::processEvents();
            if (*c.because != '\0') {
                // The alert as the user sees it, over the form that stays open.
                if (auto* alert = dialog->findChild<DlgAlertDialog*>(); alert != nullptr && alert->isVisible())
                    alert->grab().save(
                        picturePath(QStringLiteral("ToolpathForm_open_path_%1").arg(c.kind == 0 ? "contour" : "pocket"),
                                    dark, chinese));
            }
            const QString message = takeAlertMessage(dialog.get());
            if (*c.because == '\0') {
                EXPECT_EQ(accepted.count(), 1);
                EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            } else {
                EXPECT_EQ(accepted.count(), 0);
                EXPECT_TRUE(message.contains(QString::fromUtf8(c.because))) << message.toStdString();
                EXPECT_TRUE(dialog->isVisible());
            }
        }
    });
}

// With inches chosen, the length fields show inches: values and limits turned into them, the unit named beside each,
// and what the form hands on still in millimetres. Back in millimetres, the values are as they were.
TEST_F(ToolpathDialogTest, LengthsShowInTheChosenUnit)
{
    const struct {
        const char* field;
        double mm;
    } lengths[] = {{"StartDepth", 0.5}, {"MaxDepth", 2.54}, {"TabsWidth", 6.35}, {"TabsHeight", 1.27}};
    DlgContour contour;
    DlgPocket pocket;
    contour.show();
    pocket.show();
    for (const auto& l : lengths) {
        formField<ClampedSpinBox>(&contour, l.field)->setValue(l.mm);
        // The pocket has no tabs.
        if (auto* field = pocket.findChild<ClampedSpinBox*>(QLatin1String(l.field)))
            field->setValue(l.mm);
    }
    contour.hide();
    pocket.hide();
    fakes.view.mm = false;
    contour.show();
    pocket.show();
    for (const auto& l : lengths) {
        SCOPED_TRACE(l.field);
        auto* field = formField<ClampedSpinBox>(&contour, l.field);
        ASSERT_NE(field, nullptr);
        EXPECT_NEAR(field->value(), l.mm / 25.4, 1e-4);
        EXPECT_NEAR(
            field->maximum(),
            (QByteArray(l.field).startsWith("Tabs") ? RS_ToolpathConfig::TabsLimit : RS_ToolpathConfig::DepthLimit)
                / 25.4,
            1e-4);
    }
    EXPECT_NEAR(contour.getStartDepth(), 0.5, 1e-3);
    EXPECT_NEAR(contour.getMaxDepth(), 2.54, 1e-3);
    EXPECT_NEAR(contour.getTabsWidth(), 6.35, 1e-3);
    EXPECT_NEAR(contour.getTabsHeight(), 1.27, 1e-3);
    EXPECT_NEAR(pocket.getMaxDepth(), 2.54, 1e-3);
    EXPECT_NEAR(formField<ClampedSpinBox>(&pocket, "MaxDepth")->value(), 0.1, 1e-4);
    // An inch typed is an inch.
    typeIntoField(formField<ClampedSpinBox>(&pocket, "MaxDepth"), QStringLiteral("0.25"));
    ClampedSpinBox::commitAll(&pocket);
    EXPECT_NEAR(pocket.getMaxDepth(), 6.35, 1e-3);
    for (QWidget* form : std::initializer_list<QWidget*>{&contour, &pocket}) {
        QStringList units;
        for (const FluText* text : form->findChildren<FluText*>()) {
            if (text->text() == QLatin1String("inch") || text->text() == QLatin1String("mm"))
                units << text->text();
        }
        EXPECT_EQ(units.count(QStringLiteral("inch")), form == &contour ? 4 : 2);
        EXPECT_EQ(units.count(QStringLiteral("mm")), 0);
    }
    // The refusal speaks in the shown unit.
    typeIntoField(formField<ClampedSpinBox>(&pocket, "StartDepth"), QStringLiteral("0.5"));
    clickFormButton(&pocket, QStringLiteral("Ok"));
    const QString refused = takeAlertMessage(&pocket);
    EXPECT_TRUE(refused.contains(QLatin1String("(0.5 inch)"))) << refused.toStdString();

    contour.hide();
    fakes.view.mm = true;
    contour.show();
    for (const auto& l : lengths) {
        SCOPED_TRACE(l.field);
        EXPECT_NEAR(formField<ClampedSpinBox>(&contour, l.field)->value(), l.mm, 1e-2);
    }
    EXPECT_NEAR(contour.getMaxDepth(), 2.54, 1e-2);
}

// Edit opens a form on a toolpath of the drawing: its values shown (in inches too, and handed on whole where left as
// they were), its own name kept at every show and after a language switch, another toolpath's name refused in words,
// and a toolpath gone from the drawing meanwhile refused rather than made anew.
TEST_F(ToolpathDialogTest, AFormEditsAToolpathOfTheDrawing)
{
    LayerDrawing drawing({{0}});
    auto* circle = new RS_Circle(&drawing.drawing, RS_CircleData(RS_Vector(5, 0), 5));
    drawing.drawing.addEntity(circle);
    auto* other = new RS_Circle(&drawing.drawing, RS_CircleData(RS_Vector(50, 0), 5));
    drawing.drawing.addEntity(other);
    auto* contour = new RS_ToolpathConfig();
    contour->name = "Rim";
    contour->tool = CncToolLibrary::defaultTool().cut();
    contour->featuresMode = RS2::FeaturesByLayer;
    contour->startDepth = 0.3;
    contour->maxDepth = 3.0;
    contour->contourDirection = RS2::ContourInside;
    contour->tabsEnabled = true;
    contour->tabsWidth = 5.0;
    contour->tabsHeight = 1.0;
    contour->tabsCount = 4;
    auto* pocket = new RS_ToolpathConfig();
    pocket->type = RS_ToolpathConfig::PocketType;
    pocket->name = "Pocket Toolpath2";
    drawing.drawing.getToolpathList()->add(contour);
    drawing.drawing.getToolpathList()->add(pocket);
    circle->setToolpathConfig(contour);
    other->setToolpathConfig(pocket);

    fakes.view.mm = false;
    DlgContour dialog;
    dialog.editToolpath(*contour);
    dialog.show();
    EXPECT_EQ(dialog.editedToolpath(), contour->getId());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Contour Toolpath"));
    EXPECT_EQ(dialog.getName(), QStringLiteral("Rim"));
    EXPECT_EQ(dialog.getFeatureMode(), 1);
    EXPECT_EQ(dialog.getContourMode(), 2);
    EXPECT_TRUE(dialog.getEnableTabs());
    EXPECT_EQ(dialog.getTabsCount(), 4);
    EXPECT_EQ(formField<ClampedSpinBox>(&dialog, "MaxDepth")->text(), QStringLiteral("0.1181"));
    // Left as they were, the lengths are the toolpath's, not their rounding in inches.
    EXPECT_EQ(dialog.getStartDepth(), 0.3);
    EXPECT_EQ(dialog.getMaxDepth(), 3.0);
    EXPECT_EQ(dialog.getTabsWidth(), 5.0);
    EXPECT_EQ(dialog.getTool(), contour->tool);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.getName(), QStringLiteral("Rim"));

    const struct {
        const char* name;
        const char* because;
    } refused[] = {{"Pocket Toolpath2", "Another toolpath of this drawing is named \"Pocket Toolpath2\""},
                   {"  ", "A toolpath needs a name"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        formField<FluLineEdit>(&dialog, "PathName")->setText(QLatin1String(r.name));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        clickFormButton(&dialog, QStringLiteral("Ok"));
        const QString message = takeAlertMessage(&dialog);
        EXPECT_TRUE(message.contains(QLatin1String(r.because))) << message.toStdString();
        EXPECT_EQ(accepted.count(), 0);
    }
    formField<FluLineEdit>(&dialog, "PathName")->setText(QStringLiteral("Rim"));
    circle->setToolpathConfig(nullptr);
    clickFormButton(&dialog, QStringLiteral("Ok"));
    EXPECT_TRUE(takeAlertMessage(&dialog).contains(QLatin1String("no longer in the drawing")));
    EXPECT_TRUE(dialog.isVisible());

    // Back to a new toolpath: numbered in the sequence, titled as the form is.
    dialog.makeNew();
    EXPECT_EQ(dialog.editedToolpath(), -1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Contour Toolpath"));
    EXPECT_EQ(dialog.getName(), QStringLiteral("Contour Toolpath3"));
    fakes.view.mm = true;
}

// Stock Top puts the depth of the stock's top into the start depth and Stock Bottom that of its bottom into the
// maximum depth, counted as the toolpaths count them from work Z0 (the stock's top, or its bottom where the set-up put
// the zero there), in the unit the form shows and handed on whole. Without a stock set up the form says so and
// changes nothing.
TEST_F(ToolpathDialogTest, TheStockButtonsTakeTheDepthsOfTheStockSetUp)
{
    const struct {
        const char* name;
        bool setUp;
        RS2::StockZeroZ zero;
        double thickness; // mm
        bool mm;
        const char* startShown; // after Stock Top
        const char* maxShown;   // after Stock Bottom
        double start;           // mm handed on, with a stock set up
        double max;
    } cases[] = {
        {"no stock", false, RS2::StockZeroTop, 3.0, true, "0.70", "4.00", 0.7, 4.0},
        {"no stock, inches", false, RS2::StockZeroTop, 3.0, false, "0.0276", "0.1575", 0.7, 4.0},
        {"zero on the top", true, RS2::StockZeroTop, 12.0, true, "0.00", "12.00", 0.0, 12.0},
        {"zero on the top, inches", true, RS2::StockZeroTop, 6.35, false, "0.0000", "0.2500", 0.0, 6.35},
        {"zero on the bottom", true, RS2::StockZeroBottom, 6.0, true, "-6.00", "0.00", -6.0, 0.0},
        {"zero on the bottom, inches", true, RS2::StockZeroBottom, 19.05, false, "-0.7500", "0.0000", -19.05, 0.0},
    };
    for (const auto& c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(std::string(c.name) + (kind == 0 ? ", contour" : ", pocket"));
            LC_Stock::restore(LC_Stock::Settings());
            if (c.setUp)
                QC_ApplicationWindow::getAppWindow()->slotStockSetup(200, 100, c.thickness, c.zero,
                                                                     RS2::StockZeroCenter, 10);
            fakes.view.mm = c.mm;
            const std::unique_ptr<FluDialog> dialog = toolpathForm(kind);
            dialog->show();
            auto* start = formField<ClampedSpinBox>(dialog.get(), "StartDepth");
            auto* max = formField<ClampedSpinBox>(dialog.get(), "MaxDepth");
            const double shownPerMm = c.mm ? 1.0 : 1.0 / 25.4;
            start->setValue(0.7 * shownPerMm);
            max->setValue(4.0 * shownPerMm);
            // Millimetres handed on.
            const auto depths = [&dialog, kind] {
                if (kind == 0) {
                    const auto* contour = static_cast<DlgContour*>(dialog.get());
                    return std::make_pair(contour->getStartDepth(), contour->getMaxDepth());
                }
                const auto* pocket = static_cast<DlgPocket*>(dialog.get());
                return std::make_pair(pocket->getStartDepth(), pocket->getMaxDepth());
            };
            const QString startBefore = start->text();
            const QString maxBefore = max->text();
            const std::pair<double, double> before = depths();

            clickFormButton(dialog.get(), QStringLiteral("Stock Top"));
            const QString topAlert = takeAlertMessage(dialog.get());
            clickFormButton(dialog.get(), QStringLiteral("Stock Bottom"));
            const QString bottomAlert = takeAlertMessage(dialog.get());
            EXPECT_EQ(start->text(), QLatin1String(c.startShown));
            EXPECT_EQ(max->text(), QLatin1String(c.maxShown));
            if (c.setUp) {
                EXPECT_TRUE(topAlert.isEmpty()) << topAlert.toStdString();
                EXPECT_TRUE(bottomAlert.isEmpty()) << bottomAlert.toStdString();
                // A depth the stock gave is handed on whole, not as its rounding in inches.
                EXPECT_EQ(depths(), std::make_pair(c.start, c.max));
            } else {
                const QString told = ToolpathForm::tr("No stock is set up yet, so its top and bottom are not known. "
                                                      "Set it up with Set Stock on the CNC palette, then try again.");
                EXPECT_EQ(topAlert, told);
                EXPECT_EQ(bottomAlert, told);
                EXPECT_EQ(start->text(), startBefore);
                EXPECT_EQ(max->text(), maxBefore);
                EXPECT_EQ(depths(), before);
            }
            // The depths taken make a toolpath: Ok closes the form.
            if (c.setUp) {
                QSignalSpy accepted(dialog.get(), &QDialog::accepted);
                clickFormButton(dialog.get(), QStringLiteral("Ok"));
                EXPECT_TRUE(takeAlertMessage(dialog.get()).isEmpty());
                EXPECT_EQ(accepted.count(), 1);
            }
        }
    }
    fakes.view.mm = true;
    LC_Stock::restore(LC_Stock::Settings());
}

// The tool's edit button opens the library's tool form on the chosen tool; its OK changes that tool in the library,
// which the combo shows at once and keeps chosen, under a new number too, in the unit the form shows. A tool changed
// in the library while the tool form was open is not written over. With no tool chosen the form asks for the tool
// library itself.
TEST_F(ToolpathDialogTest, TheToolEditButtonChangesTheChosenToolOrAsksForTheLibrary)
{
    const QString file = writeToolFile(QStringLiteral("edit_tools.json"), R"({"tools":[
        {"number":4,"name":"Flat","diameter":2,"lineSpace":1,"cutDepth":0.2,"rpm":18000,"feedRate":400,"incisionRate":80,"comment":""}]})");
    CncToolLibrary* library = CncToolLibrary::getInstance();
    ASSERT_TRUE(library->importFile(file).isEmpty());
    const auto shownText = [](const FluDialog* dialog) {
        QStringList shown;
        for (const QLabel* label : formField<FluMaterialComboBox>(dialog, "Tool")->findChildren<QLabel*>())
            shown << label->text();
        return shown.join(QLatin1Char('|'));
    };
    const auto setNumber = [](DlgToolEdit* form, const char* field, const char* text) {
        typeIntoField(formField<ClampedSpinBox>(form, field), QLatin1String(text));
        ClampedSpinBox::commitAll(form);
    };

    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "contour, millimetres" : "pocket, inches");
        fakes.view.mm = kind == 0;
        const std::unique_ptr<FluDialog> dialog = toolpathForm(kind);
        const auto chosen = [&dialog, kind] {
            return kind == 0 ? static_cast<DlgContour*>(dialog.get())->getTool()
                             : static_cast<DlgPocket*>(dialog.get())->getTool();
        };
        QSignalSpy libraryAsked(dialog.get(), SIGNAL(toolLibraryAsked()));
        dialog->show();
        formField<FluMaterialComboBox>(dialog.get(), "Tool")->setIndex(1);
        ASSERT_EQ(chosen().number, 4);

        QTest::mouseClick(formField<FluToolButton>(dialog.get(), "ToolEdit"), Qt::LeftButton);
        auto* form = dialog->findChild<DlgToolEdit*>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit Tool"));
        EXPECT_EQ(form->tool(), library->tool(1));
        EXPECT_EQ(formField<ClampedSpinBox>(form, "ToolDiameter")->text(),
                  kind == 0 ? QStringLiteral("2.000") : QStringLiteral("0.0787"));
        setNumber(form, "ToolDiameter", kind == 0 ? "2.5" : "0.125");
        setNumber(form, "ToolNumber", kind == 0 ? "9" : "11");
        clickFormButton(form, QStringLiteral("OK"));
        EXPECT_TRUE(takeAlertMessage(form).isEmpty());
        EXPECT_FALSE(form->isVisible());
        const int number = kind == 0 ? 9 : 11;
        const double diameter = kind == 0 ? 2.5 : 3.175;
        EXPECT_EQ(library->tool(1).number, number);
        EXPECT_NEAR(library->tool(1).diameter, diameter, 1e-9);
        EXPECT_EQ(chosen().number, number);
        EXPECT_NEAR(chosen().diameter, diameter, 1e-9);
        const QString caption =
            kind == 0 ? QStringLiteral("#9 Flat (2.5\u00A0mm)") : QStringLiteral("#11 Flat (0.1250\u00A0inch)");
        EXPECT_TRUE(shownText(dialog.get()).contains(caption)) << shownText(dialog.get()).toStdString();

        // Changed in the library meanwhile: OK keeps the library's change and says why it wrote nothing.
        QTest::mouseClick(formField<FluToolButton>(dialog.get(), "ToolEdit"), Qt::LeftButton);
        ASSERT_TRUE(form->isVisible());
        setNumber(form, "ToolDiameter", kind == 0 ? "4" : "0.25");
        CncTool elsewhere = library->tool(1);
        elsewhere.name = QStringLiteral("Flat, reground");
        library->setTool(1, elsewhere);
        clickFormButton(form, QStringLiteral("OK"));
        const QString refused = takeAlertMessage(form);
        EXPECT_TRUE(refused.contains(QLatin1String("was changed or taken out of the tool library while this form "
                                                   "was open")))
            << refused.toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(library->tool(1), elsewhere);
        clickFormButton(form, QStringLiteral("Cancel"));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(libraryAsked.count(), 0);

        // The chosen tool taken out: no tool form, the library is asked for.
        library->removeTool(1);
        ASSERT_EQ(formField<FluMaterialComboBox>(dialog.get(), "Tool")->getIndex(), -1);
        QTest::mouseClick(formField<FluToolButton>(dialog.get(), "ToolEdit"), Qt::LeftButton);
        EXPECT_EQ(libraryAsked.count(), 1);
        EXPECT_FALSE(form->isVisible());
        ASSERT_TRUE(library->importFile(file).isEmpty());
    }
    fakes.view.mm = true;
}

// The notice of a stock not set up and the tool form the edit button opens, as the user sees them over the form in
// both themes and languages: every caption whole.
TEST_F(ToolpathDialogTest, TheStockNoticeAndTheToolFormReadWholeInBothLanguages)
{
    LC_Stock::restore(LC_Stock::Settings());
    const auto expectWhole = [](const QWidget* window) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            EXPECT_GE(label->height(), needed) << label->text().toStdString();
            if (!label->wordWrap())
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    };
    int grabbed = 0;
    forEachLook([&](bool dark, bool chinese) {
        SCOPED_TRACE(std::string(dark ? "dark " : "light ") + (chinese ? "zh" : "en"));
        DlgContour dialog;
        dialog.show();
        clickFormButton(&dialog, QCoreApplication::translate("DlgContour", "Stock Top"));
        QCoreApplication::processEvents();
        auto* notice = dialog.findChild<DlgAlertDialog*>();
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(notice->isVisible());
        expectWhole(notice);
        grabbed += notice->grab().save(picturePath(QStringLiteral("ToolpathForm_no_stock"), dark, chinese)) ? 1 : 0;
        const QString message = takeAlertMessage(&dialog);
        EXPECT_TRUE(message.contains(chinese ? QStringLiteral("尚未设置材料") : QStringLiteral("No stock is set up")))
            << message.toStdString();

        QTest::mouseClick(formField<FluToolButton>(&dialog, "ToolEdit"), Qt::LeftButton);
        auto* form = dialog.findChild<DlgToolEdit*>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible());
        QCoreApplication::processEvents();
        EXPECT_EQ(form->windowTitle(), QCoreApplication::translate("DlgToolEdit", "Edit Tool"));
        expectWhole(form);
        grabbed += form->grab().save(picturePath(QStringLiteral("ToolpathForm_tool_edit"), dark, chinese)) ? 1 : 0;
        clickFormButton(form, QCoreApplication::translate("DlgToolEdit", "Cancel"));
    });
    EXPECT_EQ(grabbed, 8);
}
