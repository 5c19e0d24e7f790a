// The stock form: its defaults, the zero pictures that follow the choices, choices kept through a language switch,
// a thickness held at the mill's limit, and pictures in both themes and languages.
#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cnc_test_support.h"
#include "dlgstocksetup.h"
#include "flucombobox.h"
#include "flumaterialcombobox.h"
#include "flutext.h"
#include "page_pictures.h"

namespace {
// Each test here builds its own form, reaches the child widgets by name through formField, and
// compares what they show or what the form's getters return. The picture tests rebuild the
// expected image from the resource and compare it with the label's pixmap, so both sides must be
// scaled alike.
class StockSetupTest : public CncDialogTest {};

// The picture a zero label should show: the drawable squeezed into 72 pixels without smoothing.
QImage zeroPicture(const char* name)
{
    // The comparison is exact, so the size and both scaling modes matter: smoothing here, or
    // keeping the aspect ratio, could change pixels and fail a correct form.
    return QPixmap(QStringLiteral(":/res/drawable/%1.png").arg(QLatin1String(name)))
        .scaled(72, 72, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .toImage();
}

QImage shownPicture(const DlgStockSetup& dialog, const char* label)
{
    return formField<FluText>(&dialog, label)->pixmap().toImage();
}

QStringList comboTexts(const QWidget* combo)
{
    QStringList texts;
    // findChildren searches at every depth, so labels nested inside the combo's inner widgets are
    // collected too.
    for (const QLabel* label : combo->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}
} // namespace

TEST_F(StockSetupTest, DefaultsAreABasswoodBoardCentredOnItsTop)
{
    DlgStockSetup dialog;
    EXPECT_DOUBLE_EQ(dialog.getStockWidth(), 100);
    EXPECT_DOUBLE_EQ(dialog.getStockHeight(), 100);
    EXPECT_DOUBLE_EQ(dialog.getStockThickness(), 3);
    EXPECT_DOUBLE_EQ(dialog.getStockSafeHeight(), 10);
    EXPECT_EQ(dialog.getStockZeroXYIndex(), 0);
    EXPECT_EQ(dialog.getStockZeroZIndex(), 0);
    auto* material = formField<FluMaterialComboBox>(&dialog, "Material");
    EXPECT_EQ(material->getIndex(), 5);
    EXPECT_TRUE(comboTexts(material).contains(QStringLiteral("Basswood Board")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stock Setup"));
    EXPECT_EQ(dialog.size(), QSize(360, 900));
}

TEST_F(StockSetupTest, ZeroPicturesFollowTheChoices)
{
    DlgStockSetup dialog;
    // The pictures are checked before any signal is sent, so they must be set as the form is
    // built.
    EXPECT_EQ(shownPicture(dialog, "ZeroZPicture"), zeroPicture("img_top_z_origin"));
    EXPECT_EQ(shownPicture(dialog, "ZeroXYPicture"), zeroPicture("img_center_xy_origin"));
    const struct {
        const char* combo;
        int index;
        const char* label;
        const char* picture;
    } steps[] = {
        {"ZeroZ", 1, "ZeroZPicture", "img_bottom_z_origin"},
        {"ZeroZ", 0, "ZeroZPicture", "img_top_z_origin"},
        {"ZeroXY", 1, "ZeroXYPicture", "img_left_bottom_xy_origin"},
        {"ZeroXY", 0, "ZeroXYPicture", "img_center_xy_origin"},
    };
    // Each combo goes to 1 and then back to 0, so every step expects a different picture from the
    // one its label had before; a form that ignored the signal would fail at index 1.
    for (const auto& s : steps) {
        // As a pick in the popup tells it.
        emit formField<FluComboBox>(&dialog, s.combo)->indexChanged(s.index);
        EXPECT_EQ(shownPicture(dialog, s.label), zeroPicture(s.picture)) << s.combo << " " << s.index;
    }
}

TEST_F(StockSetupTest, ALanguageSwitchKeepsTheChoicesInTheNewLanguage)
{
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral("Tavrinkep_zh_CN"), QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
    DlgStockSetup dialog;
    auto* zeroXY = formField<FluComboBox>(&dialog, "ZeroXY");
    zeroXY->setIndex(1);
    // The form already exists in English, and the translator goes in before the locale changes, so
    // texts looked up again on that change can find the Chinese.
    QCoreApplication::installTranslator(&chinese);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    EXPECT_EQ(zeroXY->getIndex(), 1);
    // translate returns the source text when it finds no translation, so this check alone would
    // pass in English; the next one rules that out.
    EXPECT_EQ(zeroXY->getText(), QCoreApplication::translate("DlgStockSetup", "Front Left"));
    EXPECT_NE(zeroXY->getText(), QStringLiteral("Front Left"));
    EXPECT_EQ(formField<FluMaterialComboBox>(&dialog, "Material")->getIndex(), 5);
    // The application holds only a pointer to this local translator, so it is taken out before the
    // object goes away.
    QCoreApplication::removeTranslator(&chinese);
}

TEST_F(StockSetupTest, AThicknessTypedPastTheLimitIsHeldAtIt)
{
    DlgStockSetup dialog;
    dialog.show();
    auto* thickness = formField<ClampedSpinBox>(&dialog, "StockThickness");
    typeIntoField(thickness, QStringLiteral("150"));
    clickFormButton(&dialog, QStringLiteral("Ok"));
    // 150 was typed, so 100 shows the value was clamped, neither refused back to the default 3 nor
    // passed on.
    EXPECT_DOUBLE_EQ(dialog.getStockThickness(), 100);
    EXPECT_EQ(thickness->text(), QStringLiteral("100.00"));
}

TEST_F(StockSetupTest, PicturesInBothThemesAndLanguages)
{
    // Two themes times two languages make four pictures.
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgstocksetup"), [] { return new DlgStockSetup(); }).size(), 4);
}
