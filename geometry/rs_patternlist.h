// Process-wide registry of hatch patterns by lower-cased name; patterns are made on first request.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "rs_pattern.h"

class RS_PatternList {
public:
    using PatternMap = std::map<std::string, std::unique_ptr<RS_Pattern>>;

    // Created empty on first use, destroyed (with its patterns) at process exit.
    static RS_PatternList* instance();

    RS_PatternList(const RS_PatternList&) = delete;
    RS_PatternList& operator=(const RS_PatternList&) = delete;

    // Registers nothing: no pattern files are shipped.
    void init() {}
    int countPatterns() const { return static_cast<int>(patterns.size()); }
    PatternMap::const_iterator begin() const { return patterns.begin(); }
    PatternMap::const_iterator end() const { return patterns.end(); }
    bool contains(const std::string& name) const;
    // Null for an unregistered name; a registered one is made and loaded on its first request.
    RS_Pattern* requestPattern(const std::string& name);
    // Registers a pattern whose lines are already in place, under its lower-cased file name; a pattern of the
    // same name is replaced. Null is ignored.
    void add(std::unique_ptr<RS_Pattern> pattern);

private:
    RS_PatternList() = default;
    ~RS_PatternList() = default;

    PatternMap patterns;
};
