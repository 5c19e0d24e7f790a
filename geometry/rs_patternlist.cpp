// Hatch pattern registry.
#include "rs_patternlist.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {
std::string patternLowerCased(std::string name)
{
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}
} // namespace

RS_PatternList* RS_PatternList::instance()
{
    static RS_PatternList list;
    return &list;
}

bool RS_PatternList::contains(const std::string& name) const { return patterns.count(patternLowerCased(name)) != 0; }

RS_Pattern* RS_PatternList::requestPattern(const std::string& name)
{
    const std::string key = patternLowerCased(name);
    const auto it = patterns.find(key);
    if (it == patterns.end()) {
        return nullptr;
    }
    // A null entry marks a name that is known but not built yet. The first request creates the
    // pattern, and later ones get the same pointer, which the list still owns.
    if (it->second == nullptr) {
        it->second = std::make_unique<RS_Pattern>(key);
        it->second->loadPattern();
    }
    return it->second.get();
}

void RS_PatternList::add(std::unique_ptr<RS_Pattern> pattern)
{
    if (pattern != nullptr) {
        const std::string key = patternLowerCased(pattern->getFileName());
        // Adding under an existing name, whatever its case, destroys the earlier pattern and ends
        // pointers to it.
        patterns[key] = std::move(pattern);
    }
}
