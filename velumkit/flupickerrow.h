// One row of a picker's popup: a glyph or picture, a text and, in popups that mark the current item, a check mark,
// on a plate that turns blue under the pointer.
#pragma once

#include <QFrame>
#include <memory>

#include "velumkit_global.h"

class FluPickerRowPrivate;
class QLabel;

class VELUMKIT_EXPORT FluPickerRow : public QFrame {
    Q_OBJECT
public:
    // How a kind of row is laid out and styled; sizes unscaled.
    struct Look {
        const char* objectName;
        // "%1" the plate, "%2" the labels, "%3" (where it stands) the check mark.
        const char* sheetTemplate;
        int spacing;
        int leftMargin;
        int rightMargin;
        bool withCheck;
    };

    ~FluPickerRow() override;

    void setIndex(int index);
    int getIndex() const;
    void setText(const QString& text);
    // Shows or hides the check mark; a row built without one ignores it.
    void setChecked(bool checked);

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    FluPickerRow(const Look& look, QWidget* parent);

    // The hidden label before the text that shows the item's glyph or picture.
    QLabel* iconLabel() const;
    // A text longer than the row's room goes on over a second line rather than being cut (tall rows).
    void wrapText();

private:
    std::unique_ptr<FluPickerRowPrivate> d;
};
