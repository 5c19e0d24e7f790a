// The barcode dialog's render worker: renders the newest program handed in with Ghostscript, one run at a time,
// and drops the result of a run that a newer program overtook.
#pragma once

#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

class BarcodeRenderThread : public QThread {
    Q_OBJECT
public:
    // The preview's page: 440 x 150 points at 72 dots per inch, one pixel a point.
    static constexpr int kPreviewResolution = 72;

    explicit BarcodeRenderThread(QObject* parent = nullptr);
    // Stops a running interpreter and waits for the thread.
    ~BarcodeRenderThread() override;

    // Where the program, picture and interpreter output files are written; set before the first render.
    void setCacheDir(const QString& dir);
    // The interpreter; Ghostscript::findProgram() unless set.
    void setGhostscript(const QString& program);
    // Hands in the newest program, rendered at the given dots per inch; starts the thread on first use.
    void render(const QString& program, int resolution = kPreviewResolution);

signals:
    // The picture (in memory: the file is rewritten by the next run) or, when it failed, why.
    void renderedImage(const QString& error, const QImage& image, int resolution);

protected:
    void run() override;

private:
    QMutex mutex;
    QWaitCondition condition;
    QString program;
    int resolution = kPreviewResolution;
    bool restart = false;
    bool abort = false;
    // Read by the interpreter's wait: the owner is going, end the run now.
    std::atomic<bool> stopRun{false};
    QString cacheDir;
    QString ghostscript;
};
