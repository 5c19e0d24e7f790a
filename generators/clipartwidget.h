// The clip-art panel "图形库": the SVG drawings of the user's clip-art library as thumbnails, three to a row; a
// thumbnail dragged onto the canvas places its drawing. A library that is missing or cannot be read shows an empty
// panel with a message. The main window makes one per project tab, over its canvas.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class ClipartListView;
class ClipartWidgetPrivate;
class IconModel;

class ClipartWidget : public QWidget {
    Q_OBJECT
public:
    // libraryDir: the "library" folder under the data "files" folder; cacheDir: the user's cache folder, where the
    // thumbnails are kept.
    ClipartWidget(const QString& libraryDir, const QString& cacheDir, QWidget* parent = nullptr);
    ~ClipartWidget() override;

    ClipartListView* listView() const;
    IconModel* model() const;
    // The message shown instead of thumbnails, in the user's language; empty while the library could be read.
    QString message() const;

protected:
    // Takes the keyboard while shown, so that Esc reaches it, and gives it up when hidden.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Esc ends every running canvas tool; other keys stop here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<ClipartWidgetPrivate> d;
};
