// The XML document builder of the SVG export: a tinyxml2 tree, saved through a temporary file.
#include "lc_xmlwriterqxmlstreamwriter.h"

#include <cerrno>

#include <QFile>
#include <QString>

#include <tinyxml2.h>

#include "lc_savefile.h"
#include "rs_fileio.h"

namespace {
// Builds an XML document as a tinyxml2 tree and saves its text. Elements wait on a stack while
// they are open and are linked into their parent on closing; the root is linked last, by
// closeDocument(). Calls must therefore run from createRootElement() through balanced addElement()
// and closeElement() calls to closeDocument(), and only then to text() or savedToFile().
const char* const XmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
} // namespace

LC_XMLWriterQXmlStreamWriter::LC_XMLWriterQXmlStreamWriter()
    : document(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE))
{
    startDocument();
}

// Defined here because unique_ptr needs the complete XMLDocument to delete it, and the header only
// declares that class.
LC_XMLWriterQXmlStreamWriter::~LC_XMLWriterQXmlStreamWriter() = default;

void LC_XMLWriterQXmlStreamWriter::startDocument()
{
    // The stack goes first: Clear() deletes the elements its pointers refer to.
    openElements.clear();
    document->Clear();
    document->Parse(XmlDeclaration);
}

void LC_XMLWriterQXmlStreamWriter::createRootElement(const std::string& name, const std::string& namespaceUri)
{
    // A second document through the same writer replaces the first instead of adding a second root.
    startDocument();
    tinyxml2::XMLElement* root = document->NewElement(name.c_str());
    root->SetAttribute("xmlns", namespaceUri.c_str());
    // The root is the stack's first entry from here on; namespace declarations and closeDocument()
    // rely on finding it there.
    openElements.push_back(root);
}

void LC_XMLWriterQXmlStreamWriter::addElement(const std::string& name, const std::string&)
{
    // Created but not yet linked: an element that is never closed does not appear in the text.
    openElements.push_back(document->NewElement(name.c_str()));
}

void LC_XMLWriterQXmlStreamWriter::addAttribute(const std::string& name, const std::string& value)
{
    if (!openElements.empty()) {
        openElements.back()->SetAttribute(name.c_str(), value.c_str());
    }
}

void LC_XMLWriterQXmlStreamWriter::addNamespaceDeclaration(const std::string& prefix, const std::string& namespaceUri)
{
    if (!openElements.empty()) {
        // Goes to the front of the stack, not the back, so a declaration made deep inside the tree
        // still lands on the root: prefix "xlink" gives "xmlns:xlink".
        openElements.front()->SetAttribute(("xmlns:" + prefix).c_str(), namespaceUri.c_str());
    }
}

void LC_XMLWriterQXmlStreamWriter::closeElement()
{
    if (openElements.empty()) {
        return;
    }
    tinyxml2::XMLElement* closed = openElements.back();
    // Popped before the insertion, so that back() is then the parent: with root, a, b open,
    // closing b puts it into a.
    openElements.pop_back();
    // The root stays out of the tree until the document is closed.
    if (!openElements.empty()) {
        openElements.back()->InsertEndChild(closed);
    }
}

void LC_XMLWriterQXmlStreamWriter::closeDocument()
{
    // The root must still be open here: a closeElement() too many empties the stack, and no root
    // would be inserted.
    if (!openElements.empty()) {
        document->InsertEndChild(openElements.front());
    }
}

std::string LC_XMLWriterQXmlStreamWriter::text() const
{
    // With no file given the printer collects the text in memory; false asks for the indented
    // form, not the compact one.
    tinyxml2::XMLPrinter printer(nullptr, false);
    document->Print(&printer);
    // CStrSize counts the closing zero.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

bool LC_XMLWriterQXmlStreamWriter::savedToFile(const std::string& path)
{
    // Clears what an earlier save left, so that lastError() and lastFailure() speak of this one.
    errorText.clear();
    failure = LC_FileFailure::None;
    const std::string content = text();
    const LC_SaveFileResult saved =
        LC_SaveFile::write(QFile::decodeName(path.c_str()), content.data(), static_cast<qint64>(content.size()));
    if (!saved.written()) {
        failure = saved.failure;
        errorText = saved.message(path);
        return false;
    }
    return true;
}
