#include "quizfolder/EntryText.h"

#include "quiz/Utf8Text.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <cstdio>

namespace quizfolder {

std::string FormatEntry(std::string_view name, int pictures, int group, std::string_view extras) {
    std::string line(name);
    const std::size_t columns = utf8::CharacterCount(name);
    if (columns < NameColumns)
        line.append(NameColumns - columns, ' ');
    line += static_cast<char>('0' + pictures);
    line += ' ';
    line += static_cast<char>('0' + group);
    if (!extras.empty()) {
        line += ' ';
        line += extras;
    }
    return line;
}

namespace {

// Qt's decoder also refuses what the column rule still counts as a
// character: overlong forms, surrogates, code points past U+10FFFF. One
// decoder for all characters of a text, into a buffer on the stack: a text
// may be a whole line of megabytes.
class Utf8Check {
public:
    bool Valid(std::string_view ch) {
        if (static_cast<unsigned char>(ch[0]) < 0x80)
            return true;
        decoder_.resetState();
        QChar decoded[8];
        decoder_.appendToBuffer(decoded,
                                QByteArrayView(ch.data(), static_cast<qsizetype>(ch.size())));
        return !decoder_.hasError();
    }

private:
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom};
};

} // namespace

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
    Utf8Check check;
    std::size_t index = 0;
    for (std::size_t pos = 0; pos < text.size(); ++index) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) { // ASCII: valid, one byte
            ++pos;
            continue;
        }
        const std::size_t length = utf8::CharacterLength(text, pos);
        if (!check.Valid(text.substr(pos, length)))
            return index;
        pos += length;
    }
    return std::nullopt;
}

std::string Printable(std::string_view text) {
    Utf8Check check;
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8::CharacterLength(text, pos);
        const std::string_view ch = text.substr(pos, length);
        pos += length;
        const auto byte = static_cast<unsigned char>(ch[0]);
        // C1 controls (U+0080..U+009F) too: some terminals obey them as well.
        const bool c1 = ch.size() == 2 && byte == 0xC2 && static_cast<unsigned char>(ch[1]) <= 0x9F;
        if (ch == "\t") {
            printable += "\\t";
        } else if ((ch.size() == 1 && (byte < 0x20 || byte == 0x7F)) || c1 || !check.Valid(ch)) {
            for (const char c : ch) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                printable += hex;
            }
        } else {
            printable += ch;
        }
    }
    return printable;
}

std::string Quoted(std::string_view text) {
    return "„" + Printable(text) + "“";
}

} // namespace quizfolder
