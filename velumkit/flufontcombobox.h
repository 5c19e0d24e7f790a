// Picker of an installed TrueType font: shows the chosen font's name and keeps its file path.
#pragma once

#include <QFrame>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluFontComboBoxPrivate;

class VELUMKIT_EXPORT FluFontComboBox : public QFrame {
    Q_OBJECT
public:
    explicit FluFontComboBox(QWidget* parent = nullptr);
    ~FluFontComboBox() override;

    // Rebuilds the map of font names to file paths from the font folders on disk.
    void acquireFontNamesAndPaths();
    // Selects the font at that position in name order, when there is one; emits nothing.
    void setIndex(int index);
    int getIndex() const;
    // Selects the first font, in name order, whose trimmed name contains the text; else the first font.
    void setDefaultFont(const QString& text);
    // The chosen font file; empty until a font is selected.
    QString getPath() const;

    void setIcon(FluIconType::IconName icon);
    void setText(const QString& text);
    QString getText() const;

    void setPopupFixedWidth(int width);

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Declared for the owner; a pick keeps the index and emits nothing.
    void indexChanged(int index);

private:
    void openPopup();
    void pick(const QString& name);

    std::unique_ptr<FluFontComboBoxPrivate> d;
};
