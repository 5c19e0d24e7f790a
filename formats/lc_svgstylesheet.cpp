// The style sheets an SVG file holds, applied to its elements: simple selectors (types, classes, ids, attributes,
// descendants and children), which is what drawing programs write.
#include "lc_svgstylesheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include <svgpp/parser/css_style_iterator.hpp>

#include "lc_svgcsstransform.h"
#include "lc_svgnotes.h"
#include "lc_svgxml.h"

namespace {

// Selector matching walks up the ancestors; a selector may ask this many steps of one element, no more.
constexpr int SvgMaxMatchSteps = 100000;

// A missing attribute and an empty one both come back as an empty string; where the difference
// counts, svgHasAttribute has to be asked as well. Only attributes without a namespace are found.
std::string svgAttribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(value));
    // libxml2 hands over a copy of the value that belongs to the caller, so it is freed here, once
    // the text is held in a string of its own.
    xmlFree(value);
    return text;
}

bool svgHasAttribute(const xmlNode* node, const std::string& name)
{
    return xmlHasNsProp(node, reinterpret_cast<const xmlChar*>(name.c_str()), nullptr) != nullptr;
}

// --- Selectors ---

// One compound selector: a type (empty for any) and the ids, classes and attributes it asks for.
struct SvgCompound {
    // A "*" is kept as written, so that a compound holding nothing else does not pass for an
    // unfinished one; matching and weighing both treat it as no type asked for.
    std::string type;
    std::vector<std::string> ids;
    std::vector<std::string> classes;
    // Attribute name and, where given, the value it must have.
    std::vector<std::pair<std::string, std::optional<std::string>>> attributes;
};

// Compounds from the subject leftwards; each but the last joined to the next by a combinator.
struct SvgSelector {
    // childOf[k] joins compounds[k] to compounds[k + 1], so it is one shorter. "a > b c" is held
    // as the compounds c, b, a with childOf false, true.
    std::vector<SvgCompound> compounds;
    // true: the next compound is the parent; false: any ancestor.
    std::vector<bool> childOf;
    // These three counts are the selector's weight, summed over all its compounds and compared in
    // this order: one id outweighs any number of classes. Attributes count among the classes.
    int ids = 0;
    int classes = 0;
    int types = 0;
};

// The cast is needed because std::isalnum is undefined for negative values, which bytes above 127
// have where char is signed. A backslash is no name character, so a selector with an escape in it
// ends up as NotRead.
bool svgNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// NeverMatches is a selector that was understood and is dropped silently; NotRead is one the
// reader cannot judge, which svgReadSheet tells in the notes.
enum class SvgSelectorRead { Read, NeverMatches, NotRead };

// Pseudo-classes of a pointer or a focus: a picture at rest matches none of them.
bool svgDynamicPseudoClass(const std::string& name)
{
    static const std::set<std::string> dynamic{"hover",         "active",  "focus", "focus-within",
                                               "focus-visible", "visited", "target"};
    return dynamic.count(LC_SvgXml::lowered(name)) > 0;
}

