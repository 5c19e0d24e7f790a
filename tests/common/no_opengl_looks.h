// Windows holding OpenGL views on a display that gives no OpenGL context (a child process on the offscreen
// platform): in each theme and language every shown view's place holds the reason, on the theme's page colours.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QOpenGLWidget>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "../velumkit/childrun.h"
#include "offscreenglwidget.h"
#include "page_pictures.h"

// Set in the child that runs without OpenGL.
inline bool inNoOpenGLChild() { return !qEnvironmentVariableIsEmpty("TK_NO_OPENGL_CHILD"); }

// Runs the tests of filter in a child on the offscreen platform, away from any X or Wayland display.
inline ChildRun runWithoutOpenGL(const QString& filter)
{
    return runChild(filter,
                    {{QStringLiteral("TK_NO_OPENGL_CHILD"), QStringLiteral("1")},
                     {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                     {QStringLiteral("DISPLAY"), QString()},
                     {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
}

// Pixels of area unlike its ground by more than a faint edge: the message's letters.
inline int letterPixelsIn(const QImage& frame, const QRect& area, QRgb ground)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += std::abs(qGray(frame.pixel(x, y)) - qGray(ground)) > 96 ? 1 : 0;
    }
    return count;
}

// Each look shows a fresh window from make (at size, when given), saves it as <name>_<look>.png and checks that
// no OpenGL view is left in it and that every shown panel stands on the theme's page colour with the reason
// written in it; shown, when given, checks more of the shown window and its panel.
inline void expectReasonInEveryLook(const QString& name, const std::function<QWidget*()>& make,
                                    const QSize& size = QSize(),
                                    const std::function<void(QWidget* window, QWidget* panel)>& shown = {})
{
    forEachLook([&](bool dark, bool chinese) {
        SCOPED_TRACE(picturePath(name, dark, chinese).toStdString());
        std::unique_ptr<QWidget> window(make());
        if (size.isValid())
            window->resize(size);
        window->show();
        QCoreApplication::processEvents();
        const QImage frame = window->grab().toImage();
        frame.save(picturePath(name, dark, chinese));
        EXPECT_TRUE(window->findChildren<QOpenGLWidget*>().isEmpty());
        EXPECT_TRUE(window->findChildren<OffscreenGLWidget*>().isEmpty());
        const QRgb ground = dark ? qRgb(0x43, 0x43, 0x43) : qRgb(0xFF, 0xFF, 0xFF);
        int panelsShown = 0;
        for (QWidget* panel : window->findChildren<QWidget*>(QStringLiteral("GLMissingPanel"))) {
            if (!panel->isVisibleTo(window.get()))
                continue;
            ++panelsShown;
            const QRect at(panel->mapTo(window.get(), QPoint()), panel->size());
            ASSERT_TRUE(frame.rect().contains(at)) << "the panel lies outside its window";
            EXPECT_EQ(frame.pixel(at.topLeft() + QPoint(2, 2)), ground);
            EXPECT_GT(letterPixelsIn(frame, at, ground), 150) << "no message where the view would be";
            if (shown)
                shown(window.get(), panel);
        }
        EXPECT_GE(panelsShown, 1);
    });
}
