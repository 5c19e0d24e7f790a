// One radio-like item of the origin picker: a text and a radio glyph, the glyph on the side facing the grid's middle.
#pragma once

#include <QFrame>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluOriginItemPrivate;

class VELUMKIT_EXPORT FluOriginItem : public QFrame {
    Q_OBJECT
public:
    ~FluOriginItem() override;

    void setText(const QString& text);
    // Shows the glyph at int(ratio * 15) pixels.
    void setIcon(FluIconType::IconName icon);
    // Shows the matching radio glyph; no restyle, no signal.
    void setChecked(bool checked);
    bool isChecked() const;
    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();

protected:
    // The text takes the font of fontSource scaled by the pixel ratio (the item's own font without one).
    FluOriginItem(bool glyphFirst, QWidget* fontSource, QWidget* parent);

private:
    std::unique_ptr<FluOriginItemPrivate> d;
};
