// Grabs a page widget in the light and dark theme and in English and Chinese, for a person to look at; the
// program's own catalogues are loaded from the build's data folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <QWidget>
#include <functional>
#include <memory>

#include "fluapplication.h"
#include "flulocale.h"
#include "flutheme.h"

// Runs look(dark, chinese) in each theme and language, with the program's catalogue of that language loaded.
inline void forEachLook(const std::function<void(bool dark, bool chinese)>& look)
{
    // The program's icon font and interface font, as the main window installs them at start.
    FluApplication::getInstance()->init();
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool chinese : {false, true}) {
        QTranslator translator;
        const QString catalogue = chinese ? QStringLiteral("Tavrinkep_zh_CN") : QStringLiteral("Tavrinkep_en_US");
        if (translator.load(catalogue, QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")))
            QCoreApplication::installTranslator(&translator);
        FluLocale::getInstance()->setLocaleMode(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        for (const bool dark : {false, true}) {
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            look(dark, chinese);
        }
        QCoreApplication::removeTranslator(&translator);
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
}

inline QString picturePath(const QString& name, bool dark, bool chinese)
{
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/%1_%2_%3.png")
        .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
             chinese ? QStringLiteral("zh") : QStringLiteral("en"));
}

// Each look gets a fresh widget from make, shown at size on the page colour of the theme (as its host shows it),
// saved as <name>_<light|dark>_<en|zh>.png.
inline QStringList grabPagePictures(const QString& name, const QSize& size, const std::function<QWidget*()>& make)
{
    QStringList saved;
    forEachLook([&](bool dark, bool chinese) {
        QWidget host;
        QPalette page = host.palette();
        page.setColor(QPalette::Window, dark ? QColor(0x43, 0x43, 0x43) : QColor(0xFF, 0xFF, 0xFF));
        host.setPalette(page);
        host.setAutoFillBackground(true);
        QWidget* widget = make();
        widget->setParent(&host);
        host.resize(size);
        widget->resize(size);
        host.show();
        QCoreApplication::processEvents();
        const QString path = picturePath(name, dark, chinese);
        if (host.grab().save(path))
            saved << path;
    });
    return saved;
}

// The same for a window of its own (a dialog): each look shows a fresh one as it is (after shown, when given, has
// told it what it shows) and grabs it.
inline QStringList grabWindowPictures(const QString& name, const std::function<QWidget*()>& make,
                                      const std::function<void()>& shown = {})
{
    QStringList saved;
    forEachLook([&](bool dark, bool chinese) {
        std::unique_ptr<QWidget> window(make());
        window->show();
        QCoreApplication::processEvents();
        if (shown)
            shown();
        const QString path = picturePath(name, dark, chinese);
        if (window->grab().save(path))
            saved << path;
    });
    return saved;
}
