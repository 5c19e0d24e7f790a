// Font combo box: the fonts fontconfig's folders hold, names and paths, default font, picks, and a popup that
// builds its model once and registers each font file once.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "flufontcombobox.h"
#include "flufontdelegate.h"
#include "flufontpopup.h"
#include "fluscale.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// A font file that registers: the library's own icon font.
const char* const kRealFont = TK_SOURCE_DIR "/velumkit/tools/FluAwesome.ttf";

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    // The old state is read in the initialiser list, before the body overwrites the variable.
    // m_had is kept apart from the value because qgetenv gives an empty array both for an unset
    // variable and for an empty one.
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Objects in one scope end in reverse order of their declaration, so two of them on the same
    // variable would still unwind to the first value. A variable that was unset is removed again
    // and not left empty.
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Just the pointer is kept, so the name has to outlive the object. The callers pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Font folders on disk and a fontconfig configuration naming them, the way fonts.conf and conf.d name theirs.
// The files stay until the test program ends: a font file registered with the application must not vanish
// under a later test that draws in the same family.
class FontFolders {
public:
    // Builds a tree in which each file stands for one rule of the listing: nested folders,
    // upper-case extensions, another font format, a file without font data, a link, and one name
    // found in two folders.
    FontFolders() : m_root(nextRoot())
    {
        const QString root = m_root;
        // The configuration names a folder that does not exist and includes itself, so a reader
        // has to pass over the first and stop at the second. The match element holds a string that
        // is no folder. The one arg() call replaces both %1 markers.
        write(QStringLiteral("fonts.conf"),
              QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1/system</dir>
  <dir>%1/does/not/exist</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/myfonts</dir>
  <include ignore_missing="yes">conf.d</include>
  <include ignore_missing="yes">fonts.conf</include>
  <match target="pattern"><test name="family"><string>mono</string></test></match>
</fontconfig>
)")
                  .arg(root));
        // Reached only through the include of the conf.d folder, so the font Included in the list
        // proves that included files are followed.
        write(QStringLiteral("conf.d/50-extra.conf"),
              QStringLiteral("<fontconfig><dir>%1/extra</dir></fontconfig>\n").arg(root));
        font(QStringLiteral("system/Arial.ttf"));
        font(QStringLiteral("system/Arial Black.ttf"));
        font(QStringLiteral("system/sub/deep/Arial Bold.TTF"));
        font(QStringLiteral("system/Foo.otf"));
        font(QStringLiteral("system/Shared.ttf"));
        // Carries the extension of a font but no font data. It is still listed, and it fails only
        // when something tries to register it.
        write(QStringLiteral("system/Broken.ttf"), QStringLiteral("not a font"));
        // The link leads to a font that is listed under its own name. The tests expect no entry
        // called Linked.
        QFile::link(root + QStringLiteral("/system/Arial.ttf"), root + QStringLiteral("/system/Linked.ttf"));
        font(QStringLiteral("xdg/fonts/Shared.ttf"));
        font(QStringLiteral("home/myfonts/Home Font.ttf"));
        font(QStringLiteral("extra/Included.ttf"));
    }

    QString path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }

    // Points fontconfig, the home folder and the user's data folder into the fixture.
    struct Environment {
        // Made before the combo box in the tests, so that the fonts the box reads come from the
        // fixture. The three variables get their old values back when this object goes.
        explicit Environment(const FontFolders& folders)
            : config("FONTCONFIG_FILE", folders.path(QStringLiteral("fonts.conf")).toLocal8Bit()),
              home("HOME", folders.path(QStringLiteral("home")).toLocal8Bit()),
              data("XDG_DATA_HOME", folders.path(QStringLiteral("xdg")).toLocal8Bit())
        {}
        ScopedVariable config, home, data;
    };

    // Copies of one font under many file names: the font data is the same in all, so the differing
    // names in the list can come only from the files. The folder is created first because
    // QFile::copy does not create it. Public, so that tests can add fonts after the fixture is
    // built.
    void font(const QString& relative)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile::copy(QString::fromLatin1(kRealFont), path(relative));
    }

