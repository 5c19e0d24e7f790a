// The drawing walk under the job writers: the layer order its options give, hidden layers left out of every job
// and the preview, and moves that carry their layer's values while the layers stay as they were.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <set>
#include <string>
#include <vector>

#include "job_drawing.h"
#include "lc_jobsink.h"
#include "lc_jobwalk.h"
#include "lc_rivivizegcode.h"
#include "lc_rivivizeposition.h"
#include "lc_rivivizeveltra.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "veltra_job_support.h"

namespace {

// Writes down what the walk tells a writer.
class RecordingSink : public LC_JobSink {
public:
    struct Cut {
        RS_Vector to;
        Feed feed;
    };
    std::vector<std::string> layers;
    std::vector<Cut> cuts;

    void beginLayer(const Layer& layer) override { layers.push_back(layer.config.name); }
    void endLayer(const Layer&) override {}
    void beginBlock(const Block&) override {}
    void endBlock(const Block&) override {}
    void travel(const RS_Vector&, const Feed&) override {}
    void cut(const RS_Vector& to, const Feed& feed) override { cuts.push_back({to, feed}); }
    bool arc(const Arc&, const Feed&) override { return false; }
    void circle(const RS_Vector&, double, const Feed&) override {}
    void plunge(double, double, int) override {}
    void lift(double) override {}
    void beam(bool) override {}
    bool picture(const Picture&) override { return false; }
};

RS_EngraveConfig* addLayer(RS_Graphic& graphic, int id, const std::string& name, RS2::EngraveMode mode)
{
    auto* layer = new RS_EngraveConfig(id);
    layer->name = name;
    layer->mode = mode;
    graphic.getEngraveLayerList()->add(layer);
    return layer;
}

void addLine(RS_Graphic& graphic, double x, RS_EngraveConfig* layer, unsigned order)
{
    auto* line = new RS_Line(&graphic, RS_Vector(x, 0), RS_Vector(x + 1, 0));
    line->setEngraveConfig(layer);
    line->setOrder(order);
    line->calculateBorders();
    graphic.addEntity(line);
}

// The fields of a layer a job reads.
std::vector<double> settingsOf(const RS_EngraveConfig& c)
{
    return {double(c.mode),      double(c.speed),    double(c.minPower),   double(c.maxPower), c.resolution,
            double(c.imageMode), double(c.negative), double(c.useZOffset), c.zOffset};
}

} // namespace

TEST(JobWalk, LayersComeInTheOrderItsOptionsGive)
{
    RS_Graphic graphic(nullptr);
    RS_EngraveConfig* a = addLayer(graphic, 2, "A", RS2::EngraveLine);
    RS_EngraveConfig* b = addLayer(graphic, 4, "B", RS2::EngraveLine);
    addLine(graphic, 10, b, 5);
    addLine(graphic, 20, a, 9);
    addLine(graphic, 30, b, 1);

    struct Case {
        LC_JobWalk::LayerOrder order;
        std::vector<std::string> layers;
        std::vector<double> cutEnds;
    };
    const Case cases[] = {
        // The list's order, each layer's entities by their order value.
        {LC_JobWalk::LayerOrder::EngraveList, {"A", "B"}, {21, 31, 11}},
        // The order the drawing meets its layers in, the entities as met.
        {LC_JobWalk::LayerOrder::FirstMet, {"B", "A"}, {11, 31, 21}},
    };
    for (const Case& c : cases) {
        LC_JobWalk::Options options;
        options.order = c.order;
        LC_JobWalk walk(options);
        RecordingSink sink;
        walk.walkLayers(graphic, sink);
        EXPECT_EQ(sink.layers, c.layers);
        std::vector<double> ends;
        for (const RecordingSink::Cut& cut : sink.cuts) {
            ends.push_back(cut.to.x);
        }
        EXPECT_EQ(ends, c.cutEnds);
    }
}

