// The state one SVG import shares among all its elements.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <libxml/tree.h>

#include <QPainterPath>

#include "lc_svgnotes.h"
#include "lc_svgregioncut.h"

class RS_EntityContainer;
struct LC_SvgClipBuild;

// The shapes made so far, what was left out, the file's ids and the references being followed.
class LC_SvgImportState {
public:
    // Elements a file may repeat through <use>: ten uses of ten uses of ten ... would otherwise fill the memory.
    static constexpr std::size_t MaxCopies = 100000;
    // References inside references, and elements inside elements, go no deeper: each level takes stack.
    static constexpr std::size_t MaxReferenceDepth = 64;
    static constexpr int MaxDepth = 512;

    LC_SvgImportState(RS_EntityContainer& container, xmlDoc* document) : target(container), doc(document) {}

    // The first element of the file with this id, in document order as viewers take it; null when there is none.
    xmlNode* elementById(const std::string& id);
    // Whether a <use> or a clip path is drawing element now.
    bool following(const xmlNode* element) const;
    // Hands the shapes to the container, in file order; a container that refuses one lets it go.
    void handOver();

    // While a <use> draws its element or a clip path is built, that element is on the chain of references.
    class Following {
    public:
        Following(LC_SvgImportState& state, const xmlNode* element);
        Following(const Following&) = delete;
        Following& operator=(const Following&) = delete;
        ~Following();

    private:
        LC_SvgImportState& import;
    };

    RS_EntityContainer& target;
    LC_SvgRegionCut::Shapes shapes;
    // The curves of shapes that are displayed but not visible (visibility hidden): they draw nothing, but take room
    // in the box of a group that a clip path measures.
    std::vector<QPainterPath> unseen;
    LC_SvgNotes notes;
    // The elements that <use> elements are drawing now, outermost first.
    std::vector<const xmlNode*> referenceChain;
    std::size_t copies = 0;
    bool copiesRanOut = false;
    int depth = 0;
    // The clip path being built now; none while shapes are drawn.
    LC_SvgClipBuild* clipBuild = nullptr;

private:
    void collectIds(xmlNode* node);

    xmlDoc* doc;
    bool idsRead = false;
    std::unordered_map<std::string, xmlNode*> ids;
};
