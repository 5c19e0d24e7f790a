// Picker of an installed TrueType font: shows the chosen font's name and keeps its file path.
#include "flufontcombobox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <algorithm>

#include "flufontcomboboxprivate.h"
#include "flufontfolders.h"
#include "flufontpopup.h"
#include "fluglyph.h"
#include "flupicker.h"
#include "fluthemefollow.h"

namespace {
// The popup shows this many font rows at once and scrolls through the rest.
constexpr int kFontPopupRows = 8;
// Rows are drawn at this height and their names at this size, whatever the pixel ratio.
constexpr int kFontPopupRowHeight = 42;
constexpr int kFontPopupNamePixelSize = 24;
// The popup widens for long names up to this width; the room beside a name for the scroll bar and frame.
constexpr int kFontPopupMaxWidth = 480;
constexpr int kFontPopupNameRoom = 32;

// The width the longest name needs at the rows' size, in the application font (the fonts themselves are
// registered only when their rows are painted).
int widestName(const QMap<QString, QString>& fonts)
{
    QFont font = QApplication::font();
    font.setPixelSize(kFontPopupNamePixelSize);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
        widest = std::max(widest, metrics.horizontalAdvance(it.key()));
    return widest;
}
} // namespace

FluFontComboBox::FluFontComboBox(QWidget* parent) : QFrame(parent), d(std::make_unique<FluFontComboBoxPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    // The plain combo box's name: one template serves both.
    setObjectName(QStringLiteral("FluComboBox"));
    d->frame.setupOn(this);
    installEventFilter(this);
    acquireFontNamesAndPaths();
}

FluFontComboBox::~FluFontComboBox() = default;

void FluFontComboBox::acquireFontNamesAndPaths()
{
    d->fontMap = FluFontFolders::scan(FluFontFolders::folders());
    d->namesWidth = widestName(d->fontMap);
    if (d->popup)
        d->popup->setFontInfos(&d->fontMap);
}

void FluFontComboBox::setIndex(int index)
{
    d->index = index;
    if (index < 0 || index >= d->fontMap.size())
        return;
    const auto font = std::next(d->fontMap.cbegin(), index);
    d->frame.textLabel->setText(font.key());
    d->currentPath = font.value();
}

int FluFontComboBox::getIndex() const { return d->index; }

void FluFontComboBox::setDefaultFont(const QString& text) { setIndex(FluFontFolders::defaultIndex(d->fontMap, text)); }

QString FluFontComboBox::getPath() const { return d->currentPath; }

void FluFontComboBox::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->frame.iconLabel, icon); }

void FluFontComboBox::setText(const QString& text) { d->frame.textLabel->setText(text); }

QString FluFontComboBox::getText() const { return d->frame.textLabel->text(); }

void FluFontComboBox::setPopupFixedWidth(int width) { d->popupFixedWidth = width; }

void FluFontComboBox::applyStyleSheet() { d->frame.applyStyleSheet(this, d->themeMode, d->state); }

bool FluFontComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // No enabled test: a release opens the popup as on an enabled frame.
    const bool alive =
        d->state.handle(this, event->type(), {[this] { applyStyleSheet(); }, {}, {}, [this] { openPopup(); }, {}});
    return !alive || QFrame::eventFilter(watched, event);
}

void FluFontComboBox::openPopup()
{
    if (d->fontMap.isEmpty())
        return;
    if (!d->popup) {
        d->popup = new FluFontPopup(this);
        d->popup->setFontInfos(&d->fontMap);
        connect(d->popup, &FluFontPopup::itemClicked, this, [this](const QString& name) { pick(name); });
    }
    // As wide as the frame or as the names need, and a few rows high; the list scrolls through the rest.
    const int rows = std::min(static_cast<int>(d->fontMap.size()), kFontPopupRows);
    const int frames = 2 * d->popup->findChild<QListView*>()->frameWidth();
    const int popupWidth = std::max(width(), std::min(d->namesWidth + kFontPopupNameRoom, kFontPopupMaxWidth));
    d->popup->setFixedSize(popupWidth, rows * kFontPopupRowHeight + frames);
    FluPicker::placeBelow(this, d->popup, 0);
    d->popup->show();
}

void FluFontComboBox::pick(const QString& name)
{
    d->currentPath = d->fontMap.value(name);
    d->frame.textLabel->setText(name);
}
