// A file-format filter for tests: accepts the codes it is given, logs its calls and adds a box on import.
#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "doc_test_support.h"
#include "rs_fileio.h"
#include "rs_filterinterface.h"
#include "rs_graphic.h"

namespace docfixture {

// The log, the counters and the switches are static because the registry makes a new filter
// through a factory for each call and deletes it again. A test never holds that object, so it can
// steer and observe it only through state shared by all instances.
class FakeFilter : public RS_FilterInterface {
public:
    FakeFilter(std::string name, std::set<int> imports, std::set<int> exports, bool result)
        : name(std::move(name)), imports(std::move(imports)), exports(std::move(exports)), result(result)
    {
        ++alive();
    }
    ~FakeFilter() override { --alive(); }

    static RS_FileIO::FilterFactory factory(const std::string& name, std::set<int> imports, std::set<int> exports,
                                            bool result = true)
    {
        // The lambda holds copies of its arguments, so it can be called any number of times after
        // factory() has returned. Whoever calls it owns the new filter.
        return [=] { return static_cast<RS_FilterInterface*>(new FakeFilter(name, imports, exports, result)); };
    }

    // Only the type counts. The path is ignored, so a match shows which code the registry passed
    // on, not what the filter read from the suffix.
    bool canImport(const std::string&, RS2::FormatType type) const override { return imports.count(type) != 0; }
    bool canExport(const std::string&, RS2::FormatType type) const override { return exports.count(type) != 0; }
    bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override
    {
        // Logged before the throw, so a call that fails by exception still shows up in the log.
        log().push_back(name + " import " + std::to_string(type) + " " + path);
        // Taken before the box is added, so the number tells whether the drawing was already empty
        // when the filter got it.
        importedInto().push_back(static_cast<int>(graphic.count()));
        if (throwing()) {
            throw std::runtime_error("broken file");
        }
        // The box is added even when result is false, so an import reported as failed can still
        // have changed the drawing.
        graphic.addEntity(new Box(&graphic, "imported", RS_Vector(0, 0), RS_Vector(1, 1)));
        return result;
    }
    bool fileExport(RS_Graphic&, const std::string& path, RS2::FormatType type) override
    {
        log().push_back(name + " export " + std::to_string(type) + " " + path);
        if (throwing()) {
            throw std::runtime_error("disk gone");
        }
        return result;
    }

    // What a failing filter says of its failure; empty leaves the base's answer.
    std::string lastError() const override { return reason().empty() ? RS_FilterInterface::lastError() : reason(); }

    static std::vector<std::string>& log()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // Number of entities the drawing held when each import began.
    static std::vector<int>& importedInto()
    {
        static std::vector<int> counts;
        return counts;
    }
    static int& alive()
    {
        static int n = 0;
        return n;
    }
    static bool& throwing()
    {
        static bool on = false;
        return on;
    }
    static std::string& reason()
    {
        static std::string text;
        return text;
    }

    std::string name;

private:
    std::set<int> imports;
    std::set<int> exports;
    bool result;
};

// Installs a filter list for one test and restores the registry's previous list afterwards.
class FakeFilterScope {
public:
    // The list is saved in the initialiser, before setFilters can replace it. alive() is not reset
    // below, because it counts objects that exist and a reset would break its balance.
    FakeFilterScope() : saved(RS_FileIO::instance()->getFilters())
    {
        FakeFilter::log().clear();
        FakeFilter::importedInto().clear();
        FakeFilter::throwing() = false;
        FakeFilter::reason().clear();
    }
    ~FakeFilterScope()
    {
        // Runs when a failed assertion leaves the test early as well, so the fakes do not reach
        // the tests that follow.
        RS_FileIO::instance()->setFilters(saved);
        FakeFilter::throwing() = false;
        FakeFilter::reason().clear();
    }
    // A copy would restore the saved list a second time, possibly in the middle of another scope.
    FakeFilterScope(const FakeFilterScope&) = delete;
    FakeFilterScope& operator=(const FakeFilterScope&) = delete;

    void setFilters(std::vector<RS_FileIO::FilterFactory> list) { RS_FileIO::instance()->setFilters(std::move(list)); }

private:
    std::vector<RS_FileIO::FilterFactory> saved;
};

} // namespace docfixture
