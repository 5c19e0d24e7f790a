// Block list: unique names, owning removal, renaming with the inserts that use a name, new-name search.
#include "rs_blocklist.h"

#include <algorithm>
#include <memory>
#include <regex>

#include "rs_block.h"
#include "rs_blocklistlistener.h"

namespace {
// A minus sign and digits at the end of a name: the number a new name counts on from.
const std::regex& blockNumberSuffix()
{
    static const std::regex suffix("-(\\d+)$", std::regex::ECMAScript);
    return suffix;
}

// The digits parsed without overflow: a number too long for the count saturates.
long long blockSuffixValue(const std::string& digits)
{
    constexpr long long Limit = 1000000000000000000LL;
    long long value = 0;
    for (char c : digits) {
        if (value >= Limit / 10) {
            return Limit;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

template <class Call> void RS_BlockList::notifyListeners(Call call)
{
    // A copy, so that a listener may unregister itself while it is being told.
    const auto current = listeners;
    for (RS_BlockListListener* l : current) {
        call(l);
    }
}

RS_BlockList::~RS_BlockList()
{
    if (owner) {
        for (RS_Block* b : blocks) {
            delete b;
        }
    }
}

bool RS_BlockList::add(RS_Block* block, bool notify)
{
    if (block == nullptr) {
        return false;
    }
    if (find(block->getName()) != nullptr) {
        if (owner) {
            delete block;
        }
        return false;
    }
    blocks.push_back(block);
    if (notify) {
        addNotification();
    }
    modified = true;
    notifyListeners([](RS_BlockListListener* l) { l->onBlockListModified(true); });
    return true;
}

void RS_BlockList::addNotification()
{
    notifyListeners([](RS_BlockListListener* l) { l->onBlockAdded(nullptr); });
}

void RS_BlockList::remove(RS_Block* block)
{
    blocks.erase(std::remove(blocks.begin(), blocks.end(), block), blocks.end());
    notifyListeners([block](RS_BlockListListener* l) { l->onBlockRemoved(block); });
    notifyListeners([](RS_BlockListListener* l) { l->onBlockListModified(true); });
    modified = true;
    if (activeBlock == block) {
        activeBlock = nullptr;
    }
    if (owner) {
        delete block;
    }
}

bool RS_BlockList::rename(RS_Block* block, const std::string& name)
{
    if (block == nullptr || find(name) != nullptr) {
        return false;
    }
    const std::string oldName = block->getName();
    block->setName(name);
    modified = true;
    notifyListeners([](RS_BlockListListener* l) { l->onBlockListModified(true); });
    for (RS_Block* b : blocks) {
        b->renameInserts(oldName, name);
    }
    return true;
}

std::string RS_BlockList::newName(const std::string& suggestion) const
{
    if (find(suggestion) == nullptr) {
        return suggestion;
    }
    // A name without a number ending counts on from itself: "Part" becomes "Part-1".
    std::string base = suggestion;
    long long n = 0;
    std::smatch match;
    if (std::regex_search(suggestion, match, blockNumberSuffix())) {
        base = suggestion.substr(0, static_cast<std::size_t>(match.position(0)));
        n = blockSuffixValue(match[1].str());
    }
    for (const RS_Block* b : blocks) {
        const std::string name = b->getName();
        if (std::regex_search(name, match, blockNumberSuffix())
            && name.compare(0, static_cast<std::size_t>(match.position(0)), base) == 0
            && static_cast<std::size_t>(match.position(0)) == base.size()) {
            n = std::max(n, blockSuffixValue(match[1].str()));
        }
    }
    // Numbers too long to count saturate; stepping on past a taken name keeps the result unique.
    std::string name = base + "-" + std::to_string(n + 1);
    while (find(name) != nullptr) {
        name = base + "-" + std::to_string(++n + 1);
    }
    return name;
}

RS_Block* RS_BlockList::find(const std::string& name) const
{
    for (RS_Block* b : blocks) {
        if (b->getName() == name) {
            return b;
        }
    }
    return nullptr;
}

void RS_BlockList::toggle(const std::string& name) { toggle(find(name)); }

void RS_BlockList::toggle(RS_Block* block)
{
    if (block == nullptr) {
        return;
    }
    block->toggle();
    notifyListeners([block](RS_BlockListListener* l) { l->onBlockToggled(block); });
}

void RS_BlockList::freezeAll(bool freeze)
{
    for (RS_Block* b : blocks) {
        if (b->isVisibleInBlockList()) {
            b->freeze(freeze);
        }
    }
    notifyListeners([](RS_BlockListListener* l) { l->onBlockToggled(nullptr); });
}

void RS_BlockList::clear()
{
    // Moved out first: deleting a block must not meet a half-emptied list.
    Storage old;
    old.swap(blocks);
    activeBlock = nullptr;
    modified = true;
    notifyListeners([](RS_BlockListListener* l) { l->onBlockListModified(true); });
    if (owner) {
        for (RS_Block* b : old) {
            delete b;
        }
    }
}

void RS_BlockList::setModified(bool m)
{
    modified = m;
    if (!m) {
        for (RS_Block* b : blocks) {
            b->setModifiedFlag(false);
        }
    }
    notifyListeners([m](RS_BlockListListener* l) { l->onBlockListModified(m); });
}

void RS_BlockList::addListener(RS_BlockListListener* listener)
{
    if (listener != nullptr) {
        listeners.push_back(listener);
    }
}

void RS_BlockList::removeListener(RS_BlockListListener* listener)
{
    const auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) {
        listeners.erase(it);
    }
}
