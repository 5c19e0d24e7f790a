// Project reader: layers from tags and modes, groups and their parents, shapes, pictures, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "lc_filefailure.h"
#include "messagecatcher.h"
#include "project_test_support.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

using namespace kepfixture;

namespace {

// Kept in lower case and without braces, because the tests compare them as plain text with what
// uuidToString gives back for a group that was read.
const char* const GroupA = "11111111-2222-4333-8444-555555555555";
const char* const GroupB = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee";
const char* const GroupC = "01234567-89ab-4cde-8f01-23456789abcd";

// A project text with the given panel members (JSON text without the outer braces).
std::string project(const std::string& layerData, const std::string& groupData, const std::string& displays)
{
    // The file holds a single canvas panel. The three arguments land inside braces or brackets
    // already written here, so an empty argument gives an empty object or array, and entries in an
    // argument need their own commas between them but none at the end.
    return R"({"canvasId":"00000000-0000-4000-8000-000000000000","canvas":[{"id":"x","title":"{panel}1",)"
           R"("layerData":{)"
        + layerData + R"(},"groupData":{)" + groupData + R"(},"displays":[)" + displays + R"(]}],"version":"0.0.4"})";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& extra = "")
{
    // std::to_string writes six decimals, so 1.5 becomes 1.500000 and anything finer than a
    // millionth is lost. extra goes in after the endPoint object and has to start with its own
    // comma.
    return R"({"type":"LINE","x":)" + std::to_string(x1) + R"(,"y":)" + std::to_string(y1) + R"(,"endPoint":{"x":)"
        + std::to_string(x2) + R"(,"y":)" + std::to_string(y2) + "}" + extra + "}";
}

std::string group(const char* id, const std::string& parent)
{
    // An empty parent still writes the groupTag member, as an empty text; such a group ends up
    // directly in the drawing. Tests that need the member to be absent build the entry by hand.
    return std::string("\"") + id + R"(":{"groupName":"","groupTag":")" + parent + R"(","visible":true})";
}

// Every entity below container, depth first.
void collect(RS_EntityContainer* container, std::vector<RS_Entity*>& out)
{
    for (RS_Entity* e : *container) {
        out.push_back(e);
        // Only groups are entered. A polyline or a path is listed as one entity and its segments
        // stay out, so the counts taken from a drawing are counts of whole shapes.
        if (e->rtti() == RS2::EntityGroup) {
            collect(static_cast<RS_EntityContainer*>(e), out);
        }
    }
}

// The container itself is not counted, only what is below it. Called with a drawing it counts
// shapes in groups of any depth; called with a path it counts that path's own segments.
int countType(RS_EntityContainer* container, RS2::EntityType type)
{
    std::vector<RS_Entity*> all;
    collect(container, all);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [type](RS_Entity* e) { return e->rtti() == type; }));
}


} // namespace

// There are two ways in. Through open the text passes the file registry and the result carries the
// error; writeProject only puts the file on disk, for tests that call the filter or
// RS_Graphic::open themselves.
class ProjectReader : public ProjectTest {
protected:
    // Writes text to a file and opens it into g through the registry.
    LC_FileResult open(RS_Graphic& g, const std::string& text, const std::string& name = "in.kep")
    {
        writeText(path(name), text);
        return RS_FileIO::instance()->fileImport(g, path(name), RS2::FormatKEP);
    }
    std::string writeProject(const std::string& name, const std::string& text)
    {
        writeText(path(name), text);
        return path(name);
    }
};

