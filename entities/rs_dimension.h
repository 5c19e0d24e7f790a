// Base of dimension entities: the shared record, the label rules and the dimension-variable lookups.
#pragma once

#include <string>

#include "rs_entitycontainer.h"
#include "rs_flags.h"
#include "rs_mtext.h"

struct RS_DimensionData : public RS_Flags {
    RS_DimensionData() = default;
    RS_DimensionData(const RS_Vector& definitionPoint, const RS_Vector& textMiddle, RS_MTextData::VAlign valign,
                     RS_MTextData::HAlign halign, RS_MTextData::MTextLineSpacingStyle lineSpacingStyle,
                     double lineSpacingFactor, const std::string& label, const std::string& styleName, double angle);

    RS_Vector definitionPoint{false};
    // The middle of the label.
    RS_Vector textMiddle{false};
    RS_MTextData::VAlign valign = RS_MTextData::VAlignBottom;
    RS_MTextData::HAlign halign = RS_MTextData::HAlignLeft;
    RS_MTextData::MTextLineSpacingStyle lineSpacingStyle = RS_MTextData::Exact;
    double lineSpacingFactor = 0.0;
    // Empty: the measured value; one space: no label; "<>" inside a longer text: the measured value there.
    std::string label;
    std::string styleName;
    double angle = 0.0;
};

class RS_Dimension : public RS_EntityContainer {
public:
    RS_Dimension(RS_EntityContainer* parent, const RS_DimensionData& d);

    bool isUngroup() const override { return false; }
    // Only the dimension's own reference points, not those of its children.
    RS_Vector getNearestRef(const RS_Vector& coord, double* dist = nullptr) const override;
    RS_Vector getNearestSelectedRef(const RS_Vector& coord, double* dist = nullptr) const override;
    // The measured value as label text, supplied by each dimension kind.
    virtual std::string formatMeasurement() = 0;

    RS_DimensionData getData() const { return data; }
    // With resolve, the text shown: the measured value put in as the stored label asks.
    std::string getLabel(bool resolve = true);
    void setLabel(const std::string& label) { data.label = label; }
    // "$DIMLFAC"; added (1 mm in the drawing unit) when the drawing lacks it.
    double getGeneralFactor();
    // The drawing variable key; added as defaultValue millimetres in the drawing unit when missing.
    double getGraphicVariable(const std::string& key, double defaultValue, int code);

protected:
    RS_DimensionData data;
};
