// Raster picture placed in the drawing, with four outline lines as children for selection and borders.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "lc_sizef.h"
#include "rs_entitycontainer.h"
#include "rs_matrix.h"
#include "rs_vector.h"

#include <QImage>

class QThreadPool;

// Everything an image is built from and what getData hands back.
struct RS_ImageData {
    RS_ImageData() = default;
    RS_ImageData(std::int32_t handle, const RS_Vector& insertionPoint, const RS_Vector& uVector,
                 const RS_Vector& vVector, const RS_Vector& size, const std::string& file, std::int32_t brightness,
                 std::int32_t contrast, std::int32_t fade);

    std::int32_t handle = 0;
    // Drawing position of the picture's bottom-left corner.
    RS_Vector insertionPoint;
    // Drawing extent of one pixel step to the right and one upwards.
    RS_Vector uVector;
    RS_Vector vVector;
    // Picture size in pixels; a successful update overwrites it.
    RS_Vector size;
    std::string file;
    std::string sourceFile;
    std::int32_t brightness = 0;
    std::int32_t contrast = 0;
    std::int32_t fade = 0;
    // Placement of the picture's pixels; its translation is replaced by the insertion point when painted.
    RS_Matrix matrix;
};

class RS_Image : public RS_EntityContainer {
public:
    RS_Image(RS_EntityContainer* parent, const RS_ImageData& d);
    // A new entity (new id and UUID, no CAD layer) with this record, picture and engrave configuration;
    // the outline is not copied.
    RS_Image(const RS_Image& other);
    RS_Image(RS_Image&& other) noexcept;
    // Replace the record and the picture only.
    RS_Image& operator=(const RS_Image& other);
    RS_Image& operator=(RS_Image&& other) noexcept;
    ~RS_Image() override;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityImage; }
    bool isUngroup() const override { return false; }
    // Reloads the picture from the file and rebuilds the outline; an unreadable file changes nothing.
    void update() override;
    // As update(), but only the picture's size is read now, from the file's header, and the picture is decoded on
    // a pooled thread; its first use (getOriginalImage, painting) waits for it. For files that stay as they are,
    // such as the project reader's picture cache. A picture that then fails to decode leaves the one held before.
    void updateInBackground();
    // The two steps of updateInBackground(), for a reader that sizes many pictures first and starts their decoding
    // once its own work is done. False when the header tells no size: update() has then been run instead, and
    // there is nothing to decode aside.
    bool sizeFromHeader();
    // What painting does while the picture is still being decoded aside.
    enum class PaintWhileDecoding {
        // Painting waits for it: a project shows its pictures with its first paint.
        Wait,
        // Painting shows a grey box instead (also when the decode fails), and the application services are asked
        // for one repaint once the picture has arrived: a picture the user inserts never holds the window.
        Placeholder,
    };
    // Starts decoding a picture sized from its header.
    void decodeInBackground(PaintWhileDecoding painting = PaintWhileDecoding::Wait);
    // True while a picture decoded aside has not arrived yet.
    bool isDecoding() const;
    // The threads pictures are decoded aside on: a pool of their own, because Qt's painting spreads large fills
    // over the global pool and waits for them there, which would put it behind the decodes.
    static QThreadPool& decodingPool();
    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const override;
    RS_Vector getNearestCenter(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestMiddle(const RS_Vector& coord, double* dist = nullptr, int middlePoints = 1) const override;
    RS_Vector getNearestDist(double distance, const RS_Vector& coord, double* dist = nullptr) const override;
    using RS_EntityContainer::getNearestDist;
    double getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity = nullptr,
                              RS2::ResolveLevel level = RS2::ResolveNone, double solidDist = NoDistance) const override;
    void move(const RS_Vector& offset) override;
    void rotate(const RS_Vector& center, const double& angle) override;
    void rotate(const RS_Vector& center, const RS_Vector& angleVector) override;
    void scale(const RS_Vector& center, const RS_Vector& factor) override;
    using RS_EntityContainer::scale;
    void mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2) override;
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    // Images never take part in filled paths.
    void createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset) override;
    void calculateBorders() override;

    RS_ImageData getData() const;
    RS_Vector getInsertionPoint() const { return insertionPoint; }
    void setInsertionPoint(const RS_Vector& p);
    RS_Vector getUVector() const { return uVector; }
    RS_Vector getVVector() const { return vVector; }
    std::string getFile() const { return file; }
    void setFile(const std::string& f) { file = f; }
    RS_Matrix getMatrix() const { return matrix; }
    void setMatrix(const RS_Matrix& m) { matrix = m; }
    int getHandle() const { return handle; }
    void setHandle(int h) { handle = h; }
    int getBrightness() const { return brightness; }
    int getContrast() const { return contrast; }
    int getFade() const { return fade; }
    // The held picture; null before the first successful update.
    QImage* getOriginalImage() const;

    int getWidth() const { return static_cast<int>(size.x); }
    int getHeight() const { return static_cast<int>(size.y); }
    // The picture's extent in drawing units.
    double getImageWidth() const { return size.x * uVector.magnitude(); }
    double getImageHeight() const { return size.y * vVector.magnitude(); }

    void updateData(const RS_Vector& newSize, const RS_Vector& newUVector, const RS_Vector& newVVector);
    // Bottom-left, bottom-right, top-right, top-left for an unturned picture.
    RS_VectorSolutions getCorners() const;
    // Inside the axis-aligned box of corners 0 and 2, edges included.
    bool containsPoint(const RS_Vector& coord) const;
    // Scales uniformly about the insertion point so that the picture fits the size.
    void calculateResizeToFit(const LC_SizeF& fitSize);

private:
    void copyRecord(const RS_Image& other);
    // Takes the picture size and rebuilds the outline children and the borders for it.
    void outlineFor(int width, int height);
    // Brings the borders back to the outline children.
    void bordersFromOutline() { RS_EntityContainer::calculateBorders(); }

    std::int32_t handle = 0;
    RS_Vector insertionPoint;
    RS_Vector uVector;
    RS_Vector vVector;
    RS_Vector size;
    std::string file;
    std::string sourceFile;
    std::int32_t brightness = 0;
    std::int32_t contrast = 0;
    std::int32_t fade = 0;
    RS_Matrix matrix;
    // Taken over from decoding by its first use; entities are used on one thread at a time.
    mutable std::unique_ptr<QImage> picture;
    // The picture being decoded aside, when there is one; copies share it.
    mutable std::shared_future<QImage> decoding;
    PaintWhileDecoding paintWhileDecoding = PaintWhileDecoding::Wait;
    void takeDecoded() const;
    // The picture's place while it is decoded aside.
    void drawPlaceholder(RS_Painter* painter, RS_GraphicView* view) const;
};
