// What a file's reader says it left out, turned form by form into the interface's language.
#include "importnotewords.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace {

// Recognises English sentences by turning each known wording into a pattern, then writes them
// again in the interface's language. A text goes through translateWith, which finds a matching
// form, has translatePart turn what fills its places, and lets filledForm put the results into the
// translated wording. Parts that are sentences of their own go back through translateWith with a
// narrower set of forms. It is all or nothing for one text: if a needed part is not recognised,
// the caller gets the text back as it came. The sets are tables built on first use and then
// shared.
const char* const kNoteContext = "ImportNoteWords";
// How a list of the reader's is joined.
const char* const kListJoin = QT_TRANSLATE_NOOP("ImportNoteWords", ", ");

// What fills a place of a form: kept as the file wrote it, or the reader's own words, turned through their forms.
enum class NotePart {
    // Number, Decimal, Quoted, Name, Text and Path are copied as captured; the other values name a
    // set of forms that translatePart sends the text through. A new value without a case of its
    // own there is copied too, and notePattern lets it match any run of characters.
    Number,  // a count or line number
    Decimal, // a length
    Quoted,  // a value of the file in double quotes
    Name,    // an element or attribute name
    Text,    // names of the file to the end of the line (layers, markers)
    What,    // what became of an element
    Reason,  // why an element was left out
    ClipWhy, // why a clip path was left out
    Where,   // the attribute whose data holds an error
    Kinds,   // entity kinds not taken, with their counts
    Kind,    // one entity kind
    NotRead, // elements of kinds that are not read, with their lines
    Path,    // the file's path, up to the first ": " after it
    OpenWhy, // why a file could not be opened: the reader's words, or the system's as it gave them
};

// A form as the catalogue holds it: its English wording and what fills each of its places.
struct NoteWording {
    // Has to be the reader's sentence character for character, as it serves both as the pattern
    // and as the key into the catalogue. Each set keeps separate entries for one and many, so that
    // a language can word them apart.
    const char* source;
    std::vector<NotePart> parts;
};

// parts[i] tells what fills place i + 1, and translateWith takes it from capture group i + 1.
// Groups count from left to right, so the English wording must use %1, %2 and so on in that order,
// each once. A translation may put them in another order, as filledForm goes by the number.
struct NoteForm {
    const char* source;
    std::vector<NotePart> parts;
    // The English wording as a pattern that takes a whole text, each place a group.
    QRegularExpression pattern;
};

// Declared ahead because compiled calls it, while its definition needs notePattern further down.
QRegularExpression formPattern(const char* source, const std::vector<NotePart>& parts);

// The forms with their patterns, made once.
std::vector<NoteForm> compiled(const std::vector<NoteWording>& wordings)
{
    std::vector<NoteForm> forms;
    forms.reserve(wordings.size());
    for (const NoteWording& wording : wordings)
        forms.push_back({wording.source, wording.parts, formPattern(wording.source, wording.parts)});
    return forms;
}

// A note line: an element and what became of it, or a line of the whole file.
const std::vector<NoteForm>& lineForms()
{
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "line %1: <%2> %3"), {NotePart::Number, NotePart::Name, NotePart::What}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "<%1> %2"), {NotePart::Name, NotePart::What}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "and %1 more elements left out"), {NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "not imported (texts, pictures, links and switches are not read): %1"),
         {NotePart::NotRead}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "the file holds nothing to draw in model space"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "not imported: %1"), {NotePart::Kinds}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "not imported from paper space: %1 entity on %2 layout"),
         {NotePart::Number, NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "not imported from paper space: %1 entities on %2 layout"),
         {NotePart::Number, NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "not imported from paper space: %1 entities on %2 layouts"),
         {NotePart::Number, NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "hidden in the file, so not drawn or cut: layers %1"), {NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "%1 curve drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the "
                           "file's curve"),
         {NotePart::Number, NotePart::Decimal, NotePart::Number, NotePart::Decimal}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "%1 curves drawn coarser than %2 mm to stay within %3 points a curve: up to %4 mm off the "
                           "file's curve"),
         {NotePart::Number, NotePart::Decimal, NotePart::Number, NotePart::Decimal}},
    });
    return forms;
}

