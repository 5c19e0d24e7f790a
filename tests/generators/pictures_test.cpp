// How the generators' dialogs and the clip-art panel look, light and dark, in English and Chinese: each grabbed
// to a picture for a person to look at, and checked for the texts they must show.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "clipartwidget.h"
#include "dlgarray.h"
#include "dlgarraycircular.h"
#include "dlgcreation.h"
#include "dlgimagetrace.h"
#include "dlgoffset.h"
#include "facade_tab.h"
#include "flupushbutton.h"
#include "iconmodel.h"
#include "page_pictures.h"
#include "test_wait.h"

namespace {

// The texts of a window's buttons, in order.
QStringList buttonTexts(const QWidget& window)
{
    QStringList texts;
    // findChildren walks the whole widget tree, nested layouts and panels included, so the order
    // is that of the object tree and not of the buttons' places on screen.
    for (const FluPushButton* button : window.findChildren<FluPushButton*>())
        texts << button->text();
    return texts;
}

// A body made in a theme is painted in it: a dark picture's bottom-left corner is dark, a light one's light (a body
// left light in the dark theme hides its white labels).
void expectBodiesFollowTheTheme(const QStringList& saved)
{
    for (const QString& path : saved) {
        const QImage picture(path);
        // The sample lies 4 pixels in from the left edge and 4 up from the bottom, so a picture
        // 300 high is read at (4, 296), where the body's own background is expected. A control
        // placed over that corner would be measured instead.
        const int lightness = picture.pixelColor(4, picture.height() - 4).lightness();
        // The theme is known only from the file name: a path without "_dark_" is held to the light
        // rule. A lightness of exactly 128 passes neither.
        if (path.contains(QStringLiteral("_dark_")))
            EXPECT_LT(lightness, 128) << path.toStdString();
        else
            EXPECT_GT(lightness, 128) << path.toStdString();
    }
}

} // namespace

TEST(GeneratorPictures, ParameterDialogs)
{
    FacadeTab tab;
    QStringList cancelTexts;
    const struct {
        const char* name;
        // Each entry holds a way to make the dialog, not a dialog, because the grabber needs a new
        // one for every theme and language. Texts and colours taken while constructing then match
        // the picture.
        std::function<QWidget*()> make;
    } dialogs[] = {
        {"dlgarray", [&] { return new DlgArray(*tab.facade); }},
        {"dlgarraycircular", [&] { return new DlgArrayCircular(*tab.facade); }},
        {"dlgoffset", [&] { return new DlgOffset(*tab.facade); }},
    };
    for (const auto& dialog : dialogs) {
        const QStringList saved = grabWindowPictures(QString::fromLatin1(dialog.name), [&] {
            QWidget* made = dialog.make();
            // Read as soon as the dialog is made, while its language is in force. value(0) gives
            // an empty string when there is no button, so the comparison below fails instead of
            // the index running past the end.
            cancelTexts << buttonTexts(*made).value(0);
            return made;
        });
        EXPECT_EQ(saved.size(), 4) << dialog.name;
        expectBodiesFollowTheTheme(saved);
    }
    // English, English, Chinese, Chinese for each dialog in turn.
    EXPECT_EQ(cancelTexts.mid(0, 4), (QStringList{"Cancel", "Cancel", "取消", "取消"}));
    // Entries 8 to 11 belong to dlgoffset, the third in the table. The offsets hold only while
    // every dialog is made exactly four times and in table order, so a new dialog goes at the end.
    EXPECT_EQ(cancelTexts.mid(8, 4), (QStringList{"Cancel", "Cancel", "取消", "取消"}));
}

