/*
 * Turns WAV bytes, or a file holding them, into samples, and refuses all but PCM mono 16-bit with
 * a WavRefusal that carries the fault and its reason. A file is first read into memory up to one
 * byte over the limit; from there both ways share one parser. It checks the RIFF header, walks the
 * chunks, remembers the format and the data, and converts the samples only when both are known, so
 * the two may come in either order. The parser keeps views, not copies: the bytes must outlive it.
 */
#include "errors/Error.h"
#include "files/RegularFile.h"
#include "files/SystemReason.h"
#include "sounds/Recording.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace sounds {
namespace {

using errors::Error;
using errors::Kind;

// What a refusal of a recording's contents ends with: how to get one the quiz
// can play.
constexpr const char* kConvert =
    "Bitte die Aufnahme als WAV-Datei (PCM, Mono, 16 Bit) speichern oder mit "
    "„lumivora-katalog ton NAME DATEI“ umwandeln lassen.";
constexpr const char* kRecordAgain = "Bitte den Namen neu aufnehmen.";
constexpr const char* kShorter =
    "Bitte kürzer aufnehmen; „lumivora-katalog ton NAME DATEI“ schneidet dabei die Stille am "
    "Anfang und Ende ab.";

// The tail of the sub-format GUID of a WAVE_FORMAT_EXTENSIBLE header; its
// first two bytes are the format number.
constexpr std::array<unsigned char, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr unsigned kFormatPcm = 1;
// Says that the real format number stands further on in the header, at byte 24 of the chunk.
constexpr unsigned kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 48000;

// Low byte first: 0x40 0x1F gives 0x1F40, 8000. The casts keep bytes from 0x80 up from turning
// negative. Nothing is checked here; the caller makes sure that both bytes exist.
unsigned Le16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Low half first: 0x80 0xBB 0x00 0x00 gives 0xBB80, 48000. Four bytes must be there.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(Le16(bytes, at)) |
           static_cast<std::uint32_t>(Le16(bytes, at + 2)) << 16;
}

// A codec a parent may have met, by its number in the format header.
std::string CodecName(unsigned format) {
    switch (format) {
    case 2:
    case 0x11:
        return "ADPCM";
    case 3:
        return "Gleitkomma";
    case 6:
        return "A-law";
    case 7:
        return "µ-law";
    case 0x50:
        return "MPEG";
    case 0x55:
        return "MP3";
    default:
        return "Nr. " + std::to_string(format);
    }
}

// `byteRate` and `blockAlign` follow from the other fields and serve only to catch a header that
// contradicts itself.
struct Format {
    unsigned channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    unsigned blockAlign = 0;
    unsigned bits = 0;
};

// Parses one recording, once: a second Read() would find format_ already set and refuse the bytes
// for having two formats.
class Reader {
public:
    Reader(std::string_view bytes, std::string subject)
        : bytes_(bytes), subject_(std::move(subject)) {}

    Recording Read() {
        // The longest recording allowed, 10 seconds at 48000 Hz, has 960000 bytes of samples and
        // stays below this limit.
        if (bytes_.size() > kMaxRecordingBytes)
            Refuse(WavFault::TooLong, "ist größer als 1 MiB.", kShorter);
        // The length is tested first, because substr throws when its start lies beyond the end.
        if (bytes_.size() < 12 || bytes_.substr(0, 4) != "RIFF" || bytes_.substr(8, 4) != "WAVE")
            Refuse(WavFault::Damaged, "ist keine WAV-Datei.", kConvert);
        // The size field leaves out its own four bytes and the four of "RIFF". The sum is made in
        // 64 bits, since a size close to 4 GiB would wrap round to a small number in 32. Bytes
        // after this end are ignored.
        const std::uint64_t riffEnd = std::uint64_t{Le32(bytes_, 4)} + 8;
        if (riffEnd > bytes_.size())
            Damaged("ist unvollständig oder gibt eine falsche Größe an");
        ReadChunks(static_cast<std::size_t>(riffEnd));
        if (!format_)
            Damaged("hat keine Formatangabe");
        if (!data_)
            Damaged("enthält keine Tonspur");
        return Samples();
    }

private:
    [[noreturn]] void Refuse(WavFault fault, const std::string& reason, const char* fix) const {
        // The reason is passed on its own as well, without subject and advice, for callers that
        // word the message themselves.
        throw WavRefusal(Kind::Refused, fault, subject_ + " " + reason + " " + fix, reason);
    }