private:
    // A void function of its own because ASSERT_TRUE returns from the function it stands in, which
    // a constructor does not allow. A failure ends only this write; the constructor goes on with
    // the next file.
    void write(const QString& relative, const QString& text)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // Each fixture gets a numbered folder of its own, folders0, folders1 and so on, so font paths
    // from one test do not meet those of another. The static QTemporaryDir removes them all when
    // the program ends.
    static QString nextRoot()
    {
        static QTemporaryDir programFolder;
        static int next = 0;
        return programFolder.path() + QStringLiteral("/folders%1").arg(next++);
    }

    QString m_root;
};

// The name is the display text of a row and the path is its Qt::UserRole data. GoogleTest finds
// PrintTo through the namespace of this type, so the two must stay in the same one.
struct ListedFont {
    QString name, path;
    bool operator==(const ListedFont& other) const { return name == other.name && path == other.path; }
};

void PrintTo(const ListedFont& font, std::ostream* out)
{
    *out << font.name.toStdString() << " = " << font.path.toStdString();
}

// Null as long as the box has no popup, which is the case before the first opening and when there
// are no fonts to show.
QListView* popupList(FluFontComboBox& combo)
{
    auto* popup = combo.findChild<FluFontPopup*>();
    return popup ? popup->findChild<QListView*>() : nullptr;
}

// The event loop runs once after the click, so that work the click left queued is done before a
// test looks at the popup.
void openFonts(FluFontComboBox& combo)
{
    click(&combo);
    QCoreApplication::processEvents();
}

// The fonts the popup lists, in its order.
QList<ListedFont> listedFonts(FluFontComboBox& combo)
{
    openFonts(combo);
    QList<ListedFont> fonts;
    QListView* list = popupList(combo);
    // Without a popup the result is an empty list, so the comparison in the test fails with the
    // missing rows printed and nothing dereferences a null pointer.
    if (!list)
        return fonts;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        fonts.append({index.data().toString(), index.data(Qt::UserRole).toString()});
    }
    // Closed again so that a later openFonts starts from a closed popup.
    combo.findChild<FluFontPopup*>()->close();
    return fonts;
}

// How many font files the application has registered so far.
int registeredFontFiles()
{
    // Qt offers no count of application fonts, but it gives an empty family list for an id that is
    // not in use. So the ids 0 to 4095 are tried in turn; a font with a higher id would not be
    // counted.
    int count = 0;
    for (int id = 0; id < 4096; ++id)
        count += QFontDatabase::applicationFontFamilies(id).isEmpty() ? 0 : 1;
    return count;
}

class FluFontComboTest : public ThemedTest {};
} // namespace

TEST_F(FluFontComboTest, ListsTheTrueTypeFilesOfFontconfigsFolders)
{
    // The order of these three matters: the files must exist before the environment points to
    // them, and the environment must be set before the box reads its fonts.
    FontFolders folders;
    FontFolders::Environment environment(folders);
    FluFontComboBox combo;
    combo.show();
    // Seven entries in the order of their names, so Arial Black stands before Arial Bold. Foo.otf
    // is absent as it is not a .ttf file, while the upper-case .TTF of Arial Bold is accepted.
    // Shared appears once although two folders hold it.
    const QList<ListedFont> expected = {
        {QStringLiteral("Arial"), folders.path(QStringLiteral("system/Arial.ttf"))},
        {QStringLiteral("Arial Black"), folders.path(QStringLiteral("system/Arial Black.ttf"))},
        {QStringLiteral("Arial Bold"), folders.path(QStringLiteral("system/sub/deep/Arial Bold.TTF"))},
        {QStringLiteral("Broken"), folders.path(QStringLiteral("system/Broken.ttf"))},
        {QStringLiteral("Home Font"), folders.path(QStringLiteral("home/myfonts/Home Font.ttf"))},
        {QStringLiteral("Included"), folders.path(QStringLiteral("extra/Included.ttf"))},
        // The user's data folder comes after the system folder, so its file of the same name wins.
        {QStringLiteral("Shared"), folders.path(QStringLiteral("xdg/fonts/Shared.ttf"))},
    };
    EXPECT_EQ(listedFonts(combo), expected);
}

