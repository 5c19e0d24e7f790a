// The text panel beside the canvas: content, font file, style and size of a new text object, placed by Add.
#pragma once

#include <QWidget>
#include <memory>

class TextWidgetPrivate;

class TextWidget : public QWidget {
    Q_OBJECT
public:
    explicit TextWidget(QWidget* parent = nullptr);
    ~TextWidget() override;

public slots:
    // Hands the form's values to the facade, which places one text object in the middle of the page.
    void onBtnConfirmClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape ends the text tool; every other key stays with the panel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TextWidgetPrivate;
    std::unique_ptr<TextWidgetPrivate> d;
};
