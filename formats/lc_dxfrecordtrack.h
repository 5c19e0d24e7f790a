// The DXF records as dxflib's reader streams their group codes past: the values of each record that its callback
// does not carry, the section and block being read, and the entities of the paper-space layouts.
#pragma once

#include <map>
#include <string>

#include "rs_vector.h"

class LC_DxfRecordTrack {
public:
    // Group codes of a record, kept until the reader hands the record over.
    struct Record {
        std::string type;
        bool plot = true;
        bool inOwnData = false;
        bool construction = false;
        // An entity of the ENTITIES or BLOCKS section (not a block's own start or end).
        bool entity = false;
        // Group 67: the entity belongs to a paper-space layout, not to the model.
        bool paperSpace = false;
        // The paper-space layout whose block holds the entity, in capitals; empty outside one.
        std::string layout;
        // Groups 210, 220 and 230: the normal of the entity's plane.
        double extrusion[3] = {0.0, 0.0, 1.0};
        // A SPLINE's groups 12 and 22, 13 and 23: the directions its fit points' curve starts and ends in.
        RS_Vector startTangent;
        RS_Vector endTangent;
    };

    // The record being read, and the one handed over last: the reader hands a record over only once the next one
    // has begun.
    Record current;
    Record finished;
    // The section being read ("ENTITIES", "BLOCKS", ...).
    std::string section;
    // The name of the block being read, in capitals.
    std::string block;
    bool sawSection = false;
    bool sawEof = false;
    // The entities of each paper-space layout, by the layout's block name in capitals; viewports, and the
    // vertices and attributes of other entities, are not counted.
    std::map<std::string, int> paperEntities;

    void take(unsigned int groupCode, const std::string& groupValue);
    // The record just handed over is an entity the reader takes no callback for.
    bool finishedUntaken() const;
    // The paper-space layout a block of that name (in capitals) is, in capitals: "*PAPER_SPACE" for the active one,
    // whatever the version calls it; empty for a block of the drawing.
    static std::string paperLayoutOf(const std::string& upperBlockName);

private:
    // Counts the record just handed over when it is an entity of a paper-space layout.
    void countPaper();
};