// Reads from left to right, adding to the last compound until a combinator opens the next one. The
// selector is filled only at the end, so a NotRead leaves it untouched; the counts are added to
// what it holds, so it must come in fresh. "g.a > path[fill=none]" gives 0 ids, 2 classes (the
// attribute is one of them) and 2 types.
SvgSelectorRead svgReadSelector(const std::string& text, SvgSelector& selector)
{
    std::vector<SvgCompound> compounds(1);
    std::vector<bool> childOf;
    // Only remembered, not returned at once: the rest must still be readable. "a:hover" never
    // matches, but "a:hover::before" is NotRead and gets its note.
    bool neverMatches = false;
    std::size_t i = 0;
    // Moves i past the name and returns it, or returns an empty string and leaves i where it is
    // when no name starts here.
    const auto name = [&]() {
        const std::size_t start = i;
        while (i < text.size() && svgNameChar(text[i])) {
            ++i;
        }
        return text.substr(start, i - start);
    };
    while (i < text.size()) {
        const char c = text[i];
        // Taken anew on each turn, because emplace_back below may move the compounds and leave an
        // older reference dangling.
        SvgCompound& compound = compounds.back();
        // A type or "*" may only open a compound; ids, classes, attributes and pseudo-classes may
        // follow one another in any order.
        const bool empty =
            compound.type.empty() && compound.ids.empty() && compound.classes.empty() && compound.attributes.empty();
        if (std::isspace(static_cast<unsigned char>(c)) || c == '>') {
            bool child = false;
            // The whole run of spaces and ">" is one combinator: "a b", with spaces alone, asks
            // for an ancestor, while "a > b" asks for the parent.
            while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '>')) {
                child = child || text[i] == '>';
                ++i;
            }
            if (i == text.size()) {
                break;
            }
            // Nothing stands to the left of the combinator, as in "> path", so there is no
            // compound for it to join.
            if (empty) {
                return SvgSelectorRead::NotRead;
            }
            compounds.emplace_back();
            childOf.push_back(child);
        } else if (c == '*' && empty) {
            ++i;
            compound.type = "*";
        } else if (svgNameChar(c) && empty) {
            compound.type = name();
        } else if (c == '#' || c == '.') {
            ++i;
            const std::string n = name();
            if (n.empty()) {
                return SvgSelectorRead::NotRead;
            }
            (c == '#' ? compound.ids : compound.classes).push_back(n);
        } else if (c == '[') {
            const std::size_t close = text.find(']', i);
            if (close == std::string::npos) {
                return SvgSelectorRead::NotRead;
            }
            const std::string inside = LC_SvgXml::trimmed(text.substr(i + 1, close - i - 1));
            i = close + 1;
            const std::size_t equals = inside.find('=');
            if (equals == std::string::npos) {
                // Without a "=" the attribute only has to be there, whatever its value.
                compound.attributes.emplace_back(inside, std::nullopt);
                continue;
            }
            std::string value = LC_SvgXml::trimmed(inside.substr(equals + 1));
            // The size is checked so that a lone quote character, which is both front and back, is
            // not taken for a pair.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            // With another operator its first character stays at the end of this name:
            // "[class~=x]" gives "class~", whose "~" is no name character.
            const std::string attribute = LC_SvgXml::trimmed(inside.substr(0, equals));
            // Only the exact match: ~=, ^= and the other operators are not read.
            if (attribute.empty() || !svgNameChar(attribute.back())) {
                return SvgSelectorRead::NotRead;
            }
            compound.attributes.emplace_back(attribute, value);
        } else if (c == ':' && i + 1 < text.size() && text[i + 1] != ':') {
            ++i;
            // For ":not(.a)" the name read is "not", which is not in the set, so structural and
            // functional pseudo-classes make the whole selector NotRead.
            if (!svgDynamicPseudoClass(name())) {
                return SvgSelectorRead::NotRead;
            }
            neverMatches = true;
        } else {
            return SvgSelectorRead::NotRead;
        }
    }
    if (compounds.size() > childOf.size() + 1 || compounds.empty()) {
        return SvgSelectorRead::NotRead;
    }
    for (const SvgCompound& compound : compounds) {
        selector.ids += static_cast<int>(compound.ids.size());
        selector.classes += static_cast<int>(compound.classes.size() + compound.attributes.size());
        selector.types += !compound.type.empty() && compound.type != "*" ? 1 : 0;
    }
    // Matching goes from the subject outwards.
    std::reverse(compounds.begin(), compounds.end());
    // Reversed together with the compounds, or the combinators would join the wrong pairs.
    std::reverse(childOf.begin(), childOf.end());
    selector.compounds = std::move(compounds);
    selector.childOf = std::move(childOf);
    return neverMatches ? SvgSelectorRead::NeverMatches : SvgSelectorRead::Read;
}

