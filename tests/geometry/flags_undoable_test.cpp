// Flag word bit operations and the undone state of undoables.
#include <gtest/gtest.h>

#include <vector>

#include "rs.h"
#include "rs_flags.h"
#include "rs_undoable.h"

namespace {

// Exercises flag bits on a plain RS_Flags, then undo state on a recorder whose override logs each
// reported value, so order and repeats of the notifications can be compared with a list.
class RecordingUndoable : public RS_Undoable {
public:
    void undoStateChanged(bool undone) override { calls.push_back(undone); }
    std::vector<bool> calls;
};

} // namespace

TEST(FlagWord, BitOperations)
{
    RS_Flags f(RS2::FlagVisible);
    EXPECT_EQ(f.getFlags(), 0x2u);
    f.setFlag(RS2::FlagSelected);
    EXPECT_EQ(f.getFlags(), 0x102u);
    // Any of the asked bits suffices.
    EXPECT_TRUE(f.getFlag(RS2::FlagSelected | RS2::FlagClosed));
    // Clearing Selected takes 0x102 back to 0x2, and neither asked bit is left.
    f.delFlag(RS2::FlagSelected);
    EXPECT_FALSE(f.getFlag(RS2::FlagSelected | RS2::FlagClosed));
    // Toggling flips each bit on its own: Visible was set and goes, Undone was clear and comes, so
    // 0x2 becomes 0x1.
    f.toggleFlag(RS2::FlagVisible | RS2::FlagUndone);
    EXPECT_EQ(f.getFlags(), 0x1u);
    f.setFlags(0xffffffffu);
    EXPECT_EQ(f.getFlags(), 0xffffffffu);
    f.resetFlags();
    EXPECT_EQ(f.getFlags(), 0u);
}

TEST(FlagWord, UndoStateReportsEveryChange)
{
    RecordingUndoable u;
    u.setFlag(RS2::FlagVisible);
    EXPECT_FALSE(u.isUndone());
    EXPECT_EQ(u.undoRtti(), 0);

    u.changeUndoState();
    EXPECT_TRUE(u.isUndone());
    u.changeUndoState();
    EXPECT_FALSE(u.isUndone());
    // Reported even when nothing changed.
    u.setUndoState(false);
    u.setUndoState(true);
    EXPECT_TRUE(u.isUndone());
    // Two toggles give true, false; the redundant set adds the second false.
    EXPECT_EQ(u.calls, (std::vector<bool>{true, false, false, true}));
    // Other bits untouched.
    EXPECT_TRUE(u.getFlag(RS2::FlagVisible));
}
