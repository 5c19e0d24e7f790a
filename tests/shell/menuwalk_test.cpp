// Every row of the main menu and every button of the design page's tool bars does something a person can see:
// it opens a window, changes a state, or shows disabled. Run on the window shown under Xvfb.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "drawingtoolbar.h"
#include "flulocale.h"
#include "flumenu.h"
#include "flutoolbutton.h"
#include "maintoolbar.h"
#include "mainwindowprivate.h"
#include "qc_applicationwindow.h"
#include "qg_actionhandler.h"
#include "rs_actioninterface.h"
#include "rs_snapmode.h"
#include "shell_test_support.h"

namespace {
using P = MainWindowPrivate;

// The dialogs and menus a person would see now, by class name.
QStringList shownWindows()
{
    QStringList names;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible())
            continue;
        if (qobject_cast<QDialog*>(widget) || qobject_cast<QMenu*>(widget))
            names << QString::fromLatin1(widget->metaObject()->className());
    }
    names.sort();
    return names;
}

// What a command left to see: windows it opened (closed again at once, modal ones from inside their loop) or
// states it changed.
class CommandProbe {
public:
    explicit CommandProbe(MainWindow& window) : window(window) {}

    QString run(const std::function<void()>& command)
    {
        const QStringList before = shownWindows();
        const RS_ActionInterface* toolBefore = currentTool();
        const int toolTypeBefore = toolBefore ? toolBefore->rtti() : -1;
        const int snapsBefore = snapBits();
        const int localeBefore = FluLocale::getInstance()->getLocaleMode();
        QString modal;
        auto* poll = new QTimer();
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, [&modal] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                shown = QApplication::activePopupWidget();
            // A card laid inside the window runs its own loop without becoming the modal widget.
            for (QWidget* widget : QApplication::allWidgets()) {
                if (!shown && widget->isVisible() && widget->testAttribute(Qt::WA_ShowModal))
                    shown = widget;
            }
            if (!shown)
                return;
            modal = QString::fromLatin1(shown->metaObject()->className());
            closeWindow(shown);
        });
        poll->start();
        command();
        poll->stop();
        delete poll;
        QCoreApplication::processEvents();

        if (!modal.isEmpty())
            return modal;
        QStringList after = shownWindows();
        for (const QString& name : before)
            after.removeOne(name);
        if (!after.isEmpty()) {
            for (QWidget* widget : QApplication::allWidgets()) {
                if (widget->isVisible() && after.contains(QString::fromLatin1(widget->metaObject()->className())))
                    closeWindow(widget);
            }
            return after.join(QLatin1Char('+'));
        }
        const RS_ActionInterface* tool = currentTool();
        if ((tool ? tool->rtti() : -1) != toolTypeBefore)
            return QStringLiteral("tool %1").arg(tool ? tool->rtti() : -1);
        if (snapBits() != snapsBefore)
            return QStringLiteral("snaps");
        if (FluLocale::getInstance()->getLocaleMode() != localeBefore)
            return QStringLiteral("language");
        return QString();
    }

private:
    static void closeWindow(QWidget* widget)
    {
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    }
    static RS_ActionInterface* currentTool()
    {
        return QC_ApplicationWindow::getAppWindow()->getActionHandler()->getCurrentAction();
    }
    static int snapBits()
    {
        return static_cast<int>(
            RS_SnapMode::toInt(QC_ApplicationWindow::getAppWindow()->getActionHandler()->getSnaps()));
    }

    MainWindow& window;
};

class MenuWalkTest : public ::testing::Test {
protected:
    ScratchDataDir data;
};
} // namespace

