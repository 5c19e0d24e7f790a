// The state one SVG import shares among all its elements.
#include "lc_svgimportstate.h"

#include <algorithm>

#include "lc_svgxml.h"
#include "rs_entitycontainer.h"

xmlNode* LC_SvgImportState::elementById(const std::string& id)
{
    if (!idsRead) {
        idsRead = true;
        collectIds(xmlDocGetRootElement(doc));
    }
    const auto found = ids.find(id);
    return found != ids.end() ? found->second : nullptr;
}

bool LC_SvgImportState::following(const xmlNode* element) const
{
    return std::find(referenceChain.begin(), referenceChain.end(), element) != referenceChain.end();
}

void LC_SvgImportState::handOver()
{
    for (LC_SvgShape& shape : shapes) {
        RS_Polybezier* made = shape.path.get();
        made->update();
        target.addEntity(made);
        if (target.last() == made) {
            shape.path.release();
        }
    }
    shapes.clear();
}

void LC_SvgImportState::collectIds(xmlNode* node)
{
    // An explicit stack: a file may nest as deep as the parser allows.
    std::vector<xmlNode*> pending{node};
    while (!pending.empty()) {
        xmlNode* n = pending.back();
        pending.pop_back();
        if (n == nullptr) {
            continue;
        }
        if (LC_SvgXml::inSvgNamespace(n)) {
            xmlChar* id = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>("id"));
            if (id != nullptr) {
                ids.emplace(reinterpret_cast<const char*>(id), n);
                xmlFree(id);
            }
        }
        std::vector<xmlNode*> children;
        for (xmlNode* c = n->children; c != nullptr; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) {
                children.push_back(c);
            }
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

LC_SvgImportState::Following::Following(LC_SvgImportState& state, const xmlNode* element) : import(state)
{
    import.referenceChain.push_back(element);
}

LC_SvgImportState::Following::~Following() { import.referenceChain.pop_back(); }
