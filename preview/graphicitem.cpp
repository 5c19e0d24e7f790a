// The drawable items of the OpenGL marker view.
#include "graphicitem.h"

#include <QOpenGLTexture>

#include "fluscale.h"

namespace {
// RGB (255, 0, 245), the colour of the markers.
constexpr float MarkerRed = 1.0f;
constexpr float MarkerGreen = 0.0f;
constexpr float MarkerBlue = 0.9607843f;
// Half the length and half the width of a cross's bar, and half the outline's width, in logical pixels.
constexpr float CrossHalfLength = 24.0f;
constexpr float HalfLine = 0.5f;

std::vector<float> markerColours(int vertices)
{
    std::vector<float> colours;
    for (int k = 0; k < vertices; ++k) {
        colours.insert(colours.end(), {MarkerRed, MarkerGreen, MarkerBlue});
    }
    return colours;
}

// Texture coordinates of a quad's corners: top-left, top-right, bottom-right, bottom-left.
const std::vector<float> QuadUvs = {0, 1, 1, 1, 1, 0, 0, 0};

// Adds four corners with z = 0, going round from (x0, y0) in the order that QuadUvs follows.
void addQuad(std::vector<float>& positions, float x0, float y0, float x1, float y1)
{
    positions.insert(positions.end(), {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0});
}
} // namespace

// Needs a current OpenGL context. The layout is recorded here once; the marker items then compute
// their vertices and pass them to upload, which replaces only the contents of the buffers.
GraphicItem::GraphicItem()
{
    initializeOpenGLFunctions();
    glGenBuffers(1, &positionBuffer);
    glGenBuffers(1, &colourBuffer);
    glGenBuffers(1, &uvBuffer);
    glGenBuffers(1, &indexBuffer);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // Locations 0, 1 and 2 are fixed here, so a shader that draws these items must use them for
    // position, colour and texture coordinates.
    const struct {
        GLuint buffer;
        GLuint location;
        GLint size;
    } attributes[] = {{positionBuffer, 0, 3}, {colourBuffer, 1, 3}, {uvBuffer, 2, 2}};
    for (const auto& a : attributes) {
        glBindBuffer(GL_ARRAY_BUFFER, a.buffer);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, a.size * static_cast<GLsizei>(sizeof(float)),
                              nullptr);
        glEnableVertexAttribArray(a.location);
    }
    // Bound while the array object is, which therefore remembers it as its index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
}

GraphicItem::~GraphicItem()
{
    if (vao != 0) {
        glDeleteVertexArrays(1, &vao);
    }
    for (GLuint* buffer : {&positionBuffer, &colourBuffer, &uvBuffer, &indexBuffer}) {
        if (*buffer != 0) {
            glDeleteBuffers(1, buffer);
        }
    }
    delete texture;
}

void GraphicItem::setTextureImage(const QImage& image)
{
    // A null image is ignored and the earlier texture stays.
    if (image.isNull()) {
        return;
    }
    delete texture;
    // QImage starts at the top row and OpenGL at v = 0; after the flip the picture's top is at v =
    // 1, as QuadUvs expects.
    texture = new QOpenGLTexture(image.mirrored(), QOpenGLTexture::GenerateMipMaps);
}

void GraphicItem::upload(const std::vector<float>& positions, const std::vector<float>& colours,
                         const std::vector<float>& uvs, const std::vector<GLuint>& indices)
{
    // Binding the index buffer below changes the bound array object, so it has to be this item's
    // own.
    glBindVertexArray(vao);
    const auto fill = [this](GLenum target, GLuint buffer, const void* data, std::size_t bytes) {
        glBindBuffer(target, buffer);
        // New contents may have another size; the recorded attributes refer to the buffer, not its
        // data, and stay valid.
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    };
    fill(GL_ARRAY_BUFFER, positionBuffer, positions.data(), positions.size() * sizeof(float));
    fill(GL_ARRAY_BUFFER, colourBuffer, colours.data(), colours.size() * sizeof(float));
    fill(GL_ARRAY_BUFFER, uvBuffer, uvs.data(), uvs.size() * sizeof(float));
    fill(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, indices.data(), indices.size() * sizeof(GLuint));
    glBindVertexArray(0);
    indicesCount = static_cast<int>(indices.size());
}

void MarkerImageItem::upate()
{
    std::vector<float> positions;
    addQuad(positions, static_cast<float>(data.x), static_cast<float>(data.y), static_cast<float>(data.x + data.width),
            static_cast<float>(data.y + data.height));
    // Red, green, blue, yellow: the textured shader does not use them.
    const std::vector<float> colours = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    upload(positions, colours, QuadUvs, {2, 1, 0, 2, 0, 3});
}

void MarkerCrossItem::update()
{
    // Scales the bars with the interface: at ratio 1.5, l is 36 and w is 0.75, so each bar is 72
    // long and 1.5 wide.
    const float r = FluScale::ratio();
    const float cx = static_cast<float>(data.centre.x());
    const float cy = static_cast<float>(data.centre.y());
    const float l = CrossHalfLength * r;
    const float w = HalfLine * r;
    std::vector<float> positions;
    // The upright bar takes the vertices 0 to 3, the level one 4 to 7.
    addQuad(positions, cx - w, cy - l, cx + w, cy + l);
    addQuad(positions, cx - l, cy - w, cx + l, cy + w);
    std::vector<float> uvs = QuadUvs;
    uvs.insert(uvs.end(), QuadUvs.begin(), QuadUvs.end());
    // The second six indices are the first six plus 4, the same two triangles for the second bar.
    upload(positions, markerColours(8), uvs, {2, 1, 0, 2, 0, 3, 6, 5, 4, 6, 4, 7});
}

void MarkerRectangleItem::upate()
{
    const float w = HalfLine * FluScale::ratio();
    // Outward offsets of the corners in marker order (top-left, top-right, bottom-right, bottom-left).
    const float dx[4] = {-w, w, w, -w};
    const float dy[4] = {-w, -w, w, w};
    std::vector<float> positions;
    // Ring 1 moves the corners outwards and fills the vertices 0 to 3, ring -1 moves them inwards
    // and fills 4 to 7. With w = 0.5, a top-left corner at (10, 10) gives (9.5, 9.5) and (10.5,
    // 10.5).
    for (int ring : {1, -1}) {
        for (int k = 0; k < 4; ++k) {
            positions.insert(positions.end(),
                             {static_cast<float>(data.corners[k].x()) + ring * dx[k],
                              static_cast<float>(data.corners[k].y()) + ring * dy[k], 0.0f});
        }
    }
    std::vector<float> uvs = QuadUvs;
    uvs.insert(uvs.end(), QuadUvs.begin(), QuadUvs.end());
    // Two triangles for each side fill the band between the rings and leave the middle open; 0, 3,
    // 7 and 4, 0, 7 make the left side. The order relies on vertex k + 4 being the inner partner
    // of vertex k.
    upload(positions, markerColours(8), uvs, {0, 3, 7, 3, 2, 6, 2, 1, 5, 1, 0, 4, 4, 0, 7, 7, 3, 6, 6, 2, 5, 5, 1, 4});
}
