// The start-up splash window and its animation frames, clipped to rounded corners.
#include "dlgvideosplash.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "appdirs.h"
#include "dlgvideosplashprivate.h"
#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"
#include "lc_shelllog.h"

namespace {
// Shows a picture for five seconds, plays an animation over it when its file is found, then closes
// and brings up the main window. The first show creates the movie and the close timer; each new
// frame is scaled, rounded and put on a label, while paintEvent draws the picture underneath. The
// timer runs apart from the movie, so a missing or long animation does not change when the main
// window comes.
const char* const kSplashBackground = ":/res/drawable/img_splash.png";
constexpr int kSplashWidth = 660;
constexpr int kSplashHeight = 480;
constexpr int kSplashMs = 5000;
constexpr int kSplashFrameRadius = 32;
} // namespace

void DlgVideoSplashPrivate::setupUi()
{
    auto* row = new FluHBoxLayout(q_ptr);
    row->setSpacing(0);
    // The wide bottom margin keeps the animation off the lower part of the picture: at a ratio of
    // 1 the label has at most 620 x 350 of the 660 x 480 window.
    row->setContentsMargins(20, 20, 20, 110);
    frameLabel = new FluText(q_ptr);
    frameLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(frameLabel);
    const float r = FluScale::ratio();
    const QSize size(FluScale::scaled(kSplashWidth, r), FluScale::scaled(kSplashHeight, r));
    q_ptr->setFixedSize(size);
    background =
        QPixmap(QString::fromLatin1(kSplashBackground)).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

DlgVideoSplash::DlgVideoSplash(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgVideoSplashPrivate>(this))
{
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    d->setupUi();
}

DlgVideoSplash::~DlgVideoSplash() = default;

QString DlgVideoSplash::animationPath() { return AppDirs::findDataFile(QStringLiteral("splash.gif")); }

// Null until the first show, and afterwards too when no animation file was found.
QMovie* DlgVideoSplash::getMovie() const { return d->movie; }

QTimer* DlgVideoSplash::getCloseTimer() const { return d->closeTimer; }

void DlgVideoSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QString path = animationPath();
    qCDebug(lcShell) << "DlgVideoSplash::showEvent" << path;
    if (!d->movie && !path.isEmpty()) {
        d->movie = new QMovie(path, QByteArray(), this);
        connect(d->movie, &QMovie::frameChanged, this, &DlgVideoSplash::onMovieFrameChanged);
        d->movie->start();
    }
    // Made once, so showing the splash again does not start the five seconds anew.
    if (!d->closeTimer) {
        d->closeTimer = new QTimer(this);
        d->closeTimer->setSingleShot(true);
        // mainWindow is read when the timer fires, so it may be set until then; it is not owned
        // and must still exist at that moment.
        connect(d->closeTimer, &QTimer::timeout, this, [this] {
            close();
            if (mainWindow)
                mainWindow->show();
        });
        d->closeTimer->start(kSplashMs);
    }
}

// Needs d->movie, which is set before the signal is connected.
void DlgVideoSplash::onMovieFrameChanged(int frame)
{
    const QSize size = d->frameLabel->size();
    const QPixmap picture = d->movie->currentPixmap().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded(size);
    // A new pixmap's content is undefined; cleared, its corners outside the clip let the
    // background through.
    rounded.fill(Qt::transparent);
    {
        // The block ends the painter before the label is given the pixmap.
        QPainter painter(&rounded);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const int radius = FluScale::scaled(kSplashFrameRadius);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        painter.setClipPath(clip);
        painter.drawPixmap(0, 0, picture);
    }
    d->frameLabel->setPixmap(rounded);
    // Played once: the last frame stays until the splash closes.
    if (frame + 1 == d->movie->frameCount())
        d->movie->stop();
}

void DlgVideoSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, d->background);
}
