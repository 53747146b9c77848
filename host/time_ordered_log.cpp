/*
 * Reads a log once, packing each QSO into one string and noting its sort key and start offset as
 * an Entry. Sorting the entries by key, then offset, gives the worked order. forEachQso unpacks
 * the QSOs in that order. The packed form is a frequency, a flag byte, an optional time, then nine
 * length-prefixed texts; problems are not kept.
 */
#include "host/time_ordered_log.h"

#include "host/time_order.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ubaspring {
namespace {

// The texts of a QSO in the order they are packed.
constexpr std::array<std::string QsoFields::*, 9> kTexts = {
    &QsoFields::ownCall,          &QsoFields::call,        &QsoFields::mode,
    &QsoFields::rstSent,          &QsoFields::rstReceived, &QsoFields::exchangeSent,
    &QsoFields::exchangeReceived, &QsoFields::prefix,      &QsoFields::band};

// Bits of the flag byte that follows the frequency.
constexpr unsigned char kFrequencyFromBand = 1;
constexpr unsigned char kHasTime = 2;

// Raw bytes in this machine's layout; they are only read back by unpackValue in the same process.
template <typename T> void packValue(std::string& out, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <typename T> T unpackValue(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
}

// A text's length in seven-bit groups, most texts of a QSO taking one byte, then its bytes.
void packText(std::string& out, const std::string& text) {
    // Seven bits per byte, low group first, high bit set while more follow: a length of 300 packs
    // as 172 (44 | 0x80) then 2; lengths under 128 take one byte.
    std::size_t length = text.size();
    do {
        const auto group = static_cast<unsigned char>(length & 0x7f);
        length >>= 7;
        out.push_back(static_cast<char>(length != 0 ? group | 0x80 : group));
    } while (length != 0);
    out += text;
}

void unpackText(const char*& at, std::string& text) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto group = static_cast<unsigned char>(*at++);
        length |= static_cast<std::size_t>(group & 0x7f) << shift;
        if ((group & 0x80) == 0) {
            break;
        }
    }
    text.assign(at, length);
    at += length;
}

// The field order here must match unpack exactly, since nothing in the block marks where a field
// starts.
void pack(std::string& out, const QsoFields& qso) {
    packValue(out, qso.frequencyHz);
    const unsigned char flags =
        (qso.frequencyFromBand ? kFrequencyFromBand : 0) | (qso.time ? kHasTime : 0);
    out.push_back(static_cast<char>(flags));
    if (qso.time) {
        packValue(out, qso.time->m_dt);
        packValue(out, qso.time->m_status);
    }
    for (const auto text : kTexts) {
        packText(out, qso.*text);
    }
}

void unpack(const char* at, QsoFields& qso) {
    qso.frequencyHz = unpackValue<unsigned>(at);
    const auto flags = static_cast<unsigned char>(*at++);
    qso.frequencyFromBand = (flags & kFrequencyFromBand) != 0;
    // The QsoFields is reused, so a QSO without a time must not keep the previous one's.
    qso.time.reset();
    if ((flags & kHasTime) != 0) {
        const double day = unpackValue<double>(at);
        qso.time = COleDateTime{day, unpackValue<std::int32_t>(at)};
    }
    for (const auto text : kTexts) {
        unpackText(at, qso.*text);
    }
    qso.problems.clear(); // told when the record was read
}

} // namespace

TimeOrderedLog::TimeOrderedLog(LogFile& log, const PrefixLookup& prefixOf, const Say& say) {
    TimeOrderWatch watch;
    std::vector<std::int64_t> keys;
    log.forEachQso(prefixOf, say, [&](QsoFields& qso, std::size_t) {
        const std::int64_t key = watch.keyOf(qso.time);
        // The offset is taken before packing, so it points at this QSO's first byte.
        entries_.push_back({key, packed_.size()});
        keys.push_back(key);
        pack(packed_, qso);
    });
    // Counted on the keys in file order, before the entries are sorted.
    moved_ = qsosToMove(keys);
    keys = {};
    packed_.shrink_to_fit();
    // Offsets grow in file order, so breaking ties on them keeps equal keys in file order, as a
    // stable sort would.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.offset < b.offset;
    });
}

void TimeOrderedLog::forEachQso(const std::function<void(QsoFields& qso)>& take) const {
    QsoFields qso;
    for (const Entry& entry : entries_) {
        // The reference passed to take is overwritten by the next QSO.
        unpack(packed_.data() + entry.offset, qso);
        take(qso);
    }
}

} // namespace ubaspring
