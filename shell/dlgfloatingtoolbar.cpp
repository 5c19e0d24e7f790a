// The floating tool bar frame, in fixed pixels: it is not scaled with the display.
#include "dlgfloatingtoolbar.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

namespace {
// Lays out one styled, shadowed body inside a transparent dialog of fixed size, with an empty row
// layout ready on that body.
constexpr int kFloatingBarWidth = 436;
constexpr int kFloatingBarHeight = 64;
constexpr int kFloatingBarMargin = 8;
constexpr int kFloatingBarBlur = 8;
} // namespace

DlgFloatingToolBar::DlgFloatingToolBar(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    // The margin equals the blur radius, so the shadow has room inside the dialog and is not cut
    // off. It leaves the body 436 - 16 = 420 by 64 - 16 = 48 pixels.
    outer->setContentsMargins(kFloatingBarMargin, kFloatingBarMargin, kFloatingBarMargin, kFloatingBarMargin);
    body = new QWidget(this);
    // The style sheet below finds the body by this name.
    body->setObjectName(QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* shadow = new QGraphicsDropShadowEffect(body);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#E8E8E8")));
    shadow->setBlurRadius(kFloatingBarBlur);
    body->setGraphicsEffect(shadow);
    auto* row = new QHBoxLayout(body);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);
    setFixedSize(kFloatingBarWidth, kFloatingBarHeight);
    setStyleSheet(QStringLiteral("#Body{background:#FFF;border:1px solid #E8E8E8;border-radius:12px;}"));
}