    [[noreturn]] void Damaged(const std::string& what) const {
        Refuse(WavFault::Damaged, what + " (beschädigt).", kConvert);
    }

    [[noreturn]] void WrongFormat(const std::string& reason) const {
        Refuse(WavFault::WrongFormat, reason, kConvert);
    }

    // Walks the chunks of the RIFF body, which ends at `end`; every size is
    // checked against the bytes before it is used.
    void ReadChunks(std::size_t end) {
        // Starts after the 12 bytes of the RIFF header. If the stated size ends before that, the
        // loop does not run and Read() reports the missing format.
        std::size_t at = 12;
        while (at < end) {
            if (end - at < 8)
                Damaged("endet mitten in einem Abschnitt");
            const std::string_view id = bytes_.substr(at, 4);
            const std::uint32_t size = Le32(bytes_, at + 4);
            at += 8;
            // Compared with what is left rather than as a sum, so that a huge size cannot
            // overflow. `at` is at most `end` here, which keeps the subtraction from wrapping.
            if (size > end - at)
                Damaged("ist unvollständig oder gibt eine falsche Größe an");
            const std::string_view body = bytes_.substr(at, size);
            // Chunks of other kinds, such as titles or notes, are passed over.
            if (id == "fmt ")
                ReadFormat(body);
            else if (id == "data")
                ReadData(body);
            // An odd-sized chunk is followed by one byte of padding, which
            // some programs leave off at the very end.
            at += size + (size % 2);
        }
    }

    void ReadFormat(std::string_view body) {
        if (format_)
            Damaged("hat zwei Formatangaben");
        if (body.size() < 16)
            Damaged("hat eine zu kurze Formatangabe");
        unsigned tag = Le16(body, 0);
        if (tag == kFormatExtensible) {
            // The extension has to be at least 22 bytes long and begins at byte 18, which makes 40
            // bytes in all.
            if (body.size() < 40 || Le16(body, 16) < 22)
                Damaged("hat eine zu kurze Formatangabe");
            // The GUID fills bytes 24 to 39: the format number first, then the 14 bytes compared
            // here. Only with this tail does the number mean the same as in a plain header.
            if (body.substr(26, 14) !=
                std::string_view(reinterpret_cast<const char*>(kGuidTail.data()), kGuidTail.size()))
                WrongFormat("ist in einem unbekannten Format gespeichert.");
            tag = Le16(body, 24);
        }
        // Tested before the other fields, so that a compressed file is refused by its codec's name
        // and not for an odd number of bits.
        if (tag != kFormatPcm)
            WrongFormat("ist im Format " + CodecName(tag) +
                        " gespeichert; Lumivora braucht unkomprimiertes PCM.");
        format_ =
            Format{Le16(body, 2), Le32(body, 4), Le32(body, 8), Le16(body, 12), Le16(body, 14)};
        Check(*format_);
    }

    void Check(const Format& f) const {
        if (f.channels == 2)
            WrongFormat("ist eine Stereo-Aufnahme; Lumivora braucht Mono.");
        if (f.channels != 1)
            WrongFormat("hat " + std::to_string(f.channels) + " Kanäle; Lumivora braucht Mono.");
        if (f.bits != 16)
            WrongFormat("hat " + std::to_string(f.bits) +
                        " Bit je Abtastwert; Lumivora braucht 16 Bit.");
        if (f.rate < kMinRate || f.rate > kMaxRate)
            WrongFormat("hat " + std::to_string(f.rate) +
                        " Abtastwerte je Sekunde; Lumivora braucht 8000 bis 48000.");
        // Comes last because it relies on mono and 16 bits: a sample then takes 2 bytes, and 44100
        // Hz needs a byte rate of 88200.
        if (f.blockAlign != 2 || f.byteRate != f.rate * 2)
            Damaged("hat widersprüchliche Formatangaben");
    }

    void ReadData(std::string_view body) {
        if (data_)
            Damaged("hat zwei Tonspuren");
        data_ = body;
    }