TEST(GeneratorPictures, TraceAndCreationDialogs)
{
    FacadeTab tab;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The block ends the painter before the picture is saved; a QImage should not be written
        // out while a painter is still active on it.
        QPainter p(&picture);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(40, 40, 200, 160));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(260, 60, 100, 180));
    }
    const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/pictures_trace_source.png");
    // QImage::save does not create folders, so the output folder has to exist first.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    ASSERT_TRUE(picture.save(path));
    const QStringList traced = grabWindowPictures(QStringLiteral("dlgimagetrace"), [&] {
        auto* dialog = new DlgImageTrace(*tab.facade);
        dialog->setOriginalPath(path);
        return dialog;
    });
    EXPECT_EQ(traced.size(), 4);
    expectBodiesFollowTheTheme(traced);
    QStringList titles;
    const QStringList created = grabWindowPictures(QStringLiteral("dlgcreation"), [&] {
        auto* dialog = new DlgCreation(*tab.facade);
        // Titles are gathered in this grab alone and not in the page loop below, which is why
        // exactly four are compared at the end.
        titles << dialog->windowTitle();
        return dialog;
    });
    EXPECT_EQ(created.size(), 4);
    expectBodiesFollowTheTheme(created);
    // The rounded box's and the gear's forms, each on its own page.
    for (const auto& page : {std::pair<const char*, int>{"dlgcreation_roundbox", 1}, {"dlgcreation_gear", 2}}) {
        const QStringList pictures = grabWindowPictures(QString::fromLatin1(page.first), [&] {
            auto* dialog = new DlgCreation(*tab.facade);
            // The slot is looked up by name at run time, so renaming it still compiles but no
            // longer switches the page. The dialog lives in this thread, so the call is direct and
            // the page has changed before the dialog is returned.
            QMetaObject::invokeMethod(dialog, "onTabBarCurrentChanged", Q_ARG(int, page.second));
            return dialog;
        });
        EXPECT_EQ(pictures.size(), 4) << page.first;
    }
    EXPECT_EQ(titles, (QStringList{"One-click Creation", "One-click Creation", "一键造物", "一键造物"}));
    tab.facade->slotCreationDestroy();
}

TEST(GeneratorPictures, ClipartPanel)
{
    const QString library = QStringLiteral(TK_TEST_OUTPUT_DIR "/pictures_clipart/library");
    // The thumbnail cache lies in this folder too, so clearing it makes the panel start from the
    // files written below and not from an earlier run's thumbnails.
    QDir(QStringLiteral(TK_TEST_OUTPUT_DIR "/pictures_clipart")).removeRecursively();
    QDir().mkpath(library);
    const char* const shapes[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><circle cx="50" cy="50" r="40" fill="#2060C0"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect x="15" y="25" width="70" height="50" fill="#C04020"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><polygon points="50,8 92,90 8,90" fill="#208040"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><path d="M10 50 Q50 0 90 50 T10 50" fill="none" stroke="#000" stroke-width="6"/></svg>)",
    };
    for (int i = 0; i < 7; ++i) {
        QFile file(QStringLiteral("%1/shape%2.svg").arg(library).arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Seven files from four drawings: files 0 to 3 take one each, and 4 to 6 repeat the first
        // three.
        file.write(shapes[i % 4]);
    }
    EXPECT_EQ(grabPagePictures(QStringLiteral("clipartwidget"), QSize(300, 500),
                               [&] {
                                   auto* panel = new ClipartWidget(
                                       library, QStringLiteral(TK_TEST_OUTPUT_DIR "/pictures_clipart/cache"));
                                   // The panel is handed over only after this wait, so that the
                                   // pictures show thumbnails. Events are processed on each try
                                   // because the test itself holds the thread whose event loop
                                   // would otherwise deliver them.
                                   tktest::eventually([panel] {
                                       QCoreApplication::processEvents();
                                       return panel->model()->thumbnailsReady();
                                   });
                                   return panel;
                               })
                  .size(),
              4);
    const QStringList missing = grabPagePictures(QStringLiteral("clipartwidget_missing"), QSize(300, 300), [] {
        // With a library folder that does not exist, the panel must still construct and paint a
        // body in the theme's colour.
        return new ClipartWidget(QStringLiteral("/nowhere/library"), QStringLiteral("/nowhere/cache"));
    });
    EXPECT_EQ(missing.size(), 4);
    expectBodiesFollowTheTheme(missing);
}
