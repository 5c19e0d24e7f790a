// The DXF values and the drawing's, both ways, which the DXF reader and writer share: colours, line weights and
// types, names and texts, the versions written, and the words of the format both sides know.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <dl_codes.h>

#include "lc_fileresult.h"
#include "rs.h"
#include "rs_color.h"
#include "rs_vector.h"

// Holds nothing: the DXF filter derives from it, so that its callers name these conversions as the filter's own.
class LC_DxfValues {
public:
    // The application id of the extended data that marks construction layers.
    static constexpr const char* AppId = "Quillmer";
    // The header variables both the reader and the writer handle, and the group code of the unit's.
    static constexpr const char* VarVersion = "$ACADVER";
    static constexpr const char* VarCodePage = "$DWGCODEPAGE";
    static constexpr const char* VarUnits = "$INSUNITS";
    static constexpr const char* VarCurrentLayer = "$CLAYER";
    static constexpr int UnitsCode = 70;
    // A file that names no code page is read as Latin-1, and a drawing that was not read from DXF written in it.
    static constexpr const char* DefaultCodePage = "ISO8859-1";
    // Error codes of the filter's lastErrorCode().
    enum Error : std::int32_t {
        NoError = 0,
        OpenError = 2,
        VersionError = 3,
        EntitiesError = 11,
        SectionsError = 13,
        WriteError = 15,
    };
    // What a read or a write came to, and the filter's error code for it.
    struct Outcome {
        LC_FileResult result;
        Error code = NoError;
    };

    // The DXF version number written for a format code: 3 gives 1018, 4 1015, 5 1014, 6 1009, any other 1021.
    static int versionNumber(RS2::FormatType type);
    // The same as the header names it, as "AC1021" or "AC1009".
    static std::string versionWritten(RS2::FormatType type);
    // R12, which has no ELLIPSE, SPLINE, multi-line text, endless line or block record.
    static bool isR12(int version);
    // dxflib writes R12 and R2000 only: the newer versions take its R2000 records.
    static DL_Codes::version dxflibVersion(int version);

    // DXF names (layers, blocks, styles) compare without case: their ASCII upper-case form.
    static std::string upper(std::string text);
    // The value of the last character when it is a decimal digit, else 0.
    static int layerNameToId(const std::string& name);
    // 0 by block, 1 to 255 the colour table (7 black), anything else by layer.
    static RS_Color numberToColor(int number);
    // A line-weight index (0 to 31) to a width in hundredths of a millimetre.
    static RS2::LineWidth numberToWidth(int index);
    // The line-weight index of a DXF line weight as files store it (group 370).
    static int dxfWeightToNumber(int weight);
    // The group 370 value of a line-weight index.
    static int numberToDxfWeight(int index);
    static RS2::LineType nameToLineType(const std::string& name);
    // Nearest colour index; *rgb gets the true colour when no index matches exactly, else -1.
    static int colorToNumber(const RS_Color& color, int* rgb);
    static int widthToNumber(RS2::LineWidth width);
    static std::string lineTypeToName(RS2::LineType type);
    // Line feeds as the DXF paragraph code.
    static std::string toDxfString(const std::string& text);
    // A layer or block name as DXF tables may hold it: line breaks and the characters names may not contain
    // become "_", the same in the table and in every reference to it.
    static std::string toDxfName(const std::string& name);
    // The text style name of a text's font: its file's base name, without the characters DXF names may not hold;
    // "Standard" when nothing is left.
    static std::string textStyleName(const std::string& font);
    // The engrave config name of an engrave id: "C" and its colour slot in at least two digits.
    static std::string engraveConfigName(int id);
    // Points as polyline vertices joined by straight pieces (bulge 0).
    static std::vector<std::pair<RS_Vector, double>> straightVertices(const std::vector<RS_Vector>& points);
};
