// The frame of buttons over a chat picture.
#include "chatpicturebuttons.h"

#include <QFrame>

#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutoolbutton.h"

namespace {
// Builds a hidden frame with three icon-only buttons in a row and supplies the matching style
// text. make() creates the frame first, because the layout and the buttons take it as parent, and
// hands back plain pointers; connecting the buttons and showing the frame is left to the caller.
constexpr int kButtonGlyphSize = 20;

FluToolButton* makeButton(QWidget* parent, FluIconType::IconName icon)
{
    auto* button = new FluToolButton(parent);
    // The side goes through FluScale here, while make() uses the frame's width and height exactly
    // as given.
    FluScale::setFixedSize(button, ChatPictureButtons::kButtonSide, ChatPictureButtons::kButtonSide);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(icon);
    button->setIconSize(kButtonGlyphSize);
    button->setButtonType(FluToolButtonType::ChatGPT);
    button->applyStyleSheet();
    return button;
}
} // namespace

ChatPictureButtons::Frame ChatPictureButtons::make(QWidget* parent, int width, int height)
{
    Frame f;
    f.frame = new QFrame(parent);
    // The #ButtonFrame selector in styleSheet() matches this name; change one without the other
    // and the frame loses its border and background.
    f.frame->setObjectName(QStringLiteral("ButtonFrame"));
    f.frame->setFixedSize(width, height);
    f.frame->hide();
    f.layout = new FluHBoxLayout(f.frame);
    f.layout->setSpacing(0);
    f.layout->setContentsMargins(0, 0, 0, 0);
    f.insert = makeButton(f.frame, FluIconType::ChatGPTImport);
    f.exportButton = makeButton(f.frame, FluIconType::ChatGPTExport);
    f.remove = makeButton(f.frame, FluIconType::ChatGPTDelete);
    f.layout->addWidget(f.insert);
    f.layout->addWidget(f.exportButton);
    f.layout->addWidget(f.remove);
    return f;
}

QString ChatPictureButtons::styleSheet()
{
    return QStringLiteral("#ButtonFrame{border:1px solid #5A6465;border-radius:8px;background:#5A6465;}");
}