TEST(JobWalk, AHiddenLayerIsLeftOutOfEveryJobAndThePreview)
{
    // A cut layer shown and a fill layer hidden, met first and listed last: whatever the order, only C01 is cut.
    jobtest::JobDrawing d;
    RS_EngraveConfig* shown = d.layer(2, "C01", 0);
    RS_EngraveConfig* hidden = d.layer(4, "C02", 1, RS2::EngraveFill);
    d.polyline({{123.5, 77.25}, {133.5, 77.25}, {133.5, 87.25}}, hidden, true);
    d.line({0, 0}, {10, 0}, shown);
    hidden->visible = false;

    for (LC_JobWalk::LayerOrder order : {LC_JobWalk::LayerOrder::EngraveList, LC_JobWalk::LayerOrder::FirstMet}) {
        LC_JobWalk::Options options;
        options.order = order;
        LC_JobWalk walk(options);
        RecordingSink sink;
        walk.walkLayers(d.graphic, sink);
        EXPECT_EQ(sink.layers, std::vector<std::string>{"C01"});
    }

    const LC_Device::Settings device;
    // The G-code job: C01's line, no layer or move of C02, whose shapes are no part of the bounds line either.
    for (const std::string& line : gcodetest::generate(d.graphic, device)) {
        EXPECT_EQ(line.find("C02"), std::string::npos) << line;
        EXPECT_EQ(line.find("Scan"), std::string::npos) << line;
        EXPECT_EQ(line.find("77.25"), std::string::npos) << line;
    }

    // The vendor job: one layer, whose moves stay on C01's line.
    LC_RivivIzeVeltra veltra(device);
    veltratest::RecordingOutput out;
    ASSERT_TRUE(veltra.write(&d.graphic, out));
    int layers = 0;
    for (const LC_VeltraRecord& r : out.calls) {
        layers += r.call == LC_VeltraRecord::SetLayerNum ? 1 : 0;
        if (r.call == LC_VeltraRecord::MoveTo || r.call == LC_VeltraRecord::LineTo) {
            EXPECT_LE(r.args[0], 10.0) << r.toString();
        }
    }
    EXPECT_EQ(layers, 1);

    // The preview: from the origin along C01's line only.
    LC_RivivIzePosition preview(device);
    preview.generate(&d.graphic);
    std::vector<float> xyz;
    preview.savedPosition(&xyz, nullptr);
    ASSERT_FALSE(xyz.empty());
    for (std::size_t k = 0; k < xyz.size(); k += 3) {
        EXPECT_LE(xyz[k], 10.0f) << "point " << k / 3;
    }
    EXPECT_EQ(preview.layerOrder(), (std::map<int, int>{{2, 0}}));
}

TEST(JobWalk, MovesCarryTheirLayersValuesAndTheLayersStayAsTheyWere)
{
    // A picture of four grey levels, a filled square and a cut line: the runs of the picture carry powers of
    // their own, and no layer is changed to pass them.
    RS_Graphic graphic(nullptr);
    RS_EngraveConfig* image = addLayer(graphic, 3, "I", RS2::EngraveImage);
    image->imageMode = RS2::DitherNone;
    image->minPower = 10;
    image->maxPower = 80;
    image->speed = 3000;
    RS_EngraveConfig* fill = addLayer(graphic, 2, "F", RS2::EngraveFill);
    fill->maxPower = 55;
    RS_EngraveConfig* cut = addLayer(graphic, 4, "C", RS2::EngraveLine);
    cut->maxPower = 35;
    cut->speed = 1200;

    QImage picture(4, 1, QImage::Format_ARGB32);
    const int greys[] = {0, 90, 180, 255};
    for (int x = 0; x < 4; ++x) {
        picture.setPixelColor(x, 0, QColor(greys[x], greys[x], greys[x]));
    }
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const QString path = QString(TK_TEST_OUTPUT_DIR) + "/jobwalk_greys.png";
    ASSERT_TRUE(picture.save(path));
    auto* img = new RS_Image(&graphic,
                             RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1),
                                          path.toStdString(), 50, 50, 0));
    img->update();
    img->scale(RS_Vector(0, 0), RS_Vector(0.1, 0.1));
    img->setEngraveConfig(image);
    graphic.addEntity(img);
    auto* square = new RS_Polyline(&graphic);
    for (const RS_Vector& v : {RS_Vector(0, 5), RS_Vector(2, 5), RS_Vector(2, 7), RS_Vector(0, 7)}) {
        square->addVertex(v);
    }
    square->setClosed(true, 0.0);
    square->setEngraveConfig(fill);
    graphic.addEntity(square);
    addLine(graphic, 10, cut, 0);

    std::vector<std::vector<double>> before;
    for (const RS_EngraveConfig* c : *graphic.getEngraveLayerList()) {
        before.push_back(settingsOf(*c));
    }
    LC_JobWalk walk{LC_JobWalk::Options()};
    RecordingSink sink;
    walk.walkLayers(graphic, sink);

    std::set<int> imagePowers;
    std::set<int> otherPowers;
    for (const RecordingSink::Cut& c : sink.cuts) {
        if (c.feed.speed == 3000) {
            EXPECT_TRUE(c.feed.rows);
            imagePowers.insert(c.feed.power);
        } else {
            otherPowers.insert(c.feed.power);
        }
    }
    // Four levels, white off: three burning powers between the minimum and the maximum, and zero.
    ASSERT_EQ(imagePowers.size(), 4u);
    EXPECT_EQ(*imagePowers.begin(), 0);
    EXPECT_EQ(*imagePowers.rbegin(), 80);
    EXPECT_GT(*std::next(imagePowers.begin()), 10);
    EXPECT_EQ(otherPowers, (std::set<int>{35, 55}));
    std::vector<std::vector<double>> after;
    for (const RS_EngraveConfig* c : *graphic.getEngraveLayerList()) {
        after.push_back(settingsOf(*c));
    }
    EXPECT_EQ(after, before);
}