// Compares whole words of the class attribute, so that "icon" is not found in "icon-big".
bool svgHasClass(const std::string& classes, const std::string& wanted)
{
    std::size_t i = 0;
    while (i < classes.size()) {
        while (i < classes.size() && std::isspace(static_cast<unsigned char>(classes[i]))) {
            ++i;
        }
        const std::size_t start = i;
        while (i < classes.size() && !std::isspace(static_cast<unsigned char>(classes[i]))) {
            ++i;
        }
        if (i > start && classes.compare(start, i - start, wanted) == 0) {
            return true;
        }
    }
    return false;
}

bool svgMatchesCompound(const xmlNode* node, const SvgCompound& compound)
{
    // Applies to ancestors too, since svgMatches tests each of them here: an element of another
    // namespace cannot stand for any part of a selector, not even for "*".
    if (!LC_SvgXml::inSvgNamespace(node)) {
        return false;
    }
    if (!compound.type.empty() && compound.type != "*" && LC_SvgXml::nameOf(node) != compound.type) {
        return false;
    }
    for (const std::string& id : compound.ids) {
        if (svgAttribute(node, "id") != id) {
            return false;
        }
    }
    const std::string classes = compound.classes.empty() ? std::string() : svgAttribute(node, "class");
    for (const std::string& wanted : compound.classes) {
        if (!svgHasClass(classes, wanted)) {
            return false;
        }
    }
    for (const auto& [attribute, value] : compound.attributes) {
        // Presence is asked first because svgAttribute gives an empty string for a missing
        // attribute too, which would then pass for an empty value.
        if (!svgHasAttribute(node, attribute) || (value && svgAttribute(node, attribute.c_str()) != *value)) {
            return false;
        }
    }
    return true;
}

// Matches compounds[at] on node, then looks for the rest among its ancestors, trying the next
// ancestor when one leads nowhere. For "a > b c" with c inside b, x, b and a (innermost first),
// the inner b fails as its parent is x; the walk goes on to the outer b, whose parent is a, and
// matches.
bool svgMatches(const xmlNode* node, const SvgSelector& selector, std::size_t at, int& steps)
{
    // The count is shared by the whole recursion, since several descendant combinators over deep
    // nesting multiply the tries. Once it passes the limit every further call fails, and the rule
    // counts as not matching.
    if (++steps > SvgMaxMatchSteps || !svgMatchesCompound(node, selector.compounds[at])) {
        return false;
    }
    if (at + 1 == selector.compounds.size()) {
        return true;
    }
    // The root element's parent is the document node, which is not an element, so the walk ends
    // there.
    for (const xmlNode* up = node->parent; up != nullptr && up->type == XML_ELEMENT_NODE; up = up->parent) {
        if (svgMatches(up, selector, at + 1, steps)) {
            return true;
        }
        if (selector.childOf[at]) {
            break;
        }
    }
    return false;
}

// --- Rules and declarations ---

struct SvgDeclaration {
    std::string property;
    std::string value;
    bool important = false;
};

// Serves both the sheets' blocks and the style attributes, in the order written. The order
// matters: among equal weights the later declaration wins.
std::vector<SvgDeclaration> svgDeclarationsOf(const std::string& block)
{
    std::vector<SvgDeclaration> declarations;
    for (svgpp::css_style_iterator<std::string::const_iterator> it(block.begin(), block.end()); !it.eof(); ++it) {
        SvgDeclaration d{std::string(it->first.begin(), it->first.end()),
                         LC_SvgXml::trimmed(std::string(it->second.begin(), it->second.end())), false};
        // Spaces around the mark are allowed: "red ! important" becomes the value "red" with
        // important set. A "!" followed by anything else stays in the value.
        const std::size_t bang = d.value.rfind('!');
        if (bang != std::string::npos
            && LC_SvgXml::lowered(LC_SvgXml::trimmed(d.value.substr(bang + 1))) == "important") {
            d.important = true;
            d.value = LC_SvgXml::trimmed(d.value.substr(0, bang));
        }
        declarations.push_back(std::move(d));
    }
    return declarations;
}

// One rule for each selector of a list: "a, b { ... }" makes two rules that name the same block.
struct SvgRule {
    SvgSelector selector;
    std::size_t declarations = 0; // index into the sheet's blocks
    // The rule's position among all rules read, which decides between equal weights in favour of
    // the later one.
    std::size_t order = 0;
};