// Tag and mode together give the config's id: the tag picks an even number and image mode adds
// one. Red is 2 as line and 3 as image, blue as fill is 8, and a tag that is not known gives 0.
TEST_F(ProjectReader, TagsAndModesGiveConfigIdsAndCadLayers)
{
    RS_Graphic g;
    g.newDoc();
    // The key #ff0000 stands twice in one object on purpose: both entries must survive, told apart
    // by mode, where a reader that keeps one value per key would lose one. The first entry also
    // holds values that do not fit their fields as written: a fraction, a number above 16 bits,
    // and 1 for a boolean.
    const std::string layers =
        R"("#ff0000":{"name":"Red","mode":"line","minPower":5.9,"maxPower":80,"speed":1200,"order":70000,)"
        R"("visible":false,"useZOffset":1,"zOffset":-1.5},)"
        R"("#ff0000":{"name":"Red","mode":"image"},)"
        R"("#FF8000":{"name":"Upper","mode":"fill"},)"
        R"("#0000fb":{"name":"Blue","mode":"fill"})";
    const std::string shapes = line(0, 0, 1, 1, R"(,"layerTag":"#ff0000","layerMode":"image")") + ","
        + line(0, 0, 2, 2, R"(,"layerTag":"#0000fb","layerMode":"fill")");
    ASSERT_TRUE(open(g, project(layers, "", shapes)));

    RS_EngraveLayerList* configs = g.getEngraveLayerList();
    ASSERT_EQ(configs->count(), 4);
    std::vector<RS_EngraveConfig*> list(configs->begin(), configs->end());
    EXPECT_EQ(list[0]->id, 2);
    EXPECT_EQ(list[0]->mode, RS2::EngraveLine);
    EXPECT_EQ(list[0]->minPower, 5) << "integer value truncated";
    EXPECT_EQ(list[0]->maxPower, 80);
    EXPECT_EQ(list[0]->speed, 1200);
    // The order is held in 16 bits, so 70000 wraps round to 70000 - 65536 = 4464 instead of being
    // refused or clamped.
    EXPECT_EQ(list[0]->order, static_cast<std::uint16_t>(70000));
    EXPECT_FALSE(list[0]->visible);
    EXPECT_TRUE(list[0]->useZOffset);
    EXPECT_EQ(list[0]->zOffset, -1.5);
    EXPECT_EQ(list[0]->name, "Red");
    EXPECT_EQ(list[1]->id, 3);
    EXPECT_EQ(list[1]->mode, RS2::EngraveImage);
    EXPECT_EQ(list[2]->id, 0) << "an upper-case tag is no known tag";
    EXPECT_EQ(list[2]->mode, RS2::EngraveFill);
    EXPECT_EQ(list[3]->id, 8);
    // The first layer of the file becomes the active one, not the last one read.
    EXPECT_EQ(configs->getActive(), list[0]);

    // One CAD layer per name; the image member of "Red" merges into the vector one and keeps id 2.
    EXPECT_EQ(g.countLayers(), 3u);
    ASSERT_NE(g.findLayer("Red"), nullptr);
    EXPECT_EQ(g.findLayer("Red")->getId(), 2);
    EXPECT_NE(g.getActiveLayer(), nullptr);

    ASSERT_EQ(g.count(), 2u);
    RS_Entity* onImage = *g.begin();
    // The shape names the same tag as the line config, so only its layerMode can lead it to the
    // image config at index 1.
    EXPECT_EQ(onImage->getEngraveConfig(false), list[1]);
    EXPECT_EQ(onImage->getLayer(false), nullptr) << "no CAD layer has id 3";
    RS_Entity* onBlue = *(g.begin() + 1);
    EXPECT_EQ(onBlue->getEngraveConfig(false), list[3]);
    EXPECT_EQ(onBlue->getLayer(false), g.findLayer("Blue"));
}

// The file defines black only, while the shape asks for purple in image mode. The reader makes the
// config from the shape's own tag and mode: purple is 6, and image adds one to give 7.
TEST_F(ProjectReader, ShapeOnAnUndefinedLayerGetsThatLayer)
{
    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(open(g,
                     project(R"("#000000":{"name":"Black"})", "",
                             line(0, 0, 1, 1, R"(,"layerTag":"#8800f2","layerMode":"image")"))));
    RS_EngraveConfig* config = (*g.begin())->getEngraveConfig(false);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->id, 7);
    EXPECT_EQ(config->mode, RS2::EngraveImage);
    // Looking the id up must give the same object, which shows that the new config was put into
    // the drawing's list and does not hang on the shape alone.
    EXPECT_EQ(g.getEngraveLayerList()->getLayerParam(7), config);
}

TEST_F(ProjectReader, PolylinePathTextAndSkippedTypes)
{
    RS_Graphic g;
    g.newDoc();
    // Five entries, of which the first and the last are read. The type's value is matched with its
    // letter case, although the names of members are not, as KeysIgnoreLetterCase shows. The two
    // path texts also cover an open and a closed outline.
    const std::string shapes = R"({"type":"POLYLINE","dPath":"M1.5,2 L3,4"},)"
                               R"({"type":"BEZIER","dPath":"M0,0 1,1"},)"
                               R"({"type":"CIRCLE","x":1},)"
                               R"({"type":"line","x":0,"y":0,"endPoint":{"x":1,"y":1}},)"
                               R"({"type":"POLYLINE","dPath":"M0,0 L10,0 L10,5 L0,5 L0,0 Z"})";
    ASSERT_TRUE(open(g, project("", "", shapes)));
    ASSERT_EQ(g.count(), 2u) << "BEZIER, unknown and lower-case types are skipped";
    // From here on the local name hides the fixture's open method, so a further open in this test
    // would need another variable name.
    auto* open = static_cast<RS_Polyline*>(*g.begin());
    ASSERT_EQ(open->rtti(), RS2::EntityPolyline);
    EXPECT_FALSE(open->isClosed());
    // A polyline counts its segments and not its points: M and one L make two points and one
    // segment.
    EXPECT_EQ(open->count(), 1u);
    EXPECT_EQ(open->getStartpoint(), RS_Vector(1.5, 2));
    EXPECT_EQ(open->getEndpoint(), RS_Vector(3, 4));
    auto* closed = static_cast<RS_Polyline*>(*(g.begin() + 1));
    EXPECT_TRUE(closed->isClosed());
    // M and four L commands make five points and so four segments. The last L is already back at
    // 0,0, which leaves Z nothing to add but the closed flag.
    EXPECT_EQ(closed->count(), 4u) << "the zero-length closing segment is left out";
    EXPECT_EQ(g.getEngraveLayerList()->count(), 1) << "a project without layers keeps one engrave layer";
    EXPECT_EQ(g.countLayers(), 1u);
}

TEST_F(ProjectReader, GroupsKeepUuidsParentsAndComeBeforeShapes)
{
    RS_Graphic g;
    g.newDoc();
    const std::string groups = group(GroupA, "") + "," + group(GroupB, GroupA);
    // The end points 1,0 to 4,0 tell the lines apart: the first belongs to B, the second to A, the
    // third names a well-formed uuid that no group has, and the fourth a tag that is no uuid.
    const std::string shapes = line(0, 0, 1, 0, std::string(R"(,"groupTag":")") + GroupB + "\"") + ","
        + line(0, 0, 2, 0, std::string(R"(,"groupTag":")") + GroupA + "\"") + ","
        + line(0, 0, 3, 0, R"(,"groupTag":"99999999-9999-4999-8999-999999999999")") + ","
        + line(0, 0, 4, 0, R"(,"groupTag":"not a uuid")");
    // Has to be alive while the file is opened, since the warning about the bad tag is logged
    // during the reading.
    MessageCatcher catcher;
    ASSERT_TRUE(open(g, project("", groups, shapes)));
    EXPECT_FALSE(catcher.inCategory(QStringLiteral("tk.formats")).filter(QStringLiteral("malformed UUID")).isEmpty());

    // B is not among the three because it sits inside A. A shape whose group cannot be found goes
    // to the drawing itself instead of being dropped.
    ASSERT_EQ(g.count(), 3u) << "group A, then the lines of an unknown group and of a bad tag";
    auto* a = static_cast<RS_Group*>(*g.begin());
    ASSERT_EQ(a->rtti(), RS2::EntityGroup);
    EXPECT_EQ(RS_FilterKEPRW::uuidToString(a->getUuid()), GroupA);
    EXPECT_EQ(a->getParent(), &g);
    ASSERT_EQ(a->count(), 2u);
    auto* b = static_cast<RS_Group*>(*a->begin());
    EXPECT_EQ(RS_FilterKEPRW::uuidToString(b->getUuid()), GroupB);
    // A child is linked both ways: it stands in the group's list, and its parent pointer names
    // that group. Both are checked, as one could be right without the other.
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ((*(a->begin() + 1))->rtti(), RS2::EntityLine) << "groups before shapes";
    ASSERT_EQ(b->count(), 1u);
    EXPECT_EQ((*b->begin())->getParent(), b);
    EXPECT_EQ((*b->begin())->getEndpoint(), RS_Vector(1, 0));
}

// The damaged group tables that the plain reading would drop: every group and shape stays in the drawing.
TEST_F(ProjectReader, DamagedGroupLinksKeepEveryShape)
{
    struct Case {
        const char* what;
        std::string groups;
    };
    // Each table defines A and B, since the two lines below refer to them. In the circle, A hangs
    // on C, C on B and B on A, so following the parents from any of them never arrives at the
    // drawing unless the reader breaks the ring.
    const Case cases[] = {
        {"member without groupTag", group(GroupA, "") + ",\"" + GroupB + "\":{\"groupName\":\"\"}"},
        {"bad parent uuid", group(GroupA, "") + "," + group(GroupB, "zz-not-a-uuid")},
        {"parent is itself", group(GroupA, "") + "," + group(GroupB, GroupB)},
        {"circle of three", group(GroupA, GroupC) + "," + group(GroupB, GroupA) + "," + group(GroupC, GroupB)},
        {"bad key",
         std::string("\"not-a-key\":{\"groupTag\":\"\"},") + group(GroupA, "") + "," + group(GroupB, GroupA)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RS_Graphic g;
        g.newDoc();
        const std::string shapes = line(0, 0, 1, 0, std::string(R"(,"groupTag":")") + GroupA + "\"") + ","
            + line(0, 0, 2, 0, std::string(R"(,"groupTag":")") + GroupB + "\"");
        // These files make the reader complain, so its output is caught and thrown away to keep
        // the test log readable. Googletest allows one capture of a stream at a time, so it has to
        // end before the next case starts its own.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(open(g, project("", c.groups, shapes)));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(countType(&g, RS2::EntityLine), 2);
        std::vector<RS_Entity*> all;
        collect(&g, all);
        for (RS_Entity* e : all) {
            // Every entity reaches the drawing through its parents, within a few steps.
            int steps = 0;
            // The step limit keeps the test from running for ever if a ring of groups is left. The
            // longest proper way here is a line through three groups to the drawing, which is 4
            // steps, so 10 is ample; a ring stops at the limit with p still on a group, and the
            // check below fails.
            const RS_Entity* p = e;
            while (p != nullptr && p != &g && steps < 10) {
                p = p->getParent();
                ++steps;
            }
            EXPECT_EQ(p, &g);
        }
        // A lower bound and not an exact number: the circle has three groups, the other tables two
        // good ones, and what becomes of the entry with the bad key is left open.
        EXPECT_GE(countType(&g, RS2::EntityGroup), 2);
    }
}

// Each group names the one before it as parent, which makes a chain 1000 links long. The test asks
// that no group and no line is lost, and that code walking the tree by recursion still gets
// through.
TEST_F(ProjectReader, DeepGroupChainsAreHungOnTheDrawing)
{
    std::string groups;
    std::string parent;
    char id[40];
    for (int i = 0; i < 1000; ++i) {
        // The counter fills the last block of the uuid, so the first group ends in 000000000001.
        // After the loop id still holds the last group, and the line is put into that one, at the
        // far end of the chain.
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i + 1);
        groups += (i ? "," : "") + group(id, parent);
        parent = id;
    }
    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(open(g, project("", groups, line(0, 0, 1, 1, std::string(R"(,"groupTag":")") + id + "\""))));
    EXPECT_EQ(countType(&g, RS2::EntityGroup), 1000);
    EXPECT_EQ(countType(&g, RS2::EntityLine), 1);
    // There is no value to compare here; the call only has to walk the groups and return.
    g.calculateBorders();
}

TEST_F(ProjectReader, PathsEllipsesAndPicturesComeBack)
{
    RS_Graphic g;
    g.newDoc();
    const QByteArray png = QByteArray::fromStdString(readText(makePicture("p.png", 4, 3, Qt::blue)));
    // The trailing equals signs are left out, so the reader has to accept base64 text without
    // padding.
    const std::string payload = png.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).toStdString();
    // The stated size of 99 by 99 contradicts the 4 by 3 picture on purpose, to show which of the
    // two wins. In the matrix the last two numbers are the shift, so dy is 4.
    const std::string bitmap = R"({"type":"BITMAP","id":"x","base64":"data:image/png;base64,)" + payload
        + R"(","insertionPoint":{"x":1,"y":2},"uVector":{"x":0.5,"y":0},"vVector":{"x":0,"y":0.5},)"
          R"("originWidth":99,"originHeight":99,"matrix":[1,0,0,1,3,4]})";
    // The path mixes a straight piece with both kinds of curve. The ellipse runs from 0 to two pi
    // and gives reversed as the number 1, which has to be read as true. The bitmap is there twice
    // to test sharing in the cache.
    const std::string shapes =
        R"({"type":"POLYBEZIER","dPath":"M0,0 L10,0 Q15,5 10,10 C5,12 2,8 0,1 Z"},)"
        R"({"type":"ELLIPSE","center":{"x":3,"y":4},"majorP":{"x":0,"y":5},"ratio":0.5,"angle1":0,)"
        R"("angle2":6.283185307179586,"reversed":1},)"
        + bitmap + "," + bitmap;
    ASSERT_TRUE(open(g, project("", "", shapes)));
    ASSERT_EQ(g.count(), 4u);
    auto* path = static_cast<RS_Polybezier*>(*g.begin());
    ASSERT_EQ(path->rtti(), RS2::EntityPolybezier);
    EXPECT_TRUE(path->isClosed());
    EXPECT_EQ(path->getStartpoint(), RS_Vector(0, 0));
    // L, Q and C give one bezier each, the straight piece included. Z only marks the path as
    // closed and adds no segment, which is why the end point stays at 0,1 and does not return to
    // 0,0.
    EXPECT_EQ(countType(path, RS2::EntityBezier), 3);
    EXPECT_EQ(path->getEndpoint(), RS_Vector(0, 1));
    auto* ellipse = static_cast<RS_Ellipse*>(*(g.begin() + 1));
    EXPECT_EQ(ellipse->getCenter(), RS_Vector(3, 4));
    EXPECT_EQ(ellipse->getMajorP(), RS_Vector(0, 5));
    EXPECT_TRUE(ellipse->getData().reversed);

    EXPECT_EQ(cacheFileCount(), 1) << "equal pictures share one cache file";
    auto* image = static_cast<RS_Image*>(*(g.begin() + 2));
    auto* twin = static_cast<RS_Image*>(*(g.begin() + 3));
    // The cache names a picture by the MD5 digest of its decoded bytes, in hex, with the ending
    // taken from the data header. Equal bytes therefore lead to the same file, whatever shape they
    // come from.
    const std::string expected =
        cacheDir() + "/" + QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex().toStdString() + ".png";
    EXPECT_EQ(image->getData().file, expected);
    EXPECT_EQ(image->getData().sourceFile, expected);
    EXPECT_EQ(twin->getData().file, expected);
    EXPECT_EQ(readText(expected), png.toStdString());
    EXPECT_EQ(image->getData().size, RS_Vector(4, 3)) << "the loaded picture sets the size";
    EXPECT_EQ(image->getData().insertionPoint, RS_Vector(1, 2));
    EXPECT_EQ(image->getData().matrix.dy(), 4);
}

// A picture's text is decoded and hashed in steps; a large one with line breaks across the steps must still be cached
// under the digest of its bytes, both when it is first written and when an open finds it in the cache.
TEST_F(ProjectReader, LargePictureWithLineBreaksIsCachedUnderItsDigest)
{
    // Noise hardly compresses, so the file stays near its raw 320 * 240 * 3 = 230400 bytes, and
    // base64 makes that about 307000 characters. A plain picture of this size would shrink far
    // below the length the test needs.
    QImage noise(320, 240, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            // A generator with a fixed seed, so each run has the same picture. The unsigned
            // product wraps at 32 bits by design; the shift keeps the upper 24 bits for the colour
            // and the alpha byte is set to opaque.
            seed = seed * 1664525u + 1013904223u;
            row[x] = 0xff000000u | (seed >> 8);
        }
    }
    const std::string file = path("noise.png");
    ASSERT_TRUE(noise.save(QString::fromStdString(file), "PNG", 0));
    const QByteArray png = QByteArray::fromStdString(readText(file));
    const std::string encoded = png.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).toStdString();
    ASSERT_GT(encoded.size(), 3u * 64 * 1024) << "the text spans several decoding steps";
    std::string payload;
    // 75 is no multiple of 4, so the breaks fall inside base64 groups of four characters as well
    // as between them. The doubled backslashes put the JSON escapes for carriage return and line
    // feed into the text, as a JSON string may not hold the raw characters.
    for (std::size_t at = 0; at < encoded.size(); at += 75) {
        payload += encoded.substr(at, 75) + "\\r\\n";
    }
    const std::string shapes = R"({"type":"BITMAP","base64":"data:image/png;base64,)" + payload
        + R"(","insertionPoint":{"x":0,"y":0},"uVector":{"x":1,"y":0},"vVector":{"x":0,"y":1},)"
          R"("originWidth":320,"originHeight":240,"matrix":[1,0,0,1,0,0]})";
    const std::string expected =
        cacheDir() + "/" + QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex().toStdString() + ".png";
    // The order matters: the first pass starts without the file and makes the reader write it, the
    // second finds it there. Each pass uses a new drawing, so only the cache on disk carries over.
    for (const char* pass : {"written", "found"}) {
        SCOPED_TRACE(pass);
        RS_Graphic g;
        g.newDoc();
        ASSERT_TRUE(open(g, project("", "", shapes)));
        ASSERT_EQ(g.count(), 1u);
        auto* image = static_cast<RS_Image*>(*g.begin());
        EXPECT_EQ(image->getData().file, expected);
        EXPECT_EQ(readText(expected), png.toStdString());
        EXPECT_EQ(cacheFileCount(), 1);
        const QImage* decoded = image->getOriginalImage();
        ASSERT_NE(decoded, nullptr);
        // PNG keeps each pixel exactly, so one point of the noise is enough to show that the
        // drawing holds this picture and not merely a file of the right name.
        EXPECT_EQ(decoded->pixel(17, 5), noise.pixel(17, 5));
    }
}