// Why a reader could not read a file at all. A project's forms come before the plainer ones they would also match.
const std::vector<NoteForm>& failureForms()
{
    // Order counts, as the first form that fits wins. "Cannot open %1" would also take "Cannot
    // open a.dxf: it is a folder", with "a.dxf: it is a folder" as its name, and the reason would
    // stay English; the form with two places therefore stands before it.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "Cannot open the project file %1: its curves need more than %2 line pieces"),
         {NotePart::Path, NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "Cannot open the project file %1: %2"),
         {NotePart::Path, NotePart::OpenWhy}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "Cannot open %1: %2"), {NotePart::Path, NotePart::OpenWhy}},
        // What failed with no reason of its own: after the forms that give one.
        {QT_TRANSLATE_NOOP("ImportNoteWords", "Cannot open %1"), {NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "Out of memory reading %1"), {NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "Cannot read %1"), {NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 is not well-formed XML: %2"), {NotePart::Path, NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "DWG drawings cannot be read here: save the drawing as DXF and open that file"),
         {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "the file is a binary DXF, which cannot be read here: save the drawing as a text (ASCII) "
                           "DXF and open that file"),
         {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "the DXF file ends before its end marker: it is incomplete"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "the file holds no DXF section: it is not a DXF drawing"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "the drawing's block inserts would place more entities than can be held"),
         {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error opening DXF/DWG file"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "unsupported DXF/DWG file version"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG meta data"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG file header"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG header dara"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG object map"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG classes"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG tables"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG blocks"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG entities"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG objects"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG sections"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "error reading DXF/DWG code"), {}},
    });
    return forms;
}

const std::vector<NoteForm>& openWhyForms()
{
    // The reasons that have a translation. Other words are let through as they are by
    // translatePart, so a reason missing here does not make the whole sentence unknown.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it is a folder"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "the type of the file is not known"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "files of this type cannot be read"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "pictures cannot be read"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "unexpected error"), {}},
    });
    return forms;
}

// What became of an element.
const std::vector<NoteForm>& whatForms()
{
    // Reached from the first two line forms. "left out: %1" hands its rest to reasonForms; a
    // reason not found there rejects this form, and with it the whole line, so that no sentence
    // comes out half translated.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "left out: %1"), {NotePart::Reason}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "drawn without its \"transform\", which SVG 1.1 does not allow on this element"),
         {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "drawn only up to the first error in its %1"), {NotePart::Where}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "drawn unmasked: its \"mask\" %1 refers to no <mask> element of the file"),
         {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "drawn without its markers %1: markers are not drawn"), {NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "drawn whole: its \"clip-path\" %1 refers to no <clipPath> element of the file"),
         {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "drawn in part: its <use> elements and clip paths repeat more than %1 elements, and the "
                           "rest were left out"),
         {NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "rule %1 not read: it names another file, which is not read"),
         {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "rule %1 not read: its kind of rule is not read"), {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "rule %1 not read: its selector is not one the reader matches"),
         {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "drawn without its style's \"transform\" %1, which the reader cannot place"),
         {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "drawn without its style's \"%1\", which is not read"), {NotePart::Name}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "drawn without its \"transform-origin\" %1, which is not valid"),
         {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "drawn without its \"transform-origin\" %1, which is not read"),
         {NotePart::Quoted}},
    });
    return forms;
}

