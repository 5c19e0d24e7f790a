// The options text and the controls' state: reading whole words and values, writing a change back.
#include <gtest/gtest.h>

#include "barcodeoptions.h"

namespace {
using F = BarcodeFlag;

// Builds the state a case needs: the listed flags are set and the others keep their initial value.
// For ecc, nullopt and an empty string differ: nullopt writes no eclevel word, while QString()
// writes "eclevel=".
BarcodeOptionState stateOf(std::initializer_list<F> flags, std::optional<QString> version = std::nullopt,
                           std::optional<QString> ecc = std::nullopt)
{
    BarcodeOptionState state;
    for (F f : flags)
        state.setFlag(f, true);
    state.version = std::move(version);
    state.ecc = std::move(ecc);
    return state;
}
} // namespace

// The expected texts also fix the order: an option already in the text keeps its place and a new
// one goes to the end, so "version=5 eclevel=M" with 7 and H gives "version=7 eclevel=H".
TEST(BarcodeOptions, WritingTheControlsIntoTheText)
{
    struct Case {
        const char* what;
        const char* text;
        // The full state of the controls, not a change to it: a known flag missing here is removed
        // from the text.
        BarcodeOptionState state;
        // The option name that state.version is written under: 3 with "layers" gives "layers=3".
        const char* key;
        const char* expected;
    };
    // Words are compared whole, and the double space left around a removed word comes out as one.
    // The last row's value holds a backslash and a 1, which a regular-expression replacement would
    // take for a captured group; it has to arrive unchanged.
    const Case cases[] = {
        {"a checked box appends its word", "includetext", stateOf({F::IncludeText, F::IncludeCheck}), "version",
         "includetext includecheck"},
        {"an unchecked box removes its word only", "includetext includecheck", stateOf({F::IncludeCheck}), "version",
         "includecheck"},
        {"a word already there is not written twice", "includecheck includetext",
         stateOf({F::IncludeText, F::IncludeCheck}), "version", "includecheck includetext"},
        {"includecheck is not found inside includecheckintext", "includecheckintext",
         stateOf({F::IncludeCheck, F::IncludeCheckInText}), "version", "includecheckintext includecheck"},
        {"parse is not removed from parsefnc", "parsefnc parse", stateOf({F::ParseFunctions}), "version", "parsefnc"},
        {"a version is appended", "eclevel=M", stateOf({}, QStringLiteral("5"), QStringLiteral("M")), "version",
         "eclevel=M version=5"},
        {"Auto removes the version", "eclevel=M version=5", stateOf({}, std::nullopt, QStringLiteral("M")), "version",
         "eclevel=M"},
        {"a version is replaced in place", "version=5 eclevel=M", stateOf({}, QStringLiteral("7"), QStringLiteral("H")),
         "version", "version=7 eclevel=H"},
        {"Aztec layers", "", stateOf({}, QStringLiteral("3")), "layers", "layers=3"},
        {"PDF417 columns", "", stateOf({}, QStringLiteral("4"), QStringLiteral("2")), "columns", "columns=4 eclevel=2"},
        {"the empty error-correction choice writes eclevel=", "", stateOf({}, std::nullopt, QString()), "version",
         "eclevel="},
        {"options no control knows are kept", "height=0.5 includetext  rotate=R", stateOf({}), "version",
         "height=0.5 rotate=R"},
        {"a value replaces as it stands", "version=5", stateOf({}, QStringLiteral("a\\1b")), "version",
         "version=a\\1b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarcodeOptions::write(QLatin1String(c.text), c.state, QLatin1String(c.key)),
                  QLatin1String(c.expected))
            << c.what;
    }
}

TEST(BarcodeOptions, ReadingTheTextIntoTheControls)
{
    struct Case {
        const char* text;
        const char* key;
        // The list only refers to its elements, whose array lives as long as cases because Case is
        // an aggregate initialised with braces. A constructor taking the list would leave it
        // dangling.
        std::initializer_list<F> flags;
        std::optional<QString> version;
        std::optional<QString> ecc;
    };
    const Case cases[] = {
        {"includetext guardwhitespace", "version", {F::IncludeText, F::GuardWhitespace}, std::nullopt, std::nullopt},
        {"includecheckintext", "version", {F::IncludeCheckInText}, std::nullopt, std::nullopt},
        {"parsefnc", "version", {F::ParseFunctions}, std::nullopt, std::nullopt},
        {"version=7 eclevel=M", "version", {}, QStringLiteral("7"), QStringLiteral("M")},
        // Kept as typed: the dialog shows "Auto" for a value its list lacks.
        {"version=99", "version", {}, QStringLiteral("99"), std::nullopt},
        {"layers=3", "layers", {}, QStringLiteral("3"), std::nullopt},
        {"layers=3", "version", {}, std::nullopt, std::nullopt},
        {"myversion=3", "version", {}, std::nullopt, std::nullopt},
        {"", "version", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const BarcodeOptionState state = BarcodeOptions::read(QLatin1String(c.text), QLatin1String(c.key));
        const BarcodeOptionState expected = stateOf(c.flags, c.version, c.ecc);
        // Flags that should be off are compared too, so "includecheckintext" fails if it also
        // switches on IncludeCheck.
        for (int i = 0; i < kBarcodeFlagCount; ++i)
            EXPECT_EQ(state.flags[i], expected.flags[i]) << c.text << " flag " << i;
        // Comparing the optionals tells a missing option from one with an empty value.
        EXPECT_EQ(state.version, expected.version) << c.text;
        EXPECT_EQ(state.ecc, expected.ecc) << c.text;
    }
}
