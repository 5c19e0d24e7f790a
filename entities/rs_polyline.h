// Polyline entity: a chain of straight and circular segments built vertex by vertex with bulges, open or closed.
#pragma once

#include <utility>
#include <vector>

#include "lc_chain.h"
#include "rs_flags.h"

struct RS_PolylineData : public RS_Flags {
    RS_PolylineData() = default;
    RS_PolylineData(const RS_Vector& start, const RS_Vector& end, bool closed) : startpoint(start), endpoint(end)
    {
        if (closed) {
            setFlag(RS2::FlagClosed);
        }
    }

    // The first vertex.
    RS_Vector startpoint;
    // The last vertex added (not the end of the closing segment).
    RS_Vector endpoint;
};

class RS_Polyline : public LC_Chain {
public:
    // Segments with a smaller bulge are straight.
    static constexpr double MinBulge = 1e-10;
    // A closing segment this short or shorter is left out.
    static constexpr double MinClosingLength = 1e-4;

    explicit RS_Polyline(RS_EntityContainer* parent);
    RS_Polyline(RS_EntityContainer* parent, const RS_PolylineData& d);
    ~RS_Polyline() override = default;

    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityPolyline; }
    bool isUngroup() const override { return false; }
    RS_Vector getStartpoint() const override { return data.startpoint; }
    RS_Vector getEndpoint() const override { return data.endpoint; }
    RS_VectorSolutions getRefPoints() const override;
    RS_Vector getMiddlePoint() const override { return RS_Vector(false); }
    RS_Vector getNearestRef(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestSelectedRef(const RS_Vector& coord, double* dist = nullptr) const override;
    // Parallel copy of the chain towards coord; false for a polyline without segments.
    bool offset(const RS_Vector& coord, const double& distance) override;
    // Segments come only from the vertex operations: adding any other entity does nothing.
    void addEntity(RS_Entity* e) override;
    // Answered from the vertices while the segments are pending.
    unsigned count() const override;
    unsigned countDeep() const override;
    void calculateBorders() override;

    RS_PolylineData getData() const { return data; }
    void setStartpoint(const RS_Vector& p);
    void setEndpoint(const RS_Vector& p)
    {
        ensureChildren();
        data.endpoint = p;
    }
    bool isClosed() const { return data.getFlag(RS2::FlagClosed); }
    // Sets the flag only; endPolyline() makes the closing segment.
    void setClosed(bool closed);
    // Sets the flag and adds or removes the closing segment at once; the number is not used.
    void setClosed(bool closed, double);
    // The segment to v, using the bulge given with the previous vertex; null for the first vertex.
    RS_Entity* addVertex(const RS_Vector& v, double bulge = 0.0, bool prepend = false);
    // (vertex, bulge) pairs, each bulge describing the segment that leaves its vertex. Given to a polyline
    // without segments, the segments are made when something first asks for them.
    void appendVertexs(const std::vector<std::pair<RS_Vector, double>>& vertices);
    // A line or arc between the chain's end and v (or v and the chain's start when prepending), not added.
    RS_Entity* createVertex(const RS_Vector& v, double bulge = 0.0, bool prepend = false);
    void setNextBulge(double bulge)
    {
        ensureChildren();
        nextBulge = bulge;
    }
    double getNextBulge() const { return nextBulge; }
    void endPolyline();
    void removeLastVertex();
    void updateEndpoints();
    // The bulge of a closing arc; 0 for an open polyline or a straight closing segment.
    double getClosingBulge() const;
    // The closing segment, or null.
    RS_Entity* getClosingEntity() const
    {
        ensureChildren();
        return closingEntity;
    }

protected:
    void makePendingChildren() override;

private:
    // Copies are deep; only clone() makes one.
    RS_Polyline(const RS_Polyline& other) = default;
    RS_Polyline& operator=(const RS_Polyline&) = delete;

    void renewClosingSegment();
    // Keeps the vertices from first on for segments made when first asked for; sets the end point, the next
    // bulge and the box as making them would.
    void deferSegments(const std::vector<std::pair<RS_Vector, double>>& vertices, std::size_t first);
    // The outline of the segments, arcs as their chords.
    void appendScreenPath(QPainterPath& path, RS_GraphicView* view) const override;
    void drawToolpathPreview(RS_Painter* painter, RS_GraphicView* view) const override;
    // Pending segments are made first, from the end points as they were.
    LC_ChainEnds ends() override
    {
        ensureChildren();
        return LC_ChainEnds(*this, data.startpoint, data.endpoint);
    }

    RS_PolylineData data;
    RS_Entity* closingEntity = nullptr;
    double nextBulge = 0.0;
    // While the segments are pending: the vertices after the start, the bulge of the first segment, the
    // selection the segments are made with, and whether a closing segment follows them. A large drawing holds
    // hundreds of thousands of segments that nothing reads until it is painted or turned into a job.
    std::vector<std::pair<RS_Vector, double>> pendingVertices;
    double pendingFirstBulge = 0.0;
    bool pendingSelected = false;
    bool pendingClosing = false;
};
