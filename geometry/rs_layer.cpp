// CAD layer records.
#include "rs_layer.h"

#include <memory>

// Fills layer records from given values and makes heap copies whose ownership passes to the
// caller.
RS_LayerData::RS_LayerData(std::string const& n, RS_Pen const& p, bool f, bool l)
    : name(n), pen(p), frozen(f), locked(l)
{}

RS_Layer::RS_Layer(std::string const& name) { data.name = name; }

RS_Layer* RS_Layer::clone() const { return std::make_unique<RS_Layer>(*this).release(); }
