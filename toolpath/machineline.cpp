// The line the machine reads, and the characters that must never travel inside one.
#include "machineline.h"

std::optional<char> MachineLine::realtimeAlone(const QString& typed)
{
    if (typed.size() != 1 || typed.at(0).unicode() > 0xFF)
        return std::nullopt;
    const char byte = static_cast<char>(typed.at(0).unicode());
    return isRealtime(byte) ? std::optional<char>(byte) : std::nullopt;
}

QString MachineLine::of(const QString& raw)
{
    QString kept;
    kept.reserve(raw.size());
    bool inComment = false;
    for (const QChar c : raw) {
        if (inComment) {
            inComment = c != u')';
            continue;
        }
        if (c == u';')
            break;
        if (c == u'(') {
            inComment = true;
            continue;
        }
        kept.append(c);
    }
    return kept.trimmed().toUpper();
}

std::optional<QChar> MachineLine::strayCharacter(const QString& line)
{
    for (const QChar c : line) {
        const char16_t code = c.unicode();
        if ((code < 0x80 && isRealtime(static_cast<char>(code))) || code > 0x7E || (code < 0x20 && code != u'\t'))
            return c;
    }
    return std::nullopt;
}

QString MachineLine::nameOf(QChar character)
{
    const char16_t code = character.unicode();
    if (code > 0x20 && code < 0x7F)
        return QStringLiteral("\"%1\"").arg(character);
    return QString::asprintf("0x%02X", static_cast<unsigned>(code));
}
