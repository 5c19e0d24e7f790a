// The start-up splash: a background picture with an optional animation played once over it; after 5 seconds it
// closes and shows the main window it was handed.
#pragma once

#include <QDialog>
#include <memory>

class DlgVideoSplashPrivate;
class QMainWindow;
class QMovie;
class QTimer;

class DlgVideoSplash : public QDialog {
    Q_OBJECT
public:
    explicit DlgVideoSplash(QWidget* parent = nullptr);
    ~DlgVideoSplash() override;

    // Shown when the splash closes.
    void setMainWindow(QMainWindow* window) { mainWindow = window; }
    // The animation file: "splash.gif" of the program's data "files" folder.
    static QString animationPath();
    QMovie* getMovie() const;
    QTimer* getCloseTimer() const;

public slots:
    void onMovieFrameChanged(int frame);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<DlgVideoSplashPrivate> d;
    QMainWindow* mainWindow = nullptr;
};