// The type in the data header becomes the ending of the cache file, so text with dots, slashes or
// a backslash must not turn into a path. Those characters are dropped: ../../evil\x leaves evilx.
TEST_F(ProjectReader, PictureHeaderCannotLeadOutOfTheCache)
{
    RS_Graphic g;
    g.newDoc();
    const std::string shape = R"({"type":"BITMAP","base64":"data:image/../../evil\\x;base64,QUJD",)"
                              R"("insertionPoint":{"x":0,"y":0},"uVector":{"x":1,"y":0},"vVector":{"x":0,"y":1},)"
                              R"("originWidth":1,"originHeight":1,"matrix":[1,0,0,1,0,0]})";
    ASSERT_TRUE(open(g, project("", "", shape)));
    ASSERT_EQ(g.count(), 1u);
    const std::string file = static_cast<RS_Image*>(*g.begin())->getData().file;
    // The prefix alone would also fit a path that climbs out again with two dots, so the ending
    // and the number of files in the cache are checked as well.
    EXPECT_EQ(file.substr(0, cacheDir().size() + 1), cacheDir() + "/");
    EXPECT_EQ(file.substr(file.size() - 6), ".evilx");
    EXPECT_EQ(cacheFileCount(), 1);
}

TEST_F(ProjectReader, UnwritableCacheSkipsOnlyThePicture)
{
    // The kernel lets nobody create a directory under /proc, not even root, so writing the cache
    // fails whatever rights the test runs with.
    RS_FilterKEPRW::setCacheDirProvider([] { return std::string("/proc/no-such-cache"); });
    RS_Graphic g;
    g.newDoc();
    const std::string shape = R"({"type":"BITMAP","base64":"data:image/png;base64,QUJD",)"
                              R"("insertionPoint":{"x":0,"y":0},"uVector":{"x":1,"y":0},"vVector":{"x":0,"y":1},)"
                              R"("originWidth":1,"originHeight":1,"matrix":[1,0,0,1,0,0]})";
    MessageCatcher catcher;
    ASSERT_TRUE(open(g, project("", "", shape + "," + line(0, 0, 1, 1))));
    const QStringList warnings = catcher.inCategory(QStringLiteral("tk.formats"));
    // Exactly one warning, which names the folder. The open as a whole still succeeds, and the
    // line that follows the picture in the file is read.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("/proc/no-such-cache"))) << warnings.front().toStdString();
    ASSERT_EQ(g.count(), 1u);
    EXPECT_EQ((*g.begin())->rtti(), RS2::EntityLine);
}