TEST_F(MenuWalkTest, EveryMainMenuRowOpensChangesOrShowsDisabled)
{
    data.postponeUserNotice();
    MainWindow window;
    window.onProjectTabAddClicked();
    window.resize(1300, 984);
    window.show();
    CommandProbe probe(window);

    // The language rows are walked last: the one already checked switches again and changes nothing to see.
    const QMap<int, QString> expected = {
        {P::Open, QStringLiteral("QFileDialog")},           {P::Save, QStringLiteral("QFileDialog")},
        {P::Export, QStringLiteral("QFileDialog")},         {P::TextToImage, QStringLiteral("DlgChatGPT")},
        {P::Console, QStringLiteral("DlgConsole")},         {P::SnapGrid, QStringLiteral("snaps")},
        {P::SnapEntity, QStringLiteral("snaps")},           {P::RotarySetup, QStringLiteral("DlgAlertDialog")},
        {P::Preferences, QStringLiteral("DlgPreferences")}, {P::About, QStringLiteral("DlgAbout")},
        {P::UserGuide, QStringLiteral("DlgTour")},
    };
    QMap<int, QString> seen;
    int rows = 0;
    for (QAction* entry : window.getMenuMain()->actions()) {
        QMenu* menu = entry->menu();
        ASSERT_NE(menu, nullptr);
        for (QAction* row : menu->actions()) {
            if (!row->isVisible())
                continue;
            ++rows;
            int index = -1;
            for (int i = 0; i < P::ActionCount; ++i) {
                if (window.getAction(i) == row)
                    index = i;
            }
            if (index == P::LanguageEnglish || index == P::LanguageChinese)
                continue;
            const QString outcome =
                row->isEnabled() ? probe.run([row] { row->trigger(); }) : QStringLiteral("disabled");
            EXPECT_FALSE(outcome.isEmpty()) << "dead row " << row->text().toStdString();
            seen[index] = outcome;
        }
    }
    EXPECT_EQ(seen, expected);
    // Six menus: File 3, View 2, Snapping 2, Settings 2, Help 2, Language 2.
    EXPECT_EQ(rows, 13);

    // Each language row switches to a language other than the current one here.
    const bool chinese = FluLocale::getInstance()->getLocaleMode() == FluLocaleType::zh_CN;
    QAction* other = window.getAction(chinese ? P::LanguageEnglish : P::LanguageChinese);
    QAction* back = window.getAction(chinese ? P::LanguageChinese : P::LanguageEnglish);
    EXPECT_EQ(probe.run([other] { other->trigger(); }), QStringLiteral("language"));
    EXPECT_EQ(probe.run([back] { back->trigger(); }), QStringLiteral("language"));
}

TEST_F(MenuWalkTest, EveryDesignPageToolBarButtonOpensChangesOrShowsDisabled)
{
    data.postponeUserNotice();
    MainWindow window;
    window.onProjectTabAddClicked();
    window.resize(1300, 984);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CommandProbe probe(window);

    const auto walk = [&probe](QWidget* bar) {
        QStringList outcomes;
        for (FluToolButton* button : bar->findChildren<FluToolButton*>()) {
            if (!button->isVisible())
                continue;
            if (!button->isEnabled()) {
                outcomes << QStringLiteral("disabled");
                continue;
            }
            const QString outcome = probe.run([button] { QTest::mouseClick(button, Qt::LeftButton); });
            // A checked tool button pressed again is a change as well: the probe sees the tool it leaves.
            outcomes << (outcome.isEmpty() && button->isChecked() ? QStringLiteral("checked") : outcome);
        }
        return outcomes;
    };
    // Menu, Save; Undo and Redo wait for something to undo.
    EXPECT_EQ(walk(window.findChild<MainToolBar*>()),
              (QStringList{QStringLiteral("FluMenu"), QStringLiteral("QFileDialog"), QStringLiteral("disabled"),
                           QStringLiteral("disabled")}));
    const QStringList drawing = walk(window.findChild<DrawingToolBar*>());
    ASSERT_EQ(drawing.size(), 10);
    for (const QString& outcome : drawing)
        EXPECT_FALSE(outcome.isEmpty()) << drawing.join(QLatin1Char(',')).toStdString();
    // Image asks for a file; the offset asks for a selection first; creation and text to image open their dialogs.
    EXPECT_FALSE(drawing.contains(QStringLiteral("disabled"))) << drawing.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(drawing.at(1), QStringLiteral("QFileDialog"));
    EXPECT_EQ(drawing.at(6), QStringLiteral("DlgNotification"));
    EXPECT_EQ(drawing.at(8), QStringLiteral("DlgCreation"));
    EXPECT_EQ(drawing.at(9), QStringLiteral("DlgChatGPT"));
}