TEST_F(FluFontComboTest, WithoutAConfigurationTheStandardFolders)
{
    FontFolders folders;
    // Names a file that was never written, which leaves the box without a configuration. The font
    // in home/myfonts is then out of reach, as only fonts.conf names that folder.
    ScopedVariable config("FONTCONFIG_FILE", folders.path(QStringLiteral("missing.conf")).toLocal8Bit());
    ScopedVariable data("XDG_DATA_HOME", folders.path(QStringLiteral("xdg")).toLocal8Bit());
    // Points to a folder that the fixture does not create, which keeps the fonts installed on the
    // machine out of the expected list.
    ScopedVariable dataDirs("XDG_DATA_DIRS", folders.path(QStringLiteral("home/.local/share")).toLocal8Bit());
    ScopedVariable home("HOME", folders.path(QStringLiteral("home")).toLocal8Bit());
    FluFontComboBox combo;
    combo.show();
    const QList<ListedFont> expected = {
        {QStringLiteral("Shared"), folders.path(QStringLiteral("xdg/fonts/Shared.ttf"))}};
    EXPECT_EQ(listedFonts(combo), expected);
}

TEST_F(FluFontComboTest, TheSystemsFontsAreListed)
{
    // fonts-dejavu puts its TrueType files under the system's font folder, which fontconfig names.
    FluFontComboBox combo;
    // No fixture here: the test reads the machine's real configuration and needs DejaVuSans.ttf to
    // be installed.
    combo.setDefaultFont(QStringLiteral("DejaVuSans"));
    EXPECT_EQ(combo.getText(), QStringLiteral("DejaVuSans"));
    EXPECT_TRUE(combo.getPath().endsWith(QStringLiteral("/DejaVuSans.ttf"))) << combo.getPath().toStdString();
    EXPECT_TRUE(QFileInfo::exists(combo.getPath()));
}