// Files that are no project fail with a message and leave the drawing exactly as it was.
TEST_F(ProjectReader, NoProjectFailsAndLeavesTheDrawingAlone)
{
    struct Case {
        const char* what;
        const char* text; // null: no file at all
        // What the user is told: a file that cannot be read says the system's words, any other is no project.
        LC_FileFailure failure;
    };
    // The missing file is the one case that is not written to disk, hence its different failure.
    // The others can be read but hold no project: the canvas has to be a non-empty array of
    // objects, inside a root that is itself an object.
    const Case cases[] = {
        {"missing", nullptr, LC_FileFailure::Other},
        {"empty", "", LC_FileFailure::NotAProject},
        {"not JSON", "this is not a project", LC_FileFailure::NotAProject},
        {"cut short", R"({"canvas":[{"layerData":{"#ff0000":{"name")", LC_FileFailure::NotAProject},
        {"no canvas", R"({"version":"0.0.4"})", LC_FileFailure::NotAProject},
        {"empty canvas", R"({"canvas":[]})", LC_FileFailure::NotAProject},
        {"canvas of numbers", R"({"canvas":[1,2]})", LC_FileFailure::NotAProject},
        {"array root", R"([{"canvas":[{}]}])", LC_FileFailure::NotAProject},
        {"random bytes", "\x8f\x13{\"\xe2\x01\x7f[", LC_FileFailure::NotAProject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RS_Graphic g;
        g.newDoc();
        // The drawing gets content of its own before the open, a second config and a line, so that
        // the counts below would change if a failing read cleared it or added to it.
        addConfig(g, 2, RS2::EngraveFill, "Mine");
        g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
        const std::string file = path(std::string("bad-") + c.what + ".kep");
        if (c.text != nullptr) {
            writeText(file, c.text);
        }
        RS_FilterKEPRW filter;
        EXPECT_FALSE(filter.fileImport(g, file, RS2::FormatKEP));
        EXPECT_NE(filter.lastError().find(file), std::string::npos) << "the message names the file";
        EXPECT_EQ(filter.lastFailure(), c.failure);
        EXPECT_EQ(g.count(), 1u);
        EXPECT_EQ(g.getEngraveLayerList()->count(), 2);
        EXPECT_EQ(g.countLayers(), 1u);
        // The same file goes through the registry a second time, after the direct call. This
        // covers both halves: the filter sets its message and kind of failure, and the registry
        // passes both on unchanged.
        const LC_FileResult opened = RS_FileIO::instance()->fileImport(g, file, RS2::FormatKEP);
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.error, filter.lastError()) << "the reason reaches the caller of the registry";
        EXPECT_EQ(opened.failure, c.failure);
        EXPECT_EQ(g.count(), 1u);
    }
}

// A broken file's message says what is wrong with it.
TEST_F(ProjectReader, BrokenFilesSayWhy)
{
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::string whole = project("", "", line(0, 0, 1, 1));
    // The last column is a piece of the expected message, so the rest of its wording may change.
    // The bytes ff and fe can never occur in UTF-8. 1e400 is beyond what a double can hold, about
    // 1.8e308, and fails the whole file, whereas the 1e300 in MalformedEntriesAreSkipped still
    // parses and costs only its own shape.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"cut short", whole.substr(0, whole.size() / 2), "cut short"},
        {"not UTF-8", project("", "", line(0, 0, 1, 1, ",\"name\":\"\xff\xfe\"")), "UTF-8"},
        {"no canvas", R"({"version":"0.0.4"})", "no canvas"},
        {"bad number", project("", "", R"({"type":"LINE","x":1e400,"y":0,"endPoint":{"x":1,"y":1}})"), "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RS_Graphic g;
        g.newDoc();
        const std::string file = writeProject(std::string("why-") + c.what + ".kep", c.text);
        RS_FilterKEPRW filter;
        EXPECT_FALSE(filter.fileImport(g, file, RS2::FormatKEP));
        EXPECT_NE(filter.lastError().find(c.reason), std::string::npos) << filter.lastError();
    }
}

// Opens one after another, a large project first, each read only what its own file holds.
TEST_F(ProjectReader, EachOpenReadsItsOwnFile)
{
    std::string many;
    for (int i = 0; i < 500; ++i) {
        many += line(i, 0, i, 10) + ",";
    }
    const std::string large = writeProject("large.kep", project("", "", many + line(0, 0, 1, 1)));
    const std::string small = writeProject("small.kep", project("", "", line(7, 8, 9, 10)));
    const std::string broken = writeProject("broken.kep", "{\"canvas\":[{\"displays\":[");
    // The second round begins after a small file was read, so the large one is tested both as the
    // first open and as a later one.
    for (int round = 0; round < 2; ++round) {
        RS_Graphic first;
        ASSERT_TRUE(first.open(large, RS2::FormatKEP));
        EXPECT_EQ(first.count(), 501u);
        RS_Graphic failed;
        // The broken file comes between the two good ones: anything a failed read left behind
        // would then turn up in the second drawing, which must hold its one line only.
        EXPECT_FALSE(RS_FilterKEPRW().fileImport(failed, broken, RS2::FormatKEP));
        RS_Graphic second;
        ASSERT_TRUE(second.open(small, RS2::FormatKEP));
        ASSERT_EQ(second.count(), 1u);
        EXPECT_EQ((*second.begin())->getStartpoint(), RS_Vector(7, 8));
        // The first drawing keeps its shapes after later opens.
        EXPECT_EQ(first.count(), 501u);
    }
}

// Entries of the wrong shape are skipped; nothing crashes and the good entries are read.
TEST_F(ProjectReader, MalformedEntriesAreSkipped)
{
    // Each entry fails in its own way. A number given as text is not converted, the first ellipse
    // lacks reversed, the second has a major axis of no length, and one bitmap has a matrix of
    // five numbers instead of six.
    const char* const bad[] = {
        R"(17)",
        R"({"x":1})",
        R"({"type":5})",
        R"({"type":"LINE"})",
        R"({"type":"LINE","x":"1","y":2,"endPoint":{"x":1,"y":1}})",
        R"({"type":"LINE","x":1,"y":2,"endPoint":[1,1]})",
        R"({"type":"LINE","x":1e300,"y":2,"endPoint":{"x":1,"y":1}})",
        R"({"type":"POLYLINE","dPath":17})",
        R"({"type":"POLYBEZIER"})",
        R"({"type":"POLYBEZIER","dPath":"M0,0 Q1,1"})",
        R"({"type":"POLYBEZIER","dPath":"M0,0 C1,1 2,"})",
        R"({"type":"ELLIPSE","center":{"x":0,"y":0},"majorP":{"x":1,"y":0},"ratio":0.5,"angle1":0,"angle2":1})",
        R"({"type":"ELLIPSE","center":{"x":0,"y":0},"majorP":{"x":0,"y":0},"ratio":0.5,"angle1":0,"angle2":1,"reversed":false})",
        R"({"type":"BITMAP","base64":"data:image/png;base64,QUJD"})",
        R"({"type":"BITMAP","base64":"x","insertionPoint":{"x":0,"y":0},"uVector":{"x":1,"y":0},"vVector":{"x":0,"y":1},"originWidth":1,"originHeight":1,"matrix":[1,0,0,1,0]})",
        R"({"type":"BITMAP","base64":7,"insertionPoint":{"x":0,"y":0},"uVector":{"x":1,"y":0},"vVector":{"x":0,"y":1},"originWidth":1,"originHeight":1,"matrix":[1,0,0,1,0,0]})",
    };
    std::string shapes;
    for (const char* b : bad) {
        shapes += std::string(b) + ",";
    }
    // The good line comes last, so it is reached only if none of the entries before it ends the
    // reading.
    shapes += line(0, 0, 5, 5);
    const std::string layers = R"("#ff0000":7,"#ff8000":{"name":12,"minPower":"x","visible":"yes"})";
    RS_Graphic g;
    g.newDoc();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(open(g, project(layers, R"("a":5,"b":{"groupTag":7})", shapes)));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(countType(&g, RS2::EntityLine), 1);
    // The polyline without a path text and the two paths with cut-short commands are kept, only emptier.
    EXPECT_EQ(countType(&g, RS2::EntityPolyline), 1);
    EXPECT_EQ(countType(&g, RS2::EntityPolybezier), 2);
    EXPECT_EQ(countType(&g, RS2::EntityEllipse), 0);
    EXPECT_EQ(countType(&g, RS2::EntityImage), 0);
    // The entry whose value is the number 7 adds no layer, and a minPower given as text yields no
    // power other than 0.
    EXPECT_EQ(g.getEngraveLayerList()->count(), 1);
    EXPECT_EQ(g.getEngraveLayerList()->first()->minPower, 0);
}

// Large projects are read on several threads: what comes back must be what a reading in file order gives.
TEST_F(ProjectReader, ManyShapesComeBackInFileOrderWithTheirLayersGroupsAndPictures)
{
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::cyan};
    std::vector<std::string> payloads;
    for (const QColor& colour : colours) {
        // The same file name is used for each colour, which works because the bytes are read back
        // before the next picture is made.
        const QByteArray png = QByteArray::fromStdString(readText(makePicture("c.png", 2, 2, colour)));
        payloads.push_back(png.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).toStdString());
    }
    const std::string layers = R"("#ff0000":{"name":"Red","mode":"line"},"#ff8000":{"name":"Orange","mode":"fill"})";
    const std::string groups = group(GroupA, "") + "," + group(GroupB, GroupA);
    // What each shape should become: its container (0 drawing, 1 group A, 2 group B), kind, start and config.
    struct Expected {
        int container;
        RS2::EntityType type;
        double x;
        double y;
        int config;
    };
    std::vector<Expected> expected;
    std::string shapes;
    const int count = 3000;
    // Container, layer, kind and picture follow from i with different periods, so they meet in
    // many combinations. For i = 8 the container is 8 % 3 = 2, the layer (8 / 7) % 4 = 1 and the
    // kind 8 % 4 = 0: a line from 8,0 in group B on the red config 2.
    for (int i = 0; i < count; ++i) {
        const int container = i % 3;
        // The first entry is a complete empty tag. The other two stop inside the string, and the
        // uuid with its closing quote is added below.
        const char* tags[] = {R"(,"groupTag":"")", R"(,"groupTag":")", R"(,"groupTag":")"};
        std::string extra = tags[container];
        if (container == 1) {
            extra += std::string(GroupA) + "\"";
        } else if (container == 2) {
            extra += std::string(GroupB) + "\"";
        }
        // Layer: none, Red, Orange, or purple, which the file does not define.
        const char* layerTags[] = {"", R"(,"layerTag":"#ff0000")", R"(,"layerTag":"#ff8000","layerMode":"fill")",
                                   R"(,"layerTag":"#8800f2")"};
        // The ids that go with layerTags, in the same order. Red and purple are given without a
        // layerMode here and still get the even, non-image id.
        const int configs[] = {0, 2, 4, 6};
        const int layer = (i / 7) % 4;
        extra += layerTags[layer];
        const std::string x = std::to_string(i);
        // Twelve shapes, from 0 to 2750, are pictures in place of the kind that i % 4 would give,
        // and take the four colours in turn.
        if (i % 250 == 0) {
            shapes += R"({"type":"BITMAP","base64":"data:image/png;base64,)" + payloads[(i / 250) % 4]
                + R"(","insertionPoint":{"x":)" + x + R"(,"y":0},"uVector":{"x":1,"y":0},"vVector":{"x":0,"y":1},)"
                + R"("originWidth":2,"originHeight":2,"matrix":[1,0,0,1,0,0])" + extra + "},";
            expected.push_back({container, RS2::EntityImage, double(i), 0, configs[layer]});
            continue;
        }
        switch (i % 4) {
        case 0:
            shapes += line(i, 0, i, 1, extra) + ",";
            expected.push_back({container, RS2::EntityLine, double(i), 0, configs[layer]});
            break;
        case 1:
            shapes += R"({"type":"POLYLINE","dPath":"M)" + x + ",1 L" + x + ",2 L" + x + R"(,3")" + extra + "},";
            expected.push_back({container, RS2::EntityPolyline, double(i), 1, configs[layer]});
            break;
        case 2:
            // The move hands the first contour to the drawing, before the path itself.
            shapes += R"({"type":"POLYBEZIER","dPath":"M)" + x + ",2 L" + x + ",3 M" + x + ",4 Q" + x + ",5 " + x
                + R"(,6")" + extra + "},";
            // The contour handed over keeps neither the group nor the layer of its shape, hence
            // container 0 and config 0. It is pushed first because, when the shape itself lies in
            // the drawing, the two stand there in this order.
            expected.push_back({0, RS2::EntityPolybezier, double(i), 2, 0});
            expected.push_back({container, RS2::EntityPolybezier, double(i), 4, configs[layer]});
            break;
        default:
            shapes += R"({"type":"ELLIPSE","center":{"x":)" + x
                + R"(,"y":9},"majorP":{"x":1,"y":0},"ratio":0.5,"angle1":0,"angle2":0,"reversed":false)" + extra + "},";
            expected.push_back({container, RS2::EntityEllipse, double(i), 9, configs[layer]});
            break;
        }
    }
    // Removes the comma after the last shape, which JSON does not allow.
    shapes.pop_back();

    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(open(g, project(layers, groups, shapes)));
    ASSERT_GE(g.count(), 1u);
    auto* a = static_cast<RS_Group*>(*g.begin());
    ASSERT_EQ(a->rtti(), RS2::EntityGroup);
    auto* b = static_cast<RS_Group*>(*a->begin());
    ASSERT_EQ(b->rtti(), RS2::EntityGroup);
    std::vector<RS_Entity*> inContainer[3];
    // Groups come before shapes, so the drawing's list starts with A and A's starts with B; both
    // are skipped. B has no group inside it and is taken whole.
    inContainer[0].assign(g.begin() + 1, g.end());
    inContainer[1].assign(a->begin() + 1, a->end());
    inContainer[2].assign(b->begin(), b->end());
    // One position per container. The expected shapes are in file order, and each is compared with
    // the next unread one of its container, so a swap of two shapes within a container shows up.
    std::size_t next[3] = {0, 0, 0};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Expected& e = expected[k];
        ASSERT_LT(next[e.container], inContainer[e.container].size()) << "shape " << k;
        RS_Entity* read = inContainer[e.container][next[e.container]++];
        ASSERT_EQ(read->rtti(), e.type) << "shape " << k;
        // A whole ellipse has no start: its centre tells it apart.
        const RS_Vector at = e.type == RS2::EntityEllipse ? read->getCenter() : read->getStartpoint();
        EXPECT_EQ(at, RS_Vector(e.x, e.y)) << "shape " << k;
        const RS_EngraveConfig* config = read->getEngraveConfig(false);
        EXPECT_EQ(config != nullptr ? config->id : 0, e.config) << "shape " << k;
        if (e.config != 0) {
            EXPECT_EQ(read->getLayer(false), g.getLayerList()->find(static_cast<unsigned>(e.config))) << "shape " << k;
        }
        if (e.type == RS2::EntityImage) {
            const QImage* picture = static_cast<RS_Image*>(read)->getOriginalImage();
            ASSERT_NE(picture, nullptr) << "shape " << k;
            // The start x of a picture is its i, which gives back the colour: 1250 / 250 = 5, and
            // 5 % 4 = 1 is green.
            EXPECT_EQ(picture->pixelColor(1, 1), colours[(static_cast<int>(e.x) / 250) % 4]) << "shape " << k;
        }
    }
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(next[c], inContainer[c].size()) << "nothing more in container " << c;
    }
    // The layer the file lacks is made once, after the file's own.
    const RS_EngraveLayerList* list = g.getEngraveLayerList();
    // Red and orange from the file, then purple with id 6. Many shapes ask for purple, yet it must
    // be made once only and stand last, however the work is divided.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ((*(list->begin() + 2))->id, 6);
    EXPECT_EQ(cacheFileCount(), 4);
}

