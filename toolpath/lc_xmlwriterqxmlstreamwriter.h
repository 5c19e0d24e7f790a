// The XML document builder of the SVG export: a tinyxml2 tree, saved through a temporary file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lc_xmlwriterinterface.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

class LC_XMLWriterQXmlStreamWriter : public LC_XMLWriterInterface {
public:
    LC_XMLWriterQXmlStreamWriter();
    ~LC_XMLWriterQXmlStreamWriter() override;

    void createRootElement(const std::string& name, const std::string& namespaceUri) override;
    // The namespace argument is not written: children share the root's default namespace.
    void addElement(const std::string& name, const std::string& namespaceUri) override;
    void addAttribute(const std::string& name, const std::string& value) override;
    void addNamespaceDeclaration(const std::string& prefix, const std::string& namespaceUri) override;
    void closeElement() override;
    void closeDocument() override;
    // The indented text goes to a temporary file beside path, which then replaces path: a failed or
    // interrupted save never leaves a half-written file behind.
    bool savedToFile(const std::string& path) override;
    std::string lastError() const override { return errorText; }
    LC_FileFailure lastFailure() const override { return failure; }

    // The document as savedToFile writes it.
    std::string text() const;

private:
    // Empties the tree down to the XML declaration.
    void startDocument();

    std::unique_ptr<tinyxml2::XMLDocument> document;
    // Open elements, innermost last; they belong to the document's memory and join the tree when closed.
    std::vector<tinyxml2::XMLElement*> openElements;
    std::string errorText;
    LC_FileFailure failure = LC_FileFailure::None;
};
