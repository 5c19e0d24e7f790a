// The barcode options text ("includetext eclevel=M version=5") and the words the dialog's controls stand for:
// reading the controls' state out of the text, and writing a control change back into it.
#pragma once

#include <QString>
#include <optional>

// The words of the six check boxes, in the order they are written.
enum class BarcodeFlag { IncludeText, GuardWhitespace, IncludeCheck, IncludeCheckInText, Parse, ParseFunctions };
constexpr int kBarcodeFlagCount = 6;

// What the check boxes and the two choice boxes show.
struct BarcodeOptionState {
    bool flags[kBarcodeFlagCount] = {false, false, false, false, false, false};
    // No value for "Auto": the option is absent from the text. An empty value writes "key=".
    std::optional<QString> version;
    std::optional<QString> ecc;

    bool flag(BarcodeFlag f) const { return flags[static_cast<int>(f)]; }
    void setFlag(BarcodeFlag f, bool on) { flags[static_cast<int>(f)] = on; }
};

namespace BarcodeOptions {
// The option word of a check box.
QString word(BarcodeFlag flag);
// The state the text describes; the values are as typed (the dialog shows "Auto" for one it does not list).
// versionKey is the encoder's version word ("version", "layers", "columns").
BarcodeOptionState read(const QString& text, const QString& versionKey);
// The text with the controls' state written in: words of checked boxes appended when absent, those of unchecked
// ones removed, the two values replaced or appended or removed; other options kept; white space collapsed.
QString write(const QString& text, const BarcodeOptionState& state, const QString& versionKey);
} // namespace BarcodeOptions
