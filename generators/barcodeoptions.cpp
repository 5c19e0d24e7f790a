// The barcode options text and the words the dialog's controls stand for.
#include "barcodeoptions.h"

#include <QRegularExpression>

namespace {
const char* const kFlagWords[kBarcodeFlagCount] = {"includetext",        "guardwhitespace", "includecheck",
                                                   "includecheckintext", "parse",           "parsefnc"};
const QLatin1String kEccKey("eclevel");

// Whole words only: "includecheck" never matches inside "includecheckintext", nor "parse" inside "parsefnc".
const QRegularExpression& flagPattern(int i)
{
    static const QRegularExpression patterns[kBarcodeFlagCount] = {
        QRegularExpression(QStringLiteral("\\bincludetext\\b")),
        QRegularExpression(QStringLiteral("\\bguardwhitespace\\b")),
        QRegularExpression(QStringLiteral("\\bincludecheck\\b")),
        QRegularExpression(QStringLiteral("\\bincludecheckintext\\b")),
        QRegularExpression(QStringLiteral("\\bparse\\b")),
        QRegularExpression(QStringLiteral("\\bparsefnc\\b")),
    };
    return patterns[i];
}

QString escapedKey(const QString& key) { return QStringLiteral("\\b") + QRegularExpression::escape(key); }

// The value of "key=value", as the choice box compares it; none when the text has no such option.
std::optional<QString> valueOf(const QString& text, const QString& key)
{
    const QRegularExpressionMatch match =
        QRegularExpression(escapedKey(key) + QStringLiteral("=(\\S*)\\b")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// No value removes the option; a value replaces it where the text has one, else it is appended.
void writeValue(QString& text, const QString& key, const std::optional<QString>& value)
{
    const QRegularExpression option(escapedKey(key) + QStringLiteral("=\\S*\\b"));
    if (!value) {
        text.replace(option, QStringLiteral(" "));
        return;
    }
    // The replacement is literal text: a backslash in a typed value must not read as a back-reference.
    const QString written = key + QLatin1Char('=') + *value;
    if (QRegularExpression(escapedKey(key) + QStringLiteral("=.*\\b")).match(text).hasMatch()) {
        QString out;
        qsizetype from = 0;
        for (auto it = option.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(text).mid(from, m.capturedStart() - from);
            out += written;
            from = m.capturedEnd();
        }
        out += QStringView(text).mid(from);
        text = out;
    } else {
        text += QLatin1Char(' ') + written;
    }
}
} // namespace

QString BarcodeOptions::word(BarcodeFlag flag) { return QLatin1String(kFlagWords[static_cast<int>(flag)]); }

BarcodeOptionState BarcodeOptions::read(const QString& text, const QString& versionKey)
{
    BarcodeOptionState state;
    for (int i = 0; i < kBarcodeFlagCount; ++i)
        state.flags[i] = flagPattern(i).match(text).hasMatch();
    state.version = valueOf(text, versionKey);
    state.ecc = valueOf(text, kEccKey);
    return state;
}

QString BarcodeOptions::write(const QString& text, const BarcodeOptionState& state, const QString& versionKey)
{
    QString out = text;
    for (int i = 0; i < kBarcodeFlagCount; ++i) {
        const bool present = flagPattern(i).match(out).hasMatch();
        if (state.flags[i] && !present)
            out += QLatin1Char(' ') + QLatin1String(kFlagWords[i]);
        else if (!state.flags[i])
            out.replace(flagPattern(i), QStringLiteral(" "));
    }
    writeValue(out, versionKey, state.version);
    writeValue(out, kEccKey, state.ecc);
    return out.simplified();
}
