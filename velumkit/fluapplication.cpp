// One-time application set-up of the widget library: icon font and interface font.
#include "fluapplication.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>

#include "flufontfolders.h"

namespace {
const char* const kIconFontFile = ":/resources/font/FluAwesome.ttf";
constexpr int kInterfaceFontPixelSize = 13;

} // namespace

FluApplication* FluApplication::getInstance()
{
    // Function-level statics: built on first use, thread-safely; the instance is never deleted.
    static QMutex mutex;
    static FluApplication* instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new FluApplication();
    return instance;
}

void FluApplication::init()
{
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    // A failed registration leaves the glyphs to a fallback font; nothing to report to the user.
    QFontDatabase::addApplicationFont(QString::fromLatin1(kIconFontFile));

    QFont font = QGuiApplication::font();
    font.setPixelSize(kInterfaceFontPixelSize);
    font.setFamily(FluFontFolders::defaultFamily()); // falls back to the system font where absent
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}
