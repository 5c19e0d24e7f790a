// The drawable items of the OpenGL marker view: a textured photo, a marker's cross and the outline through four
// markers, each a set of triangles in widget pixels. Items are made, rebuilt and deleted only while the view's
// context is current.
#pragma once

#include <QImage>
#include <QOpenGLFunctions_4_0_Core>
#include <QPointF>
#include <vector>

class QOpenGLTexture;

// Vertex attributes: 0 position (3 floats), 1 colour (3 floats), 2 texture coordinate (2 floats), each in a
// buffer of its own; indices are unsigned 32-bit, drawn as triangles.
class GraphicItem : protected QOpenGLFunctions_4_0_Core {
public:
    GraphicItem();
    virtual ~GraphicItem();
    GraphicItem(const GraphicItem&) = delete;
    GraphicItem& operator=(const GraphicItem&) = delete;

    // A null image keeps the texture there is; another replaces it (flipped upright for OpenGL, with mipmaps).
    void setTextureImage(const QImage& image);
    QOpenGLTexture* getTexture() const { return texture; }
    GLuint getVao() const { return vao; }
    int getIndicesCount() const { return indicesCount; }
    virtual void update() {}

protected:
    // Uploads the item's vertices; the vertex array is left unbound.
    void upload(const std::vector<float>& positions, const std::vector<float>& colours, const std::vector<float>& uvs,
                const std::vector<GLuint>& indices);

private:
    GLuint vao = 0;
    GLuint positionBuffer = 0;
    GLuint colourBuffer = 0;
    GLuint uvBuffer = 0;
    GLuint indexBuffer = 0;
    int indicesCount = 0;
    QOpenGLTexture* texture = nullptr;
};

// Widget pixels of the shown photo.
struct MarkerImageData {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
struct MarkerCrossData {
    QPointF centre;
};
// The four corners in marker order.
struct MarkerRectangleData {
    QPointF corners[4];
};

class MarkerImageItem : public GraphicItem {
public:
    void setData(const MarkerImageData& value) { data = value; }
    void upate();

private:
    MarkerImageData data;
};

// A cross 48 logical pixels long and 1 thick.
class MarkerCrossItem : public GraphicItem {
public:
    void setData(const MarkerCrossData& value) { data = value; }
    void update() override;

private:
    MarkerCrossData data;
};

// A solid outline 1 logical pixel wide through the four corners.
class MarkerRectangleItem : public GraphicItem {
public:
    void setData(const MarkerRectangleData& value) { data = value; }
    void upate();

private:
    MarkerRectangleData data;
};
