// An SVG file read into path entities.
#include "lc_svgdocument.h"

#include <cerrno>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "lc_svgcontext.h"
#include "lc_svgimportstate.h"
#include "lc_svgstylesheet.h"
#include "lc_svgtraversal.h"
#include "lc_svgxml.h"

namespace {

struct SvgXmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct SvgXmlParserFree {
    void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

// The parser pulls the file in pieces, so that it never holds a copy of the whole text: a memory buffer of more
// than 10 MB would also stop it with "Huge input lookup".
struct SvgFileSource {
    std::ifstream in;
    bool failed = false;
};

int svgReadChunk(void* context, char* buffer, int length)
{
    auto* source = static_cast<SvgFileSource*>(context);
    source->in.read(buffer, length);
    if (source->in.bad()) {
        source->failed = true;
        return -1;
    }
    return static_cast<int>(source->in.gcount());
}

int svgCloseSource(void*) { return 0; }

// Entities a file declares in its DTD are expanded where it uses them, as viewers do, but only those whose text
// the file holds: one that names a file or an address would make the reader open another file, and parameter
// entities build declarations out of such. Those are declared empty instead, and told.
struct SvgEntityDeclarations {
    std::vector<std::string> refused;
};

void svgEntityDecl(void* context, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                   xmlChar* content)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    if (type == XML_INTERNAL_GENERAL_ENTITY) {
        xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
        return;
    }
    const bool parameter = type == XML_INTERNAL_PARAMETER_ENTITY || type == XML_EXTERNAL_PARAMETER_ENTITY;
    auto* declarations = static_cast<SvgEntityDeclarations*>(parser->_private);
    if (declarations != nullptr) {
        const std::string entity = (parameter ? "% " : "") + std::string(reinterpret_cast<const char*>(name));
        declarations->refused.push_back(
            LC_SvgXml::linePrefix(xmlSAX2GetLineNumber(context)) + "<!ENTITY " + entity + "> left out: "
            + (parameter ? "parameter entities are not read" : "it names another file, which is not read"));
    }
    xmlChar nothing[] = "";
    xmlSAX2EntityDecl(context, name, parameter ? XML_INTERNAL_PARAMETER_ENTITY : XML_INTERNAL_GENERAL_ENTITY, nullptr,
                      nullptr, nothing);
}

// The namespace of an element or attribute named with prefix (none for the default), as declared around node.
xmlNs* svgNamespaceInScope(xmlDoc* doc, xmlNode* node, const std::string& prefix)
{
    xmlNs* ns = xmlSearchNs(doc, node, prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str()));
    return ns != nullptr && ns->href != nullptr && ns->href[0] != '\0' ? ns : nullptr;
}

// libxml2 reads the text of an entity away from where the file uses it, so the elements an entity brings have no
// namespace (and prefixed names keep their prefix). They take the namespaces declared where they stand, as
// elements written there would.
void svgResolveEntityNamespaces(xmlDoc* doc, xmlNode* root)
{
    const auto split = [](const xmlChar* name, std::string& prefix, std::string& local) {
        const std::string whole(reinterpret_cast<const char*>(name));
        const auto colon = whole.find(':');
        prefix = colon == std::string::npos ? std::string() : whole.substr(0, colon);
        local = colon == std::string::npos ? whole : whole.substr(colon + 1);
    };
    std::vector<xmlNode*> pending{root};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        std::string prefix;
        std::string local;
        if (node->ns == nullptr && node->name != nullptr) {
            split(node->name, prefix, local);
            if (xmlNs* ns = svgNamespaceInScope(doc, node, prefix)) {
                xmlNodeSetName(node, reinterpret_cast<const xmlChar*>(local.c_str()));
                xmlSetNs(node, ns);
            }
        }
        for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
            if (attribute->ns != nullptr || attribute->name == nullptr) {
                continue;
            }
            split(attribute->name, prefix, local);
            // An attribute without a prefix has no namespace, wherever it stands.
            if (xmlNs* ns = prefix.empty() ? nullptr : svgNamespaceInScope(doc, node, prefix)) {
                xmlNodeSetName(reinterpret_cast<xmlNode*>(attribute), reinterpret_cast<const xmlChar*>(local.c_str()));
                attribute->ns = ns;
            }
        }
        for (xmlNode* child = node->children; child != nullptr; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) {
                pending.push_back(child);
            }
        }
    }
}

// Neither an outside DTD nor an outside entity is ever read.
xmlParserInputPtr svgResolveNothing(void*, const xmlChar*, const xmlChar*) { return nullptr; }
void svgNoExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

} // namespace

// The shapes go to the target only when the whole file was read: a failure adds nothing.
bool LC_SvgDocument::import(RS_EntityContainer& target, const std::string& path, std::string& error, std::string& notes)
{
    SvgFileSource source;
    source.in.open(path, std::ios::binary);
    if (!source.in) {
        error = "Cannot open " + path + ": " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    static std::once_flag xmlReady;
    std::call_once(xmlReady, xmlInitParser);
    std::unique_ptr<xmlParserCtxt, SvgXmlParserFree> parser(xmlNewParserCtxt());
    if (!parser) {
        error = "Out of memory reading " + path;
        return false;
    }
    // The file's own entities are substituted; nothing outside it is fetched or read, and libxml2's bounds on what
    // entities may expand to stay in force.
    SvgEntityDeclarations declarations;
    parser->_private = &declarations;
    parser->sax->entityDecl = svgEntityDecl;
    parser->sax->resolveEntity = svgResolveNothing;
    parser->sax->externalSubset = svgNoExternalSubset;
    std::unique_ptr<xmlDoc, SvgXmlDocFree> doc(xmlCtxtReadIO(
        parser.get(), svgReadChunk, svgCloseSource, &source, nullptr, nullptr,
        XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES));
    if (source.failed) {
        error = "Cannot read " + path;
        return false;
    }
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(parser.get());
        std::string reason = e != nullptr && e->message != nullptr ? e->message : "not well-formed";
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
            reason.pop_back();
        }
        error = path + " is not well-formed XML: " + LC_SvgXml::linePrefix(e != nullptr ? e->line : 0) + reason;
        return false;
    }
    xmlNode* root = nullptr;
    for (xmlNode* node = doc->children; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && LC_SvgXml::nameOf(node) == "svg") {
            root = node;
            break;
        }
    }
    if (root == nullptr) {
        error = path + " holds no svg element";
        return false;
    }
    svgResolveEntityNamespaces(doc.get(), root);
    LC_SvgImportState import(target, doc.get());
    for (const std::string& refused : declarations.refused) {
        import.notes.add(refused);
    }
    LC_SvgStyleSheet::apply(doc.get(), root, import.notes);
    try {
        LC_SvgContext context(import, root);
        if (!LC_SvgTraversal::loadDocument(root, context)) {
            error = path + " could not be read as SVG";
            return false;
        }
        if (context.leftOut()) {
            error = path + ": " + LC_SvgXml::linePrefix(LC_SvgXml::lineOf(root)) + "<svg>: " + *context.leftOut();
            return false;
        }
        context.on_exit_element();
    } catch (const std::exception& e) {
        error = path + " could not be read as SVG: " + e.what();
        return false;
    }
    if (import.copiesRanOut) {
        import.notes.add(root,
                         "drawn in part: its <use> elements and clip paths repeat more than "
                             + std::to_string(LC_SvgImportState::MaxCopies) + " elements, and the rest were left out");
    }
    import.handOver();
    notes = import.notes.text();
    return true;
}
