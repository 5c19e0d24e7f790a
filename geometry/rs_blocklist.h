// The blocks of a drawing in insertion order, unique by name, with the active block and change listeners.
#pragma once

#include <string>
#include <vector>

class RS_Block;
class RS_BlockListListener;

class RS_BlockList {
public:
    using Storage = std::vector<RS_Block*>;

    // An owning list deletes the blocks it removes, rejects or still holds when cleared or destroyed.
    explicit RS_BlockList(bool owner = false) : owner(owner) {}
    virtual ~RS_BlockList();
    RS_BlockList(const RS_BlockList&) = delete;
    RS_BlockList& operator=(const RS_BlockList&) = delete;

    // False for null and for a name already listed (an owning list then deletes block).
    virtual bool add(RS_Block* block, bool notify = true);
    virtual void addNotification();
    // Takes block out of the list; an owning list deletes it, listed or not.
    virtual void remove(RS_Block* block);
    // False for null or a name already listed; renames the inserts inside the listed blocks too.
    virtual bool rename(RS_Block* block, const std::string& name);
    // suggestion when no block has it; otherwise "<base>-<n>" with n one past the largest number that a
    // listed block of the same base carries.
    std::string newName(const std::string& suggestion) const;

    RS_Block* find(const std::string& name) const;
    void activate(const std::string& name) { activeBlock = find(name); }
    void activate(RS_Block* block) { activeBlock = block; }
    RS_Block* getActive() const { return activeBlock; }
    void toggle(const std::string& name);
    void toggle(RS_Block* block);
    // Only blocks shown in the list are frozen or thawed.
    void freezeAll(bool freeze);
    void clear();

    void setModified(bool m);
    bool isModified() const { return modified; }

    unsigned count() const { return static_cast<unsigned>(blocks.size()); }
    // Throws std::out_of_range past the end.
    RS_Block* at(unsigned index) const { return blocks.at(index); }
    Storage::iterator begin() { return blocks.begin(); }
    Storage::iterator end() { return blocks.end(); }
    Storage::const_iterator begin() const { return blocks.begin(); }
    Storage::const_iterator end() const { return blocks.end(); }
    bool isOwner() const { return owner; }
    void setOwner(bool on) { owner = on; }

    void addListener(RS_BlockListListener* listener);
    void removeListener(RS_BlockListListener* listener);

private:
    template <class Call> void notifyListeners(Call call);

    bool owner;
    Storage blocks;
    std::vector<RS_BlockListListener*> listeners;
    RS_Block* activeBlock = nullptr;
    bool modified = false;
};
