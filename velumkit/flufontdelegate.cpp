// Paints each row of the font popup: the font's name in its own typeface.
#include "flufontdelegate.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

namespace {
constexpr int kFontRowHeight = 42;
constexpr int kFontRowPixelSize = 24;
const char* const kFontLoadFailed = "Load Failed";
const QColor kFontRowHighlight(52, 174, 255);

// Registering adds the file to the application's fonts for good; each file is registered once.
// The rows are painted on the GUI thread only, so the table needs no lock.
QHash<QString, QString>& registeredFamilies()
{
    static QHash<QString, QString> families;
    return families;
}

// The first family of the font file at path, registered on first use; empty when it cannot be registered.
QString familyOf(const QString& path)
{
    auto& families = registeredFamilies();
    const auto known = families.constFind(path);
    if (known != families.constEnd())
        return known.value();
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList provided = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    const QString family = provided.isEmpty() ? QString() : provided.first();
    families.insert(path, family);
    return family;
}
} // namespace

FluFontDelegate::FluFontDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize FluFontDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const
{
    return QSize(option.rect.width(), kFontRowHeight);
}

void FluFontDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString family = familyOf(index.data(Qt::UserRole).toString());
    QString text = index.data(Qt::DisplayRole).toString();
    QFont font = QApplication::font();
    if (family.isEmpty())
        text = QString::fromLatin1(kFontLoadFailed);
    else
        font.setFamily(family);
    font.setPixelSize(kFontRowPixelSize);

    painter->save();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        painter->setBrush(kFontRowHighlight);
        painter->drawRect(option.rect);
        painter->setPen(Qt::white);
    } else {
        painter->setPen(Qt::black);
    }
    painter->setFont(font);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}
