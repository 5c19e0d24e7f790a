// The registered makers of the engrave-layer rows and their header.
#include "engravelayerrowbase.h"

#include "registeredmaker.h"

namespace {
// Keeps one maker for rows and one for the header, both filled by setFactories and used by
// createRow and createHeader. Each is a function-local static, built on first use, so registration
// during static initialisation does not depend on file order.
RegisteredMaker<EngraveLayerRowBase, QWidget*>& rowMaker()
{
    static RegisteredMaker<EngraveLayerRowBase, QWidget*> maker;
    return maker;
}

RegisteredMaker<QWidget, QWidget*>& headerMaker()
{
    static RegisteredMaker<QWidget, QWidget*> maker;
    return maker;
}
} // namespace

void EngraveLayerRowBase::setFactories(RowFactory row, HeaderFactory header)
{
    rowMaker().set(std::move(row));
    headerMaker().set(std::move(header));
}

EngraveLayerRowBase* EngraveLayerRowBase::createRow(QWidget* parent) { return rowMaker().make(parent); }

QWidget* EngraveLayerRowBase::createHeader(QWidget* parent) { return headerMaker().make(parent); }
