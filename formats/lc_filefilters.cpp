// The file filters of the program and their registration in the file-format registry.
#include "lc_filefilters.h"

#include "rs_filtercxf.h"
#include "rs_filterdxf1.h"
#include "rs_filterdxfrw.h"
#include "rs_filterkeprw.h"
#include "rs_filterlff.h"
#include "rs_filtersvg.h"

namespace LC_FileFilters {

std::vector<RS_FileIO::FilterFactory> factories()
{
    // Each filter answers for its own codes only, so the order decides nothing between them; the DXF/DWG
    // filter belongs after the LFF stub.
    return {
        &RS_FilterLFF::createFilter,  &RS_FilterDXFRW::createFilter, &RS_FilterCXF::createFilter,
        &RS_FilterDXF1::createFilter, &RS_FilterSVG::createFilter,   &RS_FilterKEPRW::createFilter,
    };
}

void registerAll()
{
    RS_FileIO::instance()->setFilters(factories());
    // Clip-art pictures load through the same SVG reader.
    RS_FileIO::setSvgLoader(static_cast<RS_FileIO::SvgLoader>(&RS_FilterSVG::insertToContainer));
}

} // namespace LC_FileFilters
