// Traces a picture into outlines: over the selected image, or stretched over the page.
#pragma once

#include <memory>
#include <string>

#include <QRgb>

#include "lc_actiondrawbase.h"

class LC_Potrace;
class QImage;

class RS_ActionDrawPotrace : public LC_ActionDrawBase {
public:
    struct Request {
        std::string imagePath;
        float brightness = 0.0f;
        float contrast = 1.0f;
        // Greys this close to white count as white.
        float whiten = 5.0f;
        // Greys below it are ink.
        int threshold = 128;
        // Specks of up to this many pixels are dropped.
        int turdSize = 0;
        // Lower keeps more corners, higher rounds more.
        double alphaMax = 1.0;
        // Lay the outlines over the first selected image; otherwise over the page.
        bool useSelectedImage = true;
    };

    RS_ActionDrawPotrace(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    void reset() { request = Request(); }
    void requestPotraceOpen(const std::string& path) { request.imagePath = path; }
    void requestPotraceBright(float brightness) { request.brightness = brightness; }
    void requestPotraceContrast(float contrast) { request.contrast = contrast; }
    void requestPotraceWhiten(float whiten) { request.whiten = whiten; }
    void requestPotraceThreshold(int threshold) { request.threshold = threshold; }
    void requestPotraceTurdSize(int turdSize) { request.turdSize = turdSize; }
    void requestPotraceAlphaMax(double alphaMax) { request.alphaMax = alphaMax; }
    void requestCheckImageEntity(bool use) { request.useSelectedImage = use; }
    const Request& getRequest() const { return request; }

    // Whether a pixel of the picture, blended onto white by its alpha, is ink for these settings.
    static bool isInk(QRgb pixel, const Request& settings);
    // The ink of the picture by isInk, its bottom row as the bitmap's line 0 so that the outlines come out with y
    // up as in the drawing; null without memory for it.
    static std::unique_ptr<LC_Potrace> inkBitmap(const QImage& picture, const Request& settings);

    // Adds a group of the traced outlines on the active layers in one undo step and finishes (a picture
    // without ink adds nothing). Stays current, adding nothing, without a selected image (when one is asked
    // for), with a picture that does not load, or when the trace fails.
    void trigger() override;

private:
    Request request;
};
