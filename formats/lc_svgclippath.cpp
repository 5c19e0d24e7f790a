// A clip path of an SVG file built for one element that refers to it.
#include "lc_svgclippath.h"

#include "lc_svgimportstate.h"
#include "lc_svgregioncut.h"

LC_SvgClipOutcome LC_SvgClipPath::build(LC_SvgImportState& import, const xmlNode* element,
                                        const LC_SvgReference& reference, const QTransform& userSpace,
                                        const QRectF& box, const Load& load)
{
    xmlNode* target = reference.id.empty() ? nullptr : import.elementById(reference.id);
    if (target == nullptr || !LC_SvgXml::inSvgNamespace(target) || LC_SvgXml::nameOf(target) != "clipPath") {
        // SVG draws the element as if it named no clip path.
        import.notes.add(element,
                         "drawn whole: its \"clip-path\" " + LC_SvgXml::quoted(reference.written)
                             + " refers to no <clipPath> element of the file");
        return {};
    }
    // A reference back into the clip path being built is not valid, and CSS Masking treats a clip-path whose
    // reference is not valid as not given: the loop is closed by drawing that element unclipped, as viewers do.
    if (import.following(target)) {
        return {};
    }
    LC_SvgClipOutcome outcome;
    outcome.kind = LC_SvgClipOutcome::Kind::LeftOut;
    if (import.referenceChain.size() >= LC_SvgImportState::MaxReferenceDepth) {
        outcome.reason =
            "leads through references more than " + std::to_string(LC_SvgImportState::MaxReferenceDepth) + " deep";
        return outcome;
    }
    LC_SvgClipBuild clip;
    clip.clipPath = target;
    clip.userSpace = userSpace;
    clip.box = box;
    LC_SvgClipBuild* const around = import.clipBuild;
    import.clipBuild = &clip;
    {
        const LC_SvgImportState::Following followed(import, target);
        load(target);
    }
    import.clipBuild = around;
    if (import.copiesRanOut) {
        return outcome; // told once by the import
    }
    if (clip.cannotBuild) {
        outcome.reason = *clip.cannotBuild;
        return outcome;
    }
    if (!clip.region) {
        outcome.reason = "cannot be read"; // the clip path says why
        return outcome;
    }
    outcome.kind = LC_SvgClipOutcome::Kind::Region;
    outcome.region = std::move(*clip.region);
    return outcome;
}

void LC_SvgClipPath::joinParts(std::vector<Clip::PathsD>& parts, std::size_t from)
{
    Clip::PathsD together;
    for (std::size_t i = from; i < parts.size(); ++i) {
        together.insert(together.end(), parts[i].begin(), parts[i].end());
    }
    parts.resize(from);
    parts.push_back(Clip::Union(together, Clip::FillRule::NonZero, LC_SvgRegionCut::Precision));
}
