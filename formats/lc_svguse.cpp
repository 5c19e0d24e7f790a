// What an SVG "use" element may draw.
#include "lc_svguse.h"

#include <set>
#include <utility>

#include "lc_svgimportstate.h"
#include "lc_svgxml.h"

// Decides whether a "use" can be drawn, and gives either the element to draw or one reason for
// leaving it out. The reference is read from the attribute, looked up among the file's ids, and
// then tested for what may stand there and for loops. The tests run in a fixed order, since the
// later ones need a reference that is not empty and a target that was found. Nothing here adds to
// the import's reference chain: it is only read, so whoever follows the target has to keep it up
// to date.
std::string LC_SvgUse::reference(xmlNode* use)
{
    // The namespaced attribute is tried first. The null namespace in the second pair matches only
    // an href that has no namespace.
    for (const auto& [name, ns] : {std::pair<const char*, const char*>{"href", LC_SvgXml::XlinkNamespaceUri},
                                   std::pair<const char*, const char*>{"href", nullptr}}) {
        xmlChar* value =
            xmlGetNsProp(use, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(ns));
        if (value != nullptr) {
            // libxml2 hands over an allocated string, so it is copied before being freed.
            const std::string written(reinterpret_cast<const char*>(value));
            xmlFree(value);
            return LC_SvgXml::trimmed(written);
        }
    }
    return {};
}

xmlNode* LC_SvgUse::target(LC_SvgImportState& import, xmlNode* use, bool inClip, std::string* refusal)
{
    // Writes through refusal unchecked, so callers must pass a real string. It is left untouched
    // when a target is returned.
    const auto refuse = [refusal](const std::string& why) -> xmlNode* {
        *refusal = why;
        return nullptr;
    };
    const std::string written = reference(use);
    if (written.empty()) {
        return refuse("it refers to nothing");
    }
    if (written.front() != '#') {
        return refuse(LC_SvgXml::quoted(written) + " refers to another file, which is not read");
    }
    xmlNode* target = import.elementById(written.substr(1));
    if (target == nullptr) {
        return refuse(LC_SvgXml::quoted(written) + " refers to no element of the file");
    }
    const std::string targetName = LC_SvgXml::nameOf(target);
    if (LC_SvgXml::inSvgNamespace(target) && targetName == "clipPath") {
        return refuse("it refers to a <clipPath> element, which draws nothing");
    }
    // In a clip path a use stands for one outline: SVG allows it to refer only to a shape or a text.
    static const std::set<std::string> outlines{"circle",  "ellipse",  "line", "path",
                                                "polygon", "polyline", "rect", "text"};
    if (inClip && (!LC_SvgXml::inSvgNamespace(target) || outlines.count(targetName) == 0)) {
        return refuse("it refers to a <" + targetName
                      + "> element inside a <clipPath>, where only shapes and texts count");
    }
    // Drawing an element that holds this use, or one being drawn already, would never end.
    for (const xmlNode* up = use; up != nullptr; up = up->parent) {
        if (up == target) {
            return refuse(LC_SvgXml::quoted(written) + " refers to an element that holds it");
        }
    }
    // The climb above sees only the tree. A loop that runs through a second use, in another
    // branch, shows only in the chain of references being followed.
    if (import.following(target)) {
        return refuse(LC_SvgXml::quoted(written) + " leads back to itself through other references");
    }
    // Bounds how deep the drawing can nest even where no loop exists. With the chain already at
    // the limit, one more step is refused.
    if (import.referenceChain.size() >= LC_SvgImportState::MaxReferenceDepth) {
        return refuse("references lead more than " + std::to_string(LC_SvgImportState::MaxReferenceDepth) + " deep");
    }
    return target;
}
