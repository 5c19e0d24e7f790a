// Abstract XML document builder that the SVG export writes through.
#pragma once

#include <string>

#include "lc_filefailure.h"

// Elements open and close like a stack: attributes go to the innermost open element, and an element joins its
// parent when it is closed.
class LC_XMLWriterInterface {
public:
    LC_XMLWriterInterface() = default;
    virtual ~LC_XMLWriterInterface() = default;
    LC_XMLWriterInterface(const LC_XMLWriterInterface&) = delete;
    LC_XMLWriterInterface& operator=(const LC_XMLWriterInterface&) = delete;

    // Starts a new document whose root element has the given default namespace.
    virtual void createRootElement(const std::string& name, const std::string& namespaceUri) = 0;
    // Opens a child of the innermost open element.
    virtual void addElement(const std::string& name, const std::string& namespaceUri) = 0;
    // Sets (or replaces) an attribute of the innermost open element.
    virtual void addAttribute(const std::string& name, const std::string& value) = 0;
    // Declares a prefixed namespace on the root element.
    virtual void addNamespaceDeclaration(const std::string& prefix, const std::string& namespaceUri) = 0;
    virtual void closeElement() = 0;
    // Puts the root element into the document.
    virtual void closeDocument() = 0;
    // Writes the document to path; false, with the reason in lastError() and the file at path untouched,
    // when it cannot be written completely.
    virtual bool savedToFile(const std::string& path) = 0;
    virtual std::string lastError() const = 0;
    // The kind of that failure, for the user.
    virtual LC_FileFailure lastFailure() const = 0;
};
