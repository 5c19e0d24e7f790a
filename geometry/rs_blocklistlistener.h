// Interface of objects told about changes of a drawing's block list.
#pragma once

class RS_Block;

class RS_BlockListListener {
public:
    RS_BlockListListener() = default;
    virtual ~RS_BlockListListener() = default;

    virtual void onBlockActivated(RS_Block*) {}
    // Null: a block was added, without saying which.
    virtual void onBlockAdded(RS_Block*) {}
    virtual void onBlockRemoved(RS_Block*) {}
    virtual void onBlockEdited(RS_Block*) {}
    // Null when every block may have changed (freezeAll).
    virtual void onBlockToggled(RS_Block*) {}
    virtual void onBlockListModified(bool) {}
};