// Collects the rules of all the style elements together, so that their order runs on from one
// element to the next. Blocks are named by index because the vector may move them as it grows.
struct SvgSheet {
    std::vector<SvgRule> rules;
    std::vector<std::vector<SvgDeclaration>> blocks;
};

std::string svgWithoutComments(const std::string& text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("/*", i);
        out += text.substr(i, open == std::string::npos ? std::string::npos : open - i);
        if (open == std::string::npos) {
            break;
        }
        const std::size_t close = text.find("*/", open + 2);
        i = close == std::string::npos ? text.size() : close + 2;
    }
    return out;
}

// Selectors of a list apart, at commas outside brackets and quotes.
std::vector<std::string> svgSelectorList(const std::string& text)
{
    std::vector<std::string> list(1);
    char quote = 0;
    int brackets = 0;
    for (char c : text) {
        if (quote != 0) {
            // Only the same kind of quote closes the string: in "it's" the apostrophe is part of
            // it. Brackets and commas inside quotes are not looked at.
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[' || c == '(') {
            ++brackets;
        } else if (c == ']' || c == ')') {
            --brackets;
        } else if (c == ',' && brackets == 0) {
            list.emplace_back();
            continue;
        }
        list.back() += c;
    }
    return list;
}

// Adds one style element's rules to the sheet. Each turn takes the text up to a block, finds the
// block's end, and then either skips an at-rule or stores the block and the selectors that use it.
void svgReadSheet(const xmlNode* style, const std::string& text, SvgSheet& sheet, LC_SvgNotes& notes)
{
    const std::string css = svgWithoutComments(text);
    std::size_t i = 0;
    while (i < css.size()) {
        while (i < css.size() && std::isspace(static_cast<unsigned char>(css[i]))) {
            ++i;
        }
        if (i >= css.size()) {
            break;
        }
        // An at-rule may end at a semicolon without having a block, so whichever of the two comes
        // first is its end; any other rule needs its brace.
        const std::size_t open = css.find_first_of(css[i] == '@' ? "{;" : "{", i);
        const std::string prelude = LC_SvgXml::trimmed(css.substr(i, open == std::string::npos ? open : open - i));
        if (open == std::string::npos) {
            break;
        }
        std::size_t end = open + 1;
        if (css[open] == '{') {
            // A block ends at its own closing brace, blocks within it (an at-rule's rules) included.
            int depth = 1;
            // For "@media print { a { } }" the depth runs 1, 2, 1, 0, and end stops just behind
            // the last brace. Stopping at the first one would leave the outer brace to be read as
            // the start of the next rule.
            while (end < css.size() && depth > 0) {
                depth += css[end] == '{' ? 1 : (css[end] == '}' ? -1 : 0);
                ++end;
            }
        }
        if (prelude.front() == '@') {
            std::size_t nameEnd = 1;
            while (nameEnd < prelude.size() && svgNameChar(prelude[nameEnd])) {
                ++nameEnd;
            }
            const std::string atRule = LC_SvgXml::lowered(prelude.substr(0, nameEnd));
            // A font, a character set or a namespace changes nothing the reader draws.
            if (atRule != "@font-face" && atRule != "@charset" && atRule != "@namespace") {
                notes.add(style,
                          "rule " + LC_SvgXml::quoted(prelude) + " not read: "
                              + (atRule == "@import" ? "it names another file, which is not read"
                                                     : "its kind of rule is not read"));
            }
            // Skips the whole at-rule, including the rules nested in it: those of a "@media" block
            // are never applied.
            i = end;
            continue;
        }
        const std::size_t blockEnd = std::min(end, css.size()) - 1;
        // Stored before the selectors are read, so that it is the last block while they are and
        // they can take its index. In "a{b:c}" open is 1, end is 6 and blockEnd is 5, which cuts
        // out "b:c".
        sheet.blocks.push_back(svgDeclarationsOf(css.substr(open + 1, blockEnd - open - 1)));
        for (const std::string& written : svgSelectorList(prelude)) {
            SvgRule rule;
            // Each selector is judged by itself: one that is not read gets its note, and the
            // others of the list still apply.
            const SvgSelectorRead read = svgReadSelector(LC_SvgXml::trimmed(written), rule.selector);
            if (read == SvgSelectorRead::NotRead) {
                notes.add(style,
                          "rule " + LC_SvgXml::quoted(LC_SvgXml::trimmed(written))
                              + " not read: its selector is not one the reader matches");
                continue;
            }
            if (read == SvgSelectorRead::Read) {
                rule.declarations = sheet.blocks.size() - 1;
                rule.order = sheet.rules.size();
                sheet.rules.push_back(std::move(rule));
            }
        }
        i = end;
    }
}

// Root and all elements below it in document order, which the cascade relies on for the order of
// the sheets. The stack is kept in a vector, so deep nesting does not use up the call stack.
std::vector<xmlNode*> svgElementsUnder(xmlNode* root)
{
    std::vector<xmlNode*> elements;
    std::vector<xmlNode*> pending{root};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        elements.push_back(node);
        std::vector<xmlNode*> children;
        for (xmlNode* child = node->children; child != nullptr; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) {
                children.push_back(child);
            }
        }
        // Put on in reverse, so that the first child is taken off first and its whole subtree
        // comes before its next sibling.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return elements;
}

} // namespace

