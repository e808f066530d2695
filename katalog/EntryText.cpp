/*
 * Builds one catalogue line in fixed columns and finds the first character in a text that Qt's
 * UTF-8 decoder refuses. Both functions count characters with the utf8 helpers, so columns and
 * indices agree where characters take several bytes.
 */
#include "katalog/EntryText.h"

#include "quiz/Utf8Text.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace katalog {

std::string FormatEntry(std::string_view name, int pictures, int group, std::string_view extras) {
    std::string line(name);
    // Padding goes by characters, not bytes: "Äpfel" is 6 bytes but 5 characters and gets 10
    // spaces, which puts the count in column 16.
    const std::size_t columns = utf8::CharacterCount(name);
    if (columns < NameColumns)
        line.append(NameColumns - columns, ' ');
    // The column holds one digit, so the value must be 0 to 9; the same goes for the group.
    line += static_cast<char>('0' + pictures);
    line += ' ';
    line += static_cast<char>('0' + group);
    if (!extras.empty()) {
        line += ' ';
        line += extras;
    }
    return line;
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
    std::size_t index = 0;
    // `pos` moves in bytes, `index` in characters.
    for (std::size_t pos = 0; pos < text.size(); ++index) {
        const std::size_t length = utf8::CharacterLength(text, pos);
        if (static_cast<unsigned char>(text[pos]) >= 0x80) {
            // Qt's decoder also refuses what the column rule still counts as a
            // character: overlong forms, surrogates, code points past U+10FFFF.
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless |
                                       QStringDecoder::Flag::ConvertInitialBom);
            const QString decoded =
                decoder.decode(QByteArrayView(text.data() + pos, static_cast<qsizetype>(length)));
            if (decoder.hasError())
                return index;
        }
        pos += length;
    }
    return std::nullopt;
}

} // namespace katalog