TEST_F(FluFontComboTest, IndexDefaultFontAndPicks)
{
    FontFolders folders;
    FontFolders::Environment environment(folders);
    FluFontComboBox combo;
    // Building the box selects no font: the path is empty and the text is a fixed word until an
    // index or a default font is set.
    EXPECT_TRUE(combo.getPath().isEmpty());
    EXPECT_EQ(combo.getText(), QStringLiteral("label"));
    QSignalSpy changed(&combo, SIGNAL(indexChanged(int)));

    // A default font is looked up by a part of its name: Black finds Arial Black at 1 and Font
    // finds Home Font at 4. Arial also occurs in other names, yet the first entry wins. A text
    // found nowhere ends at index 0.
    const struct {
        const char* text;
        const char *name, *file;
        int index;
    } defaults[] = {
        {"Arial", "Arial", "system/Arial.ttf", 0},
        {"Black", "Arial Black", "system/Arial Black.ttf", 1},
        {"Font", "Home Font", "home/myfonts/Home Font.ttf", 4},
        {"arial", "Arial", "system/Arial.ttf", 0},
        {"Nowhere", "Arial", "system/Arial.ttf", 0},
    };
    for (const auto& d : defaults) {
        // Moves to Broken, the entry at 3, before each row. An index of 0 afterwards must then
        // come from setDefaultFont and cannot be left over from the row before.
        combo.setIndex(3);
        combo.setDefaultFont(QString::fromLatin1(d.text));
        EXPECT_EQ(combo.getText(), QString::fromLatin1(d.name)) << d.text;
        EXPECT_EQ(combo.getPath(), folders.path(QString::fromLatin1(d.file))) << d.text;
        EXPECT_EQ(combo.getIndex(), d.index) << d.text;
    }
    combo.setIndex(6);
    EXPECT_EQ(combo.getText(), QStringLiteral("Shared"));
    // The list has seven fonts, so 6 is the last valid index. 7 is stored as the index all the
    // same, but the text stays that of the last font shown.
    combo.setIndex(7);
    EXPECT_EQ(combo.getIndex(), 7);
    EXPECT_EQ(combo.getText(), QStringLiteral("Shared"));

    // A pick changes the text and the path, not the index, and reports nothing.
    combo.setIndex(0);
    FluScale::setFixedSize(&combo, 220, 32);
    combo.show();
    openFonts(combo);
    QListView* list = popupList(combo);
    ASSERT_NE(list, nullptr);
    // Row 5 is Included in the sorted list. visualRect answers in viewport coordinates, which is
    // why the click goes to the viewport and not to the list.
    const QRect row = list->visualRect(list->model()->index(5, 0));
    click(list->viewport(), row.center());
    EXPECT_EQ(combo.getText(), QStringLiteral("Included"));
    EXPECT_EQ(combo.getPath(), folders.path(QStringLiteral("extra/Included.ttf")));
    EXPECT_EQ(combo.getIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(combo.findChild<FluFontPopup*>()->isVisible());
}

TEST_F(FluFontComboTest, EmptyFoldersOpenNothing)
{
    QTemporaryDir empty;
    // The folder is empty, so neither this configuration file nor any font exists. The other three
    // variables lead to the same folder, so no fallback finds one of the machine's fonts.
    ScopedVariable config("FONTCONFIG_FILE", (empty.path() + QStringLiteral("/fonts.conf")).toLocal8Bit());
    ScopedVariable data("XDG_DATA_HOME", empty.path().toLocal8Bit());
    ScopedVariable dataDirs("XDG_DATA_DIRS", empty.path().toLocal8Bit());
    ScopedVariable home("HOME", empty.path().toLocal8Bit());
    FluFontComboBox combo;
    // With an empty list both calls have to return without touching an entry, and the path stays
    // empty.
    combo.setIndex(0);
    combo.setDefaultFont(QStringLiteral("Arial"));
    EXPECT_TRUE(combo.getPath().isEmpty());
    combo.show();
    openFonts(combo);
    // The click does not even create a popup, so a caller must be ready for a null one.
    EXPECT_EQ(combo.findChild<FluFontPopup*>(), nullptr);
}

TEST_F(FluFontComboTest, PopupKeepsOneModelAndRegistersEachFileOnce)
{
    FontFolders folders;
    FontFolders::Environment environment(folders);
    // Earlier tests in this process may have registered fonts that are still loaded, so only the
    // difference to this count says something about the popup.
    const int before = registeredFontFiles();
    FluFontComboBox combo;
    FluScale::setFixedSize(&combo, 260, 32);
    combo.show();
    openFonts(combo);
    auto* popup = combo.findChild<FluFontPopup*>();
    ASSERT_NE(popup, nullptr);
    QListView* list = popupList(combo);
    QAbstractItemModel* model = list->model();
    // Stays attached until the test ends, so the refilling of the model further down is checked as
    // well. In this mode the first inconsistency ends the program.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model->rowCount(), 7);
    EXPECT_EQ(popup->width(), combo.width());
    // Seven rows of 42 pixels make 294, plus the frame above and below: the list fits without
    // scrolling.
    EXPECT_EQ(popup->height(), 7 * 42 + 2 * list->frameWidth());

    // grab() makes the rows paint, and painting is what registers a font. Three rounds would push
    // the count past six if the delegate registered a file at each paint or each opening.
    for (int round = 0; round < 3; ++round) {
        popup->close();
        openFonts(combo);
        list->viewport()->grab();
    }
    // Six real font files are painted (the broken one never registers), each registered once.
    EXPECT_EQ(registeredFontFiles() - before, 6);
    EXPECT_EQ(list->model(), model);
    EXPECT_EQ(popup->findChildren<QStandardItemModel*>().size(), 1);
    EXPECT_EQ(popup->findChildren<FluFontDelegate*>().size(), 1);

    // Fonts read from disk again reach the same model at the next showing.
    folders.font(QStringLiteral("extra/Zeta.ttf"));
    combo.acquireFontNamesAndPaths();
    popup->close();
    openFonts(combo);
    EXPECT_EQ(list->model(), model);
    ASSERT_EQ(model->rowCount(), 8);
    EXPECT_EQ(model->index(7, 0).data().toString(), QStringLiteral("Zeta"));
}

TEST_F(FluFontComboTest, AFileThatDoesNotRegisterShowsLoadFailed)
{
    FontFolders folders;
    // A model built by hand with the roles the popup uses, so the delegate can be tested without a
    // combo box.
    QStandardItemModel model;
    auto* broken = new QStandardItem(QStringLiteral("Broken"));
    broken->setData(folders.path(QStringLiteral("system/Broken.ttf")), Qt::UserRole);
    model.appendRow(broken);
    FluFontDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 240, 42);
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(240, 42));

    QImage painted(240, 42, QImage::Format_ARGB32);
    painted.fill(Qt::white);
    {
        // The block ends the painter before the image is compared or painted on again.
        QPainter painter(&painted);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    QImage expected(240, 42, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        // The expected picture is drawn with the same font, size and alignment that the delegate
        // should use, so the images can be compared pixel by pixel whatever font the machine has.
        QFont font = QApplication::font();
        font.setPixelSize(24);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Load Failed"));
    }
    EXPECT_EQ(painted, expected);

    // Selected and hovered rows sit on a blue plate.
    option.state |= QStyle::State_MouseOver;
    {
        QPainter painter(&painted);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // The point lies near the top right of the row, clear of the text at the left, so it reads the
    // colour of the plate.
    EXPECT_TRUE(near(pixel(painted, QPoint(200, 5)), QColor(52, 174, 255)));
}

TEST_F(FluFontComboTest, FrameLooksLikeThePlainComboAndOpensWhenDisabled)
{
    FontFolders folders;
    FontFolders::Environment environment(folders);
    FluFontComboBox combo;
    EXPECT_EQ(combo.objectName(), QStringLiteral("FluComboBox"));
    // Entering and pressing each put their own border colour into the style sheet, written as
    // #AARRGGBB with the opacity first.
    sendEnter(&combo);
    EXPECT_TRUE(combo.styleSheet().contains(QStringLiteral("solid #FF34AEFF")));
    sendMouse(&combo, QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_TRUE(combo.styleSheet().contains(QStringLiteral("solid #FF0084FF")));
    // The release is what opens the popup, so the next line finds one to close.
    sendMouse(&combo, QEvent::MouseButtonRelease, QPoint(2, 2));
    combo.findChild<FluFontPopup*>()->close();
    // No enabled test on release: a disabled frame opens its popup too.
    combo.setEnabled(false);
    combo.show();
    openFonts(combo);
    EXPECT_TRUE(combo.findChild<FluFontPopup*>()->isVisible());
}

TEST_F(FluFontComboTest, PopupWidensForLongNamesUpToALimit)
{
    FontFolders folders;
    // Added before the box is built, so the long name is already in the first reading.
    folders.font(QStringLiteral("extra/Stencil Condensed.ttf"));
    FontFolders::Environment environment(folders);
    FluFontComboBox combo;
    FluScale::setFixedSize(&combo, 200, 32);
    combo.show();
    openFonts(combo);
    auto* popup = combo.findChild<FluFontPopup*>();
    ASSERT_NE(popup, nullptr);
    // The box is 200 pixels wide and the name needs more, so the popup outgrows the box. Without
    // such a name it takes the box's width, as the test of the single model shows.
    EXPECT_GT(popup->width(), 200);
    EXPECT_EQ(popupList(combo)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    popup->close();

    // Far too long for any row, so the width stops at 480. The popup is closed at this point, and
    // the same object is measured again after it reopens with the new list.
    folders.font(QStringLiteral("extra/An Uncommonly Long Name For A Font That Engraves Serial Numbers On Plates.ttf"));
    combo.acquireFontNamesAndPaths();
    openFonts(combo);
    EXPECT_EQ(popup->width(), 480);
}
