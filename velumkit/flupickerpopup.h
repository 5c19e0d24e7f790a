// The popup of a drop-down picker: a borderless window listing the items as rows; a click on a row picks it, and
// popups that mark the current item move the mark there.
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "velumkit_global.h"

class FluPickerPopupPrivate;
class FluPickerRow;
class QListWidgetItem;

class VELUMKIT_EXPORT FluPickerPopup : public QDialog {
    Q_OBJECT
public:
    // How a kind of popup is built and styled; sizes unscaled.
    struct Look {
        const char* objectName;
        // "%1" background, "%2" border width, "%3" border colour, "%4" radius.
        const char* listTemplate;
        const char* lightBorder;
        int radius;
        int rowHeight;
        // The list sits on a body panel with these margins (sides unscaled, top and bottom scaled).
        bool withBody;
        int bodySideMargin;
        int bodyEndMargin;
        bool scrollBarOff;
        // The owner places the popup: the dialog's own placement on show is skipped.
        bool ownerPlaces;
    };

    ~FluPickerPopup() override;

    void setItemTexts(const QList<QString>& texts);
    // Unscaled glyph or picture size of the rows.
    void setItemIconSize(int size);
    // The row that carries the check mark when the rows are built.
    void setIndex(int index);
    // Rebuilds every row from the lists last given.
    void applyItemData();
    void applyStyleSheet();

signals:
    void collapsed();
    void itemClicked(int index);

public slots:
    void onItemClicked(QListWidgetItem* item);

protected:
    FluPickerPopup(const Look& look, QWidget* parent);

    // A new row for item index, with its glyph or picture; the popup sets its height, index, text and mark.
    virtual FluPickerRow* createRow(int index) = 0;
    int itemIconSize() const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<FluPickerPopupPrivate> d;
};
