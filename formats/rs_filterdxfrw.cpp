// DXF filter: which codes it takes, and one import or export handed to a reader or writer of its own.
#include "rs_filterdxfrw.h"

#include <unordered_map>

#include "lc_dxfreader.h"
#include "lc_dxfwriter.h"

bool RS_FilterDXFRW::canImport(const std::string&, RS2::FormatType type) const
{
    return type == RS2::FormatDXF || type == RS2::FormatDWG;
}

bool RS_FilterDXFRW::canExport(const std::string&, RS2::FormatType type) const
{
    // The test relies on the DXF version codes standing in one unbroken run of the enumeration, so
    // a code inserted between FormatDXF and FormatDXF_AC1009 would become exportable without any
    // change here. DWG lies outside that run: it is taken for import but not for export.
    return type >= RS2::FormatDXF && type <= RS2::FormatDXF_AC1009;
}

bool RS_FilterDXFRW::fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type)
{
    return took(LC_DxfReader(graphic).read(path, type));
}

bool RS_FilterDXFRW::fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type)
{
    return took(LC_DxfWriter(graphic, type).write(path));
}

// Import and export both end here, so lastError, lastFailure, importNotes and exportContent answer
// for the latest call and forget the one before.
bool RS_FilterDXFRW::took(const Outcome& outcome)
{
    errorCode = outcome.code;
    last = outcome.result;
    return last.ok();
}

std::string RS_FilterDXFRW::lastError() const
{
    // A text that came with the result wins over the general sentences of the table. A code that
    // has neither, such as 1, is left to the base class.
    if (!last.error.empty()) {
        return last.error;
    }
    static const std::unordered_map<int, const char*> texts = {
        {0, "no DXF/DWG error"},
        {2, "error opening DXF/DWG file"},
        {3, "unsupported DXF/DWG file version"},
        {4, "error reading DXF/DWG meta data"},
        {5, "error reading DXF/DWG file header"},
        {6, "error reading DXF/DWG header dara"},
        {7, "error reading DXF/DWG object map"},
        {8, "error reading DXF/DWG classes"},
        {9, "error reading DXF/DWG tables"},
        {10, "error reading DXF/DWG blocks"},
        {11, "error reading DXF/DWG entities"},
        {12, "error reading DXF/DWG objects"},
        {13, "error reading DXF/DWG sections"},
        {14, "error reading DXF/DWG code"},
    };
    const auto it = texts.find(errorCode);
    return it != texts.end() ? it->second : RS_FilterInterface::lastError();
}
