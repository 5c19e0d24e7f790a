// The offscreen OpenGL view under Xvfb: which repaints draw a new picture and which show the kept one.
#include <QColor>
#include <QOpenGLFunctions>
#include <QPaintEvent>
#include <QRect>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "glsupport.h"
#include "offscreenglwidget.h"

namespace {
// Clears its picture to the colour it was last given and counts its paint events.
class ColourView : public OffscreenGLWidget {
public:
    QColor colour = Qt::red;
    // The colour of the picture the view shows.
    QColor drawn;
    int paints = 0;

protected:
    void paintGL() override
    {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        drawn = colour;
    }
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        OffscreenGLWidget::paintEvent(event);
    }
};

} // namespace

TEST(OffscreenGLWidget, AWholeRepaintDrawsANewPictureAndAPartOneKeepsIt)
{
    ASSERT_TRUE(GLSupport::contextAvailable()) << "the suite runs on an X server with Mesa";
    const struct {
        const char* name;
        // The area asked to be painted again; empty: the whole view, through the widget's own update().
        QRect area;
        bool newPicture;
    } cases[] = {
        {"update() through a QWidget pointer", QRect(), true},
        {"a corner under a widget over the view", QRect(0, 0, 8, 8), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColourView view;
        view.resize(120, 80);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(QTest::qWaitFor([&view] { return view.isValid(); }, 5000)) << "the first picture never came";
        view.colour = Qt::blue;
        QSignalSpy pictures(&view, &OffscreenGLWidget::frameSwapped);
        const int paintsBefore = view.paints;
        QWidget* widget = &view;
        if (c.area.isNull())
            widget->update();
        else
            widget->update(c.area);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.paints > paintsBefore; }, 5000)) << "no paint after update()";
        EXPECT_EQ(pictures.count(), c.newPicture ? 1 : 0);
        EXPECT_EQ(view.drawn.name(), QColor(c.newPicture ? Qt::blue : Qt::red).name());
    }
}