// Reads all sheets before it touches an element, because a style element also applies to what
// stands before it in the file. Only attributes are changed, so the collected node pointers stay
// valid throughout.
void LC_SvgStyleSheet::apply(xmlDoc*, xmlNode* root, LC_SvgNotes& notes)
{
    const std::vector<xmlNode*> elements = svgElementsUnder(root);
    SvgSheet sheet;
    for (xmlNode* element : elements) {
        if (!LC_SvgXml::inSvgNamespace(element) || LC_SvgXml::nameOf(element) != "style") {
            continue;
        }
        // A style element without a type is taken as CSS.
        const std::string type = LC_SvgXml::lowered(LC_SvgXml::trimmed(svgAttribute(element, "type")));
        if (!type.empty() && type != "text/css") {
            continue;
        }
        xmlChar* content = xmlNodeGetContent(element);
        if (content != nullptr) {
            svgReadSheet(element, reinterpret_cast<const char*>(content), sheet, notes);
            xmlFree(content);
        }
    }
    // Rules by what their subject asks for first, so that an element meets only the rules that may match it.
    std::map<std::string, std::vector<const SvgRule*>> byKey;
    for (const SvgRule& rule : sheet.rules) {
        const SvgCompound& subject = rule.selector.compounds.front();
        // Each rule goes under exactly one key, the most selective its subject offers: "g#a.b"
        // under "#a", ".b" under ".b". The prefixes keep ids and classes apart from type names.
        // The pointers stay good because no rule is added after this.
        const std::string key = !subject.ids.empty() ? "#" + subject.ids.front()
            : !subject.classes.empty()               ? "." + subject.classes.front()
            : subject.type.empty()                   ? std::string("*")
                                                     : subject.type;
        byKey[key].push_back(&rule);
    }
    // Gives the rules that may match, not those that do: only one part of the subject has been
    // compared, and svgMatches decides.
    const auto candidates = [&](xmlNode* element) {
        std::vector<const SvgRule*> found;
        const auto add = [&](const std::string& key) {
            const auto bucket = byKey.find(key);
            if (bucket != byKey.end()) {
                found.insert(found.end(), bucket->second.begin(), bucket->second.end());
            }
        };
        add("*");
        add(LC_SvgXml::nameOf(element));
        const std::string id = svgAttribute(element, "id");
        if (!id.empty()) {
            add("#" + id);
        }
        const std::string classes = svgAttribute(element, "class");
        // A class written twice, as in "a a", would otherwise bring in the same rules twice.
        std::set<std::string> seen;
        std::size_t at = 0;
        while (at < classes.size()) {
            const std::size_t start = classes.find_first_not_of(" \t\r\n", at);
            if (start == std::string::npos) {
                break;
            }
            // Behind the last class no separator is found, and the end of the text takes its
            // place.
            const std::size_t end = std::min(classes.find_first_of(" \t\r\n", start), classes.size());
            const std::string name = classes.substr(start, end - start);
            if (seen.insert(name).second) {
                add("." + name);
            }
            at = end;
        }
        return found;
    };
    for (xmlNode* element : elements) {
        if (!LC_SvgXml::inSvgNamespace(element)) {
            continue;
        }
        // Each property's winner: important before normal, the style attribute before the sheet, then weight
        // and order.
        using Weight = std::tuple<bool, bool, int, int, int, std::size_t>;
        std::map<std::string, std::pair<Weight, std::string>> winners;
        // Weights compare from left to right. A style attribute's "fill:blue" (false, true, ...)
        // beats "#a { fill: red }" (false, false, 1, ...), but loses to it once the rule says
        // "!important" (true, ...).
        const auto offer = [&winners](const SvgDeclaration& d, const Weight& weight) {
            auto& winner = winners[d.property];
            // An equal weight also replaces the winner, so the later of two declarations of one
            // property in the same block counts.
            if (winner.second.empty() || !(weight < winner.first)) {
                winner = {weight, d.value};
            }
        };
        bool matched = false;
        for (const SvgRule* rule : byKey.empty() ? std::vector<const SvgRule*>() : candidates(element)) {
            // Every rule gets its full allowance of steps on every element.
            int steps = 0;
            if (!svgMatches(element, rule->selector, 0, steps)) {
                continue;
            }
            matched = true;
            for (const SvgDeclaration& d : sheet.blocks[rule->declarations]) {
                offer(d,
                      Weight{d.important, false, rule->selector.ids, rule->selector.classes, rule->selector.types,
                             rule->order});
            }
        }
        const std::string style = svgAttribute(element, "style");
        // With no rule to add and no transform to move, the style attribute stays exactly as
        // written. The search also finds "transform-origin" and "transform-box", which are handled
        // below.
        if (!matched && style.find("transform") == std::string::npos) {
            continue;
        }
        std::size_t order = 0;
        for (const SvgDeclaration& d : svgDeclarationsOf(style)) {
            offer(d, Weight{d.important, true, 0, 0, 0, order++});
        }
        const auto transform = winners.find("transform");
        // On success this replaces the element's own transform attribute, which a CSS declaration
        // outranks; on failure that attribute stays in force. Either way the property leaves the
        // winners, so that it is not written back into the style.
        if (transform != winners.end()) {
            std::string svg;
            if (LC_SvgCssTransform::svgTransformOf(transform->second.second, svg)) {
                xmlSetProp(element, reinterpret_cast<const xmlChar*>("transform"),
                           reinterpret_cast<const xmlChar*>(svg.c_str()));
            } else {
                notes.add(element,
                          "drawn without its style's \"transform\" " + LC_SvgXml::quoted(transform->second.second)
                              + ", which the reader cannot place");
            }
            winners.erase(transform);
        }
        // The origin goes where the transform reads it, as the transform does; the box it refers to is always
        // the viewport's.
        const auto origin = winners.find("transform-origin");
        if (origin != winners.end()) {
            xmlSetProp(element, reinterpret_cast<const xmlChar*>("transform-origin"),
                       reinterpret_cast<const xmlChar*>(origin->second.second.c_str()));
            winners.erase(origin);
        }
        if (winners.count("transform-box") > 0) {
            notes.add(element, "drawn without its style's \"transform-box\", which is not read");
            winners.erase("transform-box");
        }
        // Holds one declaration per property and no "!important", as the contest is already
        // decided.
        std::string merged;
        for (const auto& [property, winner] : winners) {
            merged += property + ":" + winner.second + ";";
        }
        // Replaces the old style attribute, whose declarations took part in the contest above. The
        // text may be empty, when a transform was all there was.
        xmlSetProp(element, reinterpret_cast<const xmlChar*>("style"),
                   reinterpret_cast<const xmlChar*>(merged.c_str()));
    }
}
