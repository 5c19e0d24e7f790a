// Text label with the library's colours: plain or highlighted, bold and size setters, and a glyph mode.
#pragma once

#include <QLabel>
#include <memory>

#include "fluicontype.h"
#include "flutexttype.h"
#include "velumkit_global.h"

class FluTextPrivate;

class VELUMKIT_EXPORT FluText : public QLabel {
    Q_OBJECT
public:
    explicit FluText(QWidget* parent = nullptr);
    explicit FluText(const QString& text, QWidget* parent = nullptr);
    ~FluText() override;

    void setBold(bool bold);
    // Pixel size times the current ratio when scaled, else exactly size.
    void setTextSize(int size, bool scaled);
    // Shows the glyph in the icon font; later texts stay in that font until the owner sets another.
    void setIcon(FluIconType::IconName icon);
    // Shows after the next applyStyleSheet().
    void setTextType(FluTextType::TextMode textType);

    void applyStyleSheet();

private:
    std::unique_ptr<FluTextPrivate> d;
};