// Only the names of members may differ in case; the value LINE is written exactly, since a
// lower-case type is skipped. The panel also has no layerData or groupData at all, which must not
// stop its shapes from being read.
TEST_F(ProjectReader, KeysIgnoreLetterCase)
{
    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(open(g, R"({"CANVAS":[{"Displays":[{"Type":"LINE","X":1,"Y":2,"ENDPOINT":{"x":3,"y":4}}]}]})"));
    ASSERT_EQ(g.count(), 1u);
    EXPECT_EQ((*g.begin())->getStartpoint(), RS_Vector(1, 2));
}

// A few kilobytes of huge curves would flatten into hundreds of millions of line pieces and exhaust the memory:
// the open fails with a message instead, and the drawing stays as it was.
TEST_F(ProjectReader, CurvesTooDetailedToLoadFailTheOpen)
{
    // The same 400 curves in two arrangements: one path that holds them all, and 400 contours of
    // one curve each. A limit that counted each contour alone would stop the first file and let
    // the second through.
    std::string commands;
    std::string contours;
    for (int i = 0; i < 400; ++i) {
        commands += " C1e6,1e6 -1e6,1e6 0,0";
        // Each move hands the contour before it to the drawing.
        contours += " M0,0 C1e6,1e6 -1e6,1e6 0,0";
    }
    const std::string huge = writeProject(
        "huge.kep", project("", "", R"({"type":"POLYBEZIER","dPath":"M0,0)" + commands + R"("},)" + line(0, 0, 1, 1)));
    const std::string hugeContours =
        writeProject("huge-contours.kep", project("", "", R"({"type":"POLYBEZIER","dPath":")" + contours + R"("})"));

    // In a child with a bounded address space, so that a reader without a limit cannot take the machine's memory;
    // the filter is called directly, where running out of memory is no orderly failure.
    const pid_t pid = fork();
    if (pid == 0) {
        // 3 shifted by 30 bits is 3 GiB. The cast comes first because the result does not fit a
        // 32-bit int.
        const rlimit limit{rlim_t(3) << 30, rlim_t(3) << 30};
        setrlimit(RLIMIT_AS, &limit);
        try {
            for (const std::string& file : {huge, hugeContours}) {
                RS_Graphic scratch;
                RS_FilterKEPRW filter;
                if (filter.fileImport(scratch, file, RS2::FormatKEP)) {
                    // The child reports through its exit code: 1 for a file that opened, 2 for a
                    // message without the file name, 3 for an exception such as failed memory, 10
                    // for success. Success is not 0, so that an ordinary exit cannot pass for it.
                    // _exit leaves at once, without running the parent's clean-up in the child.
                    _exit(1);
                }
                if (filter.lastError().find(file) == std::string::npos) {
                    _exit(2);
                }
            }
            _exit(10);
        } catch (...) {
            _exit(3);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code, so this has to be settled before the code is
    // looked at.
    ASSERT_TRUE(WIFEXITED(status)) << "the reader ran out of memory";
    ASSERT_EQ(WEXITSTATUS(status), 10) << "the open fails with a message naming the file";

    RS_Graphic g;
    g.newDoc();
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(2, 2))));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(g.open(huge, RS2::FormatKEP));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(g.count(), 1u);
    EXPECT_EQ((*g.begin())->getEndpoint(), RS_Vector(2, 2));

    // Many ordinary curves are read as before.
    std::string small;
    // Two curves in each of 2000 paths make 4000, ten times the number that fails above. The limit
    // must therefore go by how finely the curves are divided and not by how many there are.
    for (int i = 0; i < 2000; ++i) {
        small += R"({"type":"POLYBEZIER","dPath":"M0,0 C10,10 20,10 30,0 Q40,-10 50,0"},)";
    }
    ASSERT_TRUE(g.open(writeProject("many.kep", project("", "", small + line(0, 0, 1, 1))), RS2::FormatKEP));
    EXPECT_EQ(countType(&g, RS2::EntityPolybezier), 2000);
}