    // Needs both format_ and data_, which Read() has made sure of.
    Recording Samples() const {
        const std::string_view data = *data_;
        if (data.size() % 2 != 0)
            Damaged("endet mitten in einem Abtastwert");
        if (data.empty())
            Refuse(WavFault::Empty, "ist leer (0 Sekunden).", kRecordAgain);
        const std::size_t count = data.size() / 2;
        // At 8000 Hz, 80000 samples are just allowed. The seconds shown are rounded up, so 80001
        // samples are reported as 11 and not as a permitted 10.
        if (count > std::size_t{format_->rate} * kMaxRecordingSeconds)
            Refuse(WavFault::TooLong,
                   "dauert " + std::to_string((count + format_->rate - 1) / format_->rate) +
                       " Sekunden; eine Aufnahme darf höchstens 10 Sekunden dauern.",
                   kShorter);
        Recording recording;
        recording.sampleRate = static_cast<int>(format_->rate);
        recording.samples.resize(count);
        // The cast brings back the sign: 0xFFFF becomes -1.
        for (std::size_t i = 0; i < count; ++i)
            recording.samples[i] = static_cast<std::int16_t>(Le16(data, 2 * i));
        return recording;
    }

    std::string_view bytes_;
    std::string subject_;
    // Empty until the chunk has been met, which is how a missing or a second one is noticed. For
    // data_ this also tells no sound chunk from one of zero bytes.
    std::optional<Format> format_;
    std::optional<std::string_view> data_;
};

std::string Quoted(const std::string& shown) {
    return "„" + shown + "“";
}

// For failures before the contents are looked at: the caller picks the kind, and the advice on
// converting is left out.
[[noreturn]] void RefuseFile(Kind kind, WavFault fault, const std::string& shown,
                             const std::string& reason) {
    throw WavRefusal(kind, fault, Quoted(shown) + " " + reason, reason);
}

std::string SystemReason(int error) {
    return files::SystemReason(std::error_code(error, std::generic_category()));
}

// The file's bytes, one more than a recording may have at most, so that a
// larger file is refused by its size without reading it all.
std::string ReadBounded(const std::filesystem::path& file, const std::string& shown) {
    const OpenedFile opened = OpenRegularFile(file.string());
    // The kind of file is judged first, while the system reports no error; then comes the missing
    // file, then every other error in the system's words.
    if (opened.error == 0 && opened.kind == FileKind::Directory)
        RefuseFile(Kind::Unreadable, WavFault::NotAFile, shown,
                   "ist ein Ordner, keine Aufnahme. Bitte den Ordner umbenennen.");
    if (opened.error == 0 && !opened.Ok())
        RefuseFile(Kind::Unreadable, WavFault::NotAFile, shown,
                   "ist keine gewöhnliche Datei. Bitte sie umbenennen oder entfernen.");
    if (opened.error == ENOENT)
        RefuseFile(Kind::NotFound, WavFault::NotAFile, shown, "gibt es nicht.");
    if (!opened.Ok())
        RefuseFile(Kind::Unreadable, WavFault::Unreadable, shown,
                   "lässt sich nicht öffnen: " + SystemReason(opened.error) + ".");
    std::string bytes(kMaxRecordingBytes + 1, '\0');
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so it goes on until the buffer is full or
    // the file ends.
    while (got < bytes.size()) {
        const ssize_t n = opened.file.Read(bytes.data() + got, bytes.size() - got);
        if (n < 0)
            RefuseFile(Kind::Unreadable, WavFault::Unreadable, shown,
                       "lässt sich nicht lesen: " + SystemReason(errno) + ".");
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // A file over the limit leaves exactly one byte too many here, and the size test in Read()
    // refuses it.
    bytes.resize(got);
    return bytes;
}

} // namespace

Recording ReadWav(std::string_view bytes) {
    return Reader(bytes, "Die Aufnahme").Read();
}

Recording ReadWavFile(const std::filesystem::path& file) {
    return ReadWavFile(file, file.string());
}

Recording ReadWavFile(const std::filesystem::path& file, const std::string& shownAs) {
    // Must stay alive until Read() returns, as the parser only points into it; the recording
    // returned has samples of its own.
    const std::string bytes = ReadBounded(file, shownAs);
    return Reader(bytes, Quoted(shownAs)).Read();
}

} // namespace sounds