// Why an element was left out.
const std::vector<NoteForm>& reasonForms()
{
    // Patterns take a whole text, so "it has no length" does not swallow the longer sentence about
    // markers that begins alike. The clip path form goes one level further: what follows the
    // quoted value must be found in clipWhyForms.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it lies more than %1 levels deep"), {NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "its \"font-size\" is negative or not a number"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "a coordinate or radius lies beyond 100 m or is not a number"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it has no \"%1\""), {NotePart::Name}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "its \"%1\" is not valid: %2"), {NotePart::Name, NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "its \"%1\" is not read: %2"), {NotePart::Name, NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "its \"%1\" is negative"), {NotePart::Name}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it has neither \"rx\" nor \"ry\""), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "not an SVG element"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it refers to a <%1> element, which draws nothing"), {NotePart::Name}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "not allowed inside <%1>"), {NotePart::Name}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "its viewport reaches beyond 1000 km, where what it shows cannot be cut to it"),
         {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it refers to nothing"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 refers to another file, which is not read"), {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 refers to no element of the file"), {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords",
                           "it refers to a <%1> element inside a <clipPath>, where only shapes and texts count"),
         {NotePart::Name}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 refers to an element that holds it"), {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 leads back to itself through other references"), {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "references lead more than %1 deep"), {NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "parameter entities are not read"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it names another file, which is not read"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "its %1 has an error before the first segment"), {NotePart::Where}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "its mask %1 is not read, as a mask's shades cannot be cut"),
         {NotePart::Quoted}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "its clip path %1 %2"), {NotePart::Quoted, NotePart::ClipWhy}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it has no length, and its markers %1 are not drawn"), {NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "it has no length"), {}},
    });
    return forms;
}

// Why a clip path gives no region.
const std::vector<NoteForm>& clipWhyForms()
{
    // These finish the sentence "its clip path %1 ..." and have no subject of their own, so a
    // translation has to fit behind that form's wording.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "shows nothing"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "leads back to itself through other references"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "leads through references more than %1 deep"), {NotePart::Number}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "cannot be read"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "holds text, which is not read"), {}},
    });
    return forms;
}

const std::vector<NoteForm>& whereForms()
{
    // Used from two sentences, "drawn only up to the first error in its %1" and "its %1 has an
    // error before the first segment"; one translation has to serve in both.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "path data"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "point list"), {}},
    });
    return forms;
}

// One kind of entity not taken, with its count.
const std::vector<NoteForm>& kindCountForms()
{
    // The number ends at the first space, so "2 3D solids" gives the count 2 and the kind "3D
    // solids", which is then looked up in kindForms.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 %2"), {NotePart::Number, NotePart::Kind}},
    });
    return forms;
}

// The kinds of entities a drawing does not take, one and many.
const std::vector<NoteForm>& kindForms()
{
    // translateList cuts the list of kinds at ", ", so no wording here may hold a comma followed
    // by a space: it would be cut in two and neither half recognised.
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "dimension"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "dimensions"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "hatch"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "hatches"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "leader"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "leaders"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "multileader"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "multileaders"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "text"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "texts"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "multi-line text"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "multi-line texts"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "attribute text"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "attribute texts"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "attribute definition"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "attribute definitions"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "tolerance frame"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "tolerance frames"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "table"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "tables"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "point"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "points"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "solid fill"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "solid fills"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "trace"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "traces"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "3D face"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "3D faces"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "3D solid"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "3D solids"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "region"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "regions"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "3D body"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "3D bodies"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "mesh"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "meshes"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "surface"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "surfaces"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "image"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "images"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "wipeout"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "wipeouts"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "underlay"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "underlays"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "embedded object"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "embedded objects"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "multiline"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "multilines"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "construction line"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "construction lines"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "ray"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "rays"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "shape"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "shapes"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "helix"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "helices"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "light"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "lights"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "spline of a degree other than 1 to 3"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "splines of a degree other than 1 to 3"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "spline with too few points for a curve"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "splines with too few points for a curve"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "block insert in a tilted plane"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "block inserts in a tilted plane"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "shape of no length"), {}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "shapes of no length"), {}},
        // A kind the reader has no word for goes by the file's name of it.
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 entity"), {NotePart::Name}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 entities"), {NotePart::Name}},
    });
    return forms;
}

