// A named, reusable drawing kept in a drawing's block list and placed by inserts.
#pragma once

#include <string>
#include <vector>

#include "rs_document.h"
#include "rs_vector.h"

struct RS_BlockData {
    RS_BlockData() = default;
    RS_BlockData(const std::string& name, const RS_Vector& basePoint, bool frozen);

    // A name and a valid base point.
    bool isValid() const;

    std::string name;
    // The point of the block that an insert puts at its insertion point.
    RS_Vector basePoint{false};
    bool frozen = false;
    bool visibleInBlockList = true;
    bool selectedInBlockList = false;
};

class RS_Block : public RS_Document {
public:
    RS_Block(RS_EntityContainer* parent, const RS_BlockData& data);
    ~RS_Block() override = default;

    // A deep copy with a new id and an empty undo history of its own.
    RS_Entity* clone() const override;
    RS2::EntityType rtti() const override { return RS2::EntityBlock; }

    // The lists of the enclosing drawing; null when the block is in none.
    RS_LayerList* getLayerList() override;
    RS_BlockList* getBlockList() override;
    RS_EngraveLayerList* getEngraveLayerList() override;
    RS_ToolpathList* getToolpathList() override;
    void newDoc() override {}
    // Saving a block saves its drawing; false when there is none.
    bool save(bool isAutoSave = false) override;
    bool saveAs(const std::string& name, RS2::FormatType type, bool force = false) override;
    // A block is never read from a file of its own.
    LC_FileResult open(const std::string&, RS2::FormatType) override { return LC_FileResult(); }
    virtual bool loadTemplate(const std::string&, RS2::FormatType) { return false; }
    // Marks the enclosing drawing too.
    void setModified(bool m) override;
    void setModifiedFlag(bool m) { modified = m; }

    RS_BlockData getData() const { return data; }
    std::string getName() const { return data.name; }
    void setName(const std::string& name) { data.name = name; }
    RS_Vector getBasePoint() const { return data.basePoint; }
    bool isFrozen() const { return data.frozen; }
    void freeze(bool on) { data.frozen = on; }
    void toggle() { data.frozen = !data.frozen; }
    void visibleInBlockList(bool on) { data.visibleInBlockList = on; }
    bool isVisibleInBlockList() const { return data.visibleInBlockList; }
    void selectedInBlockList(bool on) { data.selectedInBlockList = on; }
    bool isSelectedInBlockList() const { return data.selectedInBlockList; }

    // The chain of block names, starting with this one, through which an insert of name is reached; empty
    // when none is. A block met again on the way is not entered twice.
    std::vector<std::string> findNestedInsert(const std::string& name);

protected:
    RS_Block(const RS_Block& other) = default;

private:
    std::vector<std::string> findNestedInsert(const std::string& name, std::vector<const RS_Block*>& visiting);

    RS_BlockData data;
};
