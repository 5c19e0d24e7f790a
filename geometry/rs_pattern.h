// A hatch pattern: a container of the pattern's lines under the name it was requested by.
#pragma once

#include <string>

#include "rs_entitycontainer.h"

class RS_Pattern : public RS_EntityContainer {
public:
    explicit RS_Pattern(const std::string& fileName);
    ~RS_Pattern() override = default;

    RS2::EntityType rtti() const override { return RS2::EntityPattern; }
    // No pattern files are read: answers whether the pattern is loaded, which it never is.
    virtual bool loadPattern();

    std::string getFileName() const { return fileName; }

private:
    std::string fileName;
    bool loaded = false;
};