// Elements of a kind that is not read: how many, and on which lines.
const std::vector<NoteForm>& notReadForms()
{
    static const std::vector<NoteForm> forms = compiled({
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 <%2> element (line %3)"),
         {NotePart::Number, NotePart::Name, NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 <%2> elements (line %3)"),
         {NotePart::Number, NotePart::Name, NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 <%2> element (lines %3)"),
         {NotePart::Number, NotePart::Name, NotePart::Text}},
        {QT_TRANSLATE_NOOP("ImportNoteWords", "%1 <%2> elements (lines %3)"),
         {NotePart::Number, NotePart::Name, NotePart::Text}},
    });
    return forms;
}

// Each pattern has exactly one capture group; a second one would shift the numbers translateWith
// counts on. Anything not listed matches freely to the end, or as far as the wording after it
// allows.
QString notePattern(NotePart part)
{
    switch (part) {
    case NotePart::Number:
        return QStringLiteral("(\\d+)");
    case NotePart::Decimal:
        // Starts with a digit and takes exponents, so both "0.05" and "1e-05" match, while a
        // negative length does not.
        return QStringLiteral("(\\d[0-9.eE+-]*)");
    case NotePart::Quoted:
        // The quotes belong to the group, so they come back with the value. The match is the
        // shortest that lets the rest of the form fit: a value that itself holds a quote is still
        // taken up to its real end.
        return QStringLiteral("(\".*?\")");
    case NotePart::Name:
        // Without angle brackets and quotes in it, a name cannot run past the end of its own <...>
        // or "..." into the next one.
        return QStringLiteral("([^<>\"]*?)");
    case NotePart::Path:
        // Shortest first, so the path ends at the first ": " after which the rest fits. The colon
        // in "C:/a.dxf" has no space behind it and stays in the path.
        return QStringLiteral("(.+?)");
    default:
        return QStringLiteral("(.*)");
    }
}

// Walks the wording, escapes the literal stretches and puts a group where a place stands. "it has
// no \"%1\"" becomes the escaped text up to the opening quote, the Name group and the closing
// quote. The anchors at both ends make a form take the whole text or nothing.
QRegularExpression formPattern(const char* english, const std::vector<NotePart>& parts)
{
    const QString source = QString::fromLatin1(english);
    QString pattern = QStringLiteral("^");
    int literalFrom = 0;
    // Stops one short of the end because a place needs two characters; literalFrom marks where the
    // stretch not yet copied begins.
    for (int i = 0; i + 1 < source.size(); ++i) {
        if (source.at(i) != QLatin1Char('%') || !source.at(i + 1).isDigit())
            continue;
        pattern += QRegularExpression::escape(source.mid(literalFrom, i - literalFrom));
        const int place = source.at(i + 1).digitValue() - 1;
        // A place with no entry in parts still gets a group that matches anything, which keeps the
        // pattern usable; translateWith fills only the places listed in parts.
        pattern += notePattern(place >= 0 && place < static_cast<int>(parts.size()) ? parts[place] : NotePart::Text);
        literalFrom = i + 2;
        // Steps over the digit as well, so a place is one digit: "%12" would be place 1 followed
        // by a literal 2.
        ++i;
    }
    pattern += QRegularExpression::escape(source.mid(literalFrom)) + QStringLiteral("$");
    return QRegularExpression(pattern);
}

// The catalogue's wording of a form with its places filled at once, so that a filled text holding "%1" stays.
QString filledForm(const char* source, const QStringList& places)
{
    // translate gives the English source back when the catalogue has no entry, so the sentence
    // then comes out in its own words. The context has to equal the one written in each
    // QT_TRANSLATE_NOOP, or nothing would be found.
    const QString wording = QCoreApplication::translate(kNoteContext, source);
    QString out;
    for (int i = 0; i < wording.size(); ++i) {
        if (wording.at(i) == QLatin1Char('%') && i + 1 < wording.size() && wording.at(i + 1).isDigit()) {
            const int place = wording.at(i + 1).digitValue() - 1;
            // A number with no text for it, such as %0 or one past the list, is not replaced; the
            // percent sign and the digit are copied as they stand.
            if (place >= 0 && place < places.size()) {
                out += places.at(place);
                ++i;
                continue;
            }
        }
        out += wording.at(i);
    }
    return out;
}

// Declared ahead because the calls go round: translateWith calls translatePart, which calls
// translateWith again, directly or through translateList. The round ends because no set of forms
// has a part that leads back to the set itself.
bool translateWith(const std::vector<NoteForm>& forms, const QString& text, QString& out);

// The items of a list the reader joined with ", ", each through its forms, joined as the language joins them.
bool translateList(const std::vector<NoteForm>& forms, const QStringList& items, QString& out)
{
    QStringList turned;
    for (const QString& item : items) {
        QString one;
        // One unknown item gives up the whole list, and out stays untouched; the caller then
        // counts its form as not matching.
        if (!translateWith(forms, item, one))
            return false;
        turned << one;
    }
    out = turned.join(QCoreApplication::translate(kNoteContext, kListJoin));
    return true;
}

// Returns false only when a part has to be recognised and is not. The copied kinds always succeed,
// so numbers keep the digits and decimal point the reader wrote.
bool translatePart(NotePart part, const QString& text, QString& out)
{
    switch (part) {
    case NotePart::What:
        return translateWith(whatForms(), text, out);
    case NotePart::Reason:
        return translateWith(reasonForms(), text, out);
    case NotePart::ClipWhy:
        return translateWith(clipWhyForms(), text, out);
    case NotePart::Where:
        return translateWith(whereForms(), text, out);
    case NotePart::Kind:
        return translateWith(kindForms(), text, out);
    case NotePart::OpenWhy:
        // The system's own words cannot all be listed, so an unknown reason is copied and the
        // sentence around it is still translated.
        if (!translateWith(openWhyForms(), text, out))
            out = text;
        return true;
    case NotePart::Kinds:
        // "3 hatches, 1 dimension" becomes two items, each turned through kindCountForms and then
        // kindForms.
        return translateList(kindCountForms(), text.split(QStringLiteral(", ")), out);
    case NotePart::NotRead: {
        // The lines of one kind are listed with ", " too: kinds part where a closing bracket comes before it.
        static const QRegularExpression between(QStringLiteral("(?<=\\)), "));
        return translateList(notReadForms(), text.split(between), out);
    }
    default:
        out = text;
        return true;
    }
}

bool translateWith(const std::vector<NoteForm>& forms, const QString& text, QString& out)
{
    for (const NoteForm& form : forms) {
        const QRegularExpressionMatch match = form.pattern.match(text);
        if (!match.hasMatch())
            continue;
        QStringList places;
        bool whole = true;
        // Stops at the first part that fails. The search then goes on with the next form, as a
        // later one may read the same text in another way.
        for (int i = 0; i < static_cast<int>(form.parts.size()) && whole; ++i) {
            QString place;
            whole = translatePart(form.parts[i], match.captured(i + 1), place);
            places << place;
        }
        if (whole) {
            out = filledForm(form.source, places);
            return true;
        }
    }
    return false;
}

} // namespace

// An unrecognised line comes back unchanged. known, when given, is set either way, so a caller can
// tell such a line from one whose translation equals the English.
QString ImportNoteWords::translatedLine(const QString& line, bool* known)
{
    QString out;
    const bool found = translateWith(lineForms(), line, out);
    if (known != nullptr)
        *known = found;
    return found ? out : line;
}

// Works like translatedLine but on the whole reason at once and with the failure forms, which are
// not tried for note lines.
QString ImportNoteWords::failure(const QString& reason, bool* known)
{
    QString out;
    const bool found = translateWith(failureForms(), reason, out);
    if (known != nullptr)
        *known = found;
    return found ? out : reason;
}

// Each line stands alone: one that is not recognised stays in English between translated
// neighbours. Number and order of lines are kept, and empty lines stay empty because no line form
// matches an empty text.
QString ImportNoteWords::translated(const QString& notes)
{
    QStringList lines = notes.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = translatedLine(line);
    return lines.join(QLatin1Char('\n'));
}
