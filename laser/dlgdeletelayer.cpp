// The delete-layer dialog.
#include "dlgdeletelayer.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "dialogbody.h"
#include "dlgdeletelayerprivate.h"
#include "fluhboxlayout.h"
#include "flumaskwidget.h"
#include "fluthemefollow.h"
#include "fluvboxlayout.h"

namespace {
// Builds a frameless confirmation dialog and dims the parent widget behind it. The dialog itself
// is transparent; the rounded body widget carries the visible background, coloured by a style
// sheet that is rebuilt when the theme callback runs. The dimming mask is a child of the dialog's
// parent rather than of the dialog, so the dialog sizes it at every show and must delete it
// itself. The answer is given only through accept and reject.
constexpr int kDeleteWidth = 480;
constexpr int kDeleteHeight = 210;
constexpr int kMaskAlpha = 90;

QFont deletePixelFont(const QFont& base, int pixels, int weight)
{
    QFont font = base;
    font.setPixelSize(pixels);
    // The int is on the scale of QFont::Weight, where 400 is normal and 700 is bold.
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}
} // namespace

void DlgDeleteLayerPrivate::setupUi(QWidget* dialog)
{
    dialog->setFixedSize(kDeleteWidth, kDeleteHeight);
    body = addDialogBody(dialog);
    // Lets the body paint the style sheet's background and border, which matters because the
    // dialog around it is translucent.
    body->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new FluVBoxLayout(body);
    layout->setSpacing(24);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* header = new FluHBoxLayout();
    header->setSpacing(8);
    header->setContentsMargins(0, 0, 0, 0);
    icon = new QLabel(body);
    icon->setFixedSize(24, 24);
    icon->setPixmap(QPixmap(QStringLiteral(":/res/drawable/img_toast_warning_yellow.png"))
                        .scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    title = new QLabel(body);
    // The object names set in this method are the selectors in applyStyleSheet, so the two have to
    // change together.
    title->setObjectName(QStringLiteral("Title"));
    title->setFont(deletePixelFont(dialog->font(), 18, 700));
    header->addWidget(icon);
    header->addWidget(title, 1);
    layout->addLayout(header);
    tip = new QLabel(body);
    tip->setObjectName(QStringLiteral("Tip"));
    tip->setWordWrap(true);
    tip->setFont(deletePixelFont(dialog->font(), 14, 400));
    layout->addWidget(tip);
    layout->addStretch();
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    btnCancel = new QPushButton(body);
    btnCancel->setObjectName(QStringLiteral("ButtonCancel"));
    btnDelete = new QPushButton(body);
    btnDelete->setObjectName(QStringLiteral("ButtonDelete"));
    for (QPushButton* b : {btnCancel, btnDelete}) {
        // Only the height is fixed; the width follows the translated text and the 16-pixel side
        // padding from the style sheet.
        b->setFixedHeight(36);
        b->setFont(deletePixelFont(dialog->font(), 14, 700));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    retranslateUi();
    applyStyleSheet(dialog);
}

void DlgDeleteLayerPrivate::retranslateUi()
{
    // The name goes in after translation, because the lookup needs the text with its %1 unfilled.
    // An empty name gives the title without a layer.
    title->setText(layerName.isEmpty() ? DlgDeleteLayer::tr("确认删除")
                                       : DlgDeleteLayer::tr("确认删除图层 %1").arg(layerName));
    tip->setText(DlgDeleteLayer::tr("该图层对应的图元将被删除，已修改的图层参数将被保存到缓存中。"));
    btnCancel->setText(DlgDeleteLayer::tr("取消"));
    btnDelete->setText(DlgDeleteLayer::tr("确认删除"));
}

void DlgDeleteLayerPrivate::applyStyleSheet(QWidget* dialog)
{
    const bool dark = themeMode == FluThemeType::Dark;
    const QString background = dark ? QStringLiteral("#434343") : QStringLiteral("#FFF");
    const QString text = dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#181818");
    const QString tipText = dark ? QStringLiteral("#C8C8C8") : QStringLiteral("#666");
    const QString cancel = dark ? QStringLiteral("#5A5A5A") : QStringLiteral("#F5F5F5");
    const QString cancelHover = dark ? QStringLiteral("#6A6A6A") : QStringLiteral("#D9D9D9");
    // One arg call fills in the five colours: %2, for example, serves both the title and the
    // cancel button, and in the dark theme becomes #FFFFFF. The delete button's reds are the same
    // in both themes.
    dialog->setStyleSheet(
        QStringLiteral("#Body{background:%1;border:1px solid %1;border-radius:8px;}#Title{color:%2;}#Tip{color:%3;}"
                       "#ButtonCancel{background:%4;color:%2;border:1px solid %4;border-radius:8px;"
                       "padding-left:16px;padding-right:16px;}"
                       "#ButtonCancel:hover{background:%5;color:%2;border:1px solid %5;border-radius:8px;"
                       "padding-left:16px;padding-right:16px;}"
                       "#ButtonDelete{background:#FA5151;color:#FFFFFF;border:1px solid #FA5151;border-radius:8px;"
                       "padding-left:16px;padding-right:16px;}"
                       "#ButtonDelete:hover{background:#D54545;color:#FFFFFF;border:1px solid #D54545;"
                       "border-radius:8px;padding-left:16px;padding-right:16px;}")
            .arg(background, text, tipText, cancel, cancelHover));
}

DlgDeleteLayer::DlgDeleteLayer(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgDeleteLayerPrivate>(this))
{
    // A popup closes when the user clicks outside it, which QDialog counts as a rejection, so the
    // layer is kept.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Leaves the corners outside the body's 8-pixel radius see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    FluThemeFollow::follow(d.get(), &d->themeMode, [this] { d->applyStyleSheet(this); });
    d->setupUi(this);
    // Without a parent there is nothing to dim.
    if (parent != nullptr) {
        d->mask = new FluMaskWidget(parent);
        d->mask->move(0, 0);
        d->mask->resize(parent->size());
        d->mask->hide();
    }
    createConnections();
}

DlgDeleteLayer::~DlgDeleteLayer()
{
    // The parent owns the mask and would keep it after the dialog is gone.
    if (d->mask != nullptr)
        d->mask->deleteLater();
}

void DlgDeleteLayer::createConnections()
{
    connect(d->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(d->btnDelete, &QPushButton::clicked, this, &QDialog::accept);
}

void DlgDeleteLayer::setLayerName(const QString& name)
{
    d->layerName = name;
    // The title holds the name, so it has to be built again.
    d->retranslateUi();
}

FluMaskWidget* DlgDeleteLayer::mask() const { return d->mask; }

void DlgDeleteLayer::showEvent(QShowEvent* event)
{
    if (d->mask != nullptr) {
        d->mask->setVisible(true);
        d->mask->raise();
        // The parent may have changed size since the constructor ran. It is used without a null
        // check because a mask is made only when there is a parent.
        d->mask->resize(parentWidget()->size());
        d->mask->doMaskAnimation(kMaskAlpha);
    }
    QDialog::showEvent(event);
}

void DlgDeleteLayer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QDialog::changeEvent(event);
}
