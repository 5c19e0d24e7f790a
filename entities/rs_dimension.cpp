// Dimension base: label resolution and the dimension variables of the enclosing drawing.
#include "rs_dimension.h"

#include "rs_units.h"

namespace {
// Looked up with this default, a variable at or below it is missing.
constexpr double DimensionMissingVariable = -1e10;
const char* const DimensionGeneralFactorVariable = "$DIMLFAC";
constexpr int DimensionGeneralFactorCode = 40;
// What the label text "<>" stands for.
const char* const DimensionMeasurementMarker = "<>";
const char* const DimensionNoLabel = " ";
} // namespace

RS_DimensionData::RS_DimensionData(const RS_Vector& definition, const RS_Vector& middle, RS_MTextData::VAlign v,
                                   RS_MTextData::HAlign h, RS_MTextData::MTextLineSpacingStyle spacingStyle,
                                   double spacingFactor, const std::string& text, const std::string& style,
                                   double rotation)
    : definitionPoint(definition),
      textMiddle(middle),
      valign(v),
      halign(h),
      lineSpacingStyle(spacingStyle),
      lineSpacingFactor(spacingFactor),
      label(text),
      styleName(style),
      angle(rotation)
{}

// The true makes the container the owner of its children, the entities that make up the dimension.
RS_Dimension::RS_Dimension(RS_EntityContainer* parentContainer, const RS_DimensionData& d)
    : RS_EntityContainer(parentContainer, true), data(d)
{}

RS_Vector RS_Dimension::getNearestRef(const RS_Vector& coord, double* dist) const
{
    // Naming RS_Entity skips the container's own version of this search, which would look through
    // the children.
    return RS_Entity::getNearestRef(coord, dist);
}

RS_Vector RS_Dimension::getNearestSelectedRef(const RS_Vector& coord, double* dist) const
{
    return RS_Entity::getNearestSelectedRef(coord, dist);
}

// The one-space label is tested before the empty one and before the marker search, so a hidden
// label never asks for the measurement.
std::string RS_Dimension::getLabel(bool resolve)
{
    if (!resolve) {
        return data.label;
    }
    if (data.label == DimensionNoLabel) {
        return {};
    }
    if (data.label.empty()) {
        return formatMeasurement();
    }
    std::string text = data.label;
    const auto marker = text.find(DimensionMeasurementMarker);
    if (marker != std::string::npos) {
        // The 2 is the length of the marker, and only its first occurrence is replaced: "2x <>"
        // with a measurement of "12.5" becomes "2x 12.5".
        text.replace(marker, 2, formatMeasurement());
    }
    return text;
}

double RS_Dimension::getGeneralFactor()
{
    return getGraphicVariable(DimensionGeneralFactorVariable, 1.0, DimensionGeneralFactorCode);
}

double RS_Dimension::getGraphicVariable(const std::string& key, double defaultValue, int code)
{
    // The lookup returns its default for a missing variable, so a default far below real values
    // reveals the gap. The variable is then written into the drawing, which means that asking for
    // it can change the drawing.
    if (getGraphicVariableDouble(key, DimensionMissingVariable) <= DimensionMissingVariable) {
        addGraphicVariable(key, RS_Units::convert(defaultValue, RS2::Millimeter, getGraphicUnit()), code);
    }
    // Read again rather than returned from above, so a stored value and a newly added one take the
    // same route. The 1.0 applies when the variable is still not there.
    return getGraphicVariableDouble(key, 1.0);
}
