#include "quiz/Utf8Text.h"

#include <QString>

namespace utf8 {
namespace {

bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

std::size_t ContinuationCount(unsigned char lead) {
    if (lead >= 0xC0 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 3;
    return 0;
}

// The code point of a complete sequence, or -1 for a stray byte.
long CodePoint(std::string_view ch) {
    const auto lead = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1)
        return lead < 0x80 ? lead : -1;
    long value = lead & (0x7F >> ch.size());
    for (std::size_t i = 1; i < ch.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(ch[i]) & 0x3F);
    return value;
}

// Where the character that ends at `end` starts; `begin` and `end` are
// character boundaries. Every byte that is not a continuation byte starts a
// character, so the start is the last such byte within reach, provided its
// sequence ends exactly at `end`; otherwise the last byte is a stray
// continuation byte, a character of its own.
std::size_t LastCharacterStart(std::string_view text, std::size_t begin, std::size_t end) {
    const std::size_t reach = end - begin < 4 ? begin : end - 4;
    for (std::size_t start = end; start-- > reach;) {
        if (IsContinuation(static_cast<unsigned char>(text[start])))
            continue;
        return start + CharacterLength(text, start) == end ? start : end - 1;
    }
    return end - 1;
}

// Byte offset of character `index` (counting from 0), or text.size().
std::size_t OffsetOf(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (; index > 0 && pos < text.size(); --index)
        pos += CharacterLength(text, pos);
    return pos;
}

enum class Case { Upper, Lower };

char AsciiCase(char c, Case target) {
    if (target == Case::Upper && c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (target == Case::Lower && c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// Maps every character that Qt decodes losslessly; stray bytes and sequences
// Qt rejects (overlong forms, surrogates) are copied as they are.
std::string MapCase(std::string_view text, Case target) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0, len = 0; pos < text.size(); pos += len) {
        len = CharacterLength(text, pos);
        const std::string_view ch = text.substr(pos, len);
        if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
            result += AsciiCase(ch[0], target);
            continue;
        }
        const QString decoded = QString::fromUtf8(ch.data(), static_cast<qsizetype>(ch.size()));
        const QByteArray roundTrip = decoded.toUtf8();
        if (CodePoint(ch) < 0 || std::string_view(roundTrip.constData(), roundTrip.size()) != ch)
            result += ch;
        else
            result += (target == Case::Upper ? decoded.toUpper() : decoded.toLower()).toStdString();
    }
    return result;
}

} // namespace

bool IsBlank(std::string_view ch) {
    const long cp = CodePoint(ch);
    if (cp < 0)
        return false;
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x200E || cp == 0x200F ||
           cp == 0x2007 || cp == 0x2026 || cp == 0xFEFF;
}

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    const std::size_t more = ContinuationCount(static_cast<unsigned char>(text[pos]));
    if (more == 0 || pos + more >= text.size())
        return 1;
    for (std::size_t i = 1; i <= more; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i])))
            return 1;
    return more + 1;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos))
        ++count;
    return count;
}

std::string_view Characters(std::string_view text, std::size_t first, std::size_t count) {
    if (first < 1)
        first = 1;
    const std::size_t begin = OffsetOf(text, first - 1);
    const std::string_view rest = text.substr(begin);
    return rest.substr(0, OffsetOf(rest, count));
}

std::string_view CharactersFrom(std::string_view text, std::size_t first) {
    return text.substr(OffsetOf(text, first < 1 ? 0 : first - 1));
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t len = CharacterLength(text, begin);
        if (!IsBlank(text.substr(begin, len)))
            break;
        begin += len;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = LastCharacterStart(text, begin, end);
        if (!IsBlank(text.substr(start, end - start)))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::string UpperCase(std::string_view text) {
    return MapCase(text, Case::Upper);
}

std::string LowerCase(std::string_view text) {
    return MapCase(text, Case::Lower);
}

} // namespace utf8
