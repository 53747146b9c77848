/*
 * Packs each QSO into bytes appended to large blocks of mapped pages, recording for each its sort
 * key and place in an Entry. add packs in file order; finish either drops the entries, when the
 * keys came in time order, or stable-sorts them by key; forEachQso then unpacks the QSOs in time
 * order, giving blocks back as it goes when it can.
 */
#include "host/logged_qsos.h"

#include "host/time_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace ubaspring {
namespace {

// A block takes the QSOs of about 16,000 lines of a log.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// The texts of a QSO in the order they are packed.
constexpr std::array<std::string QsoFields::*, 9> kTexts = {
    &QsoFields::ownCall,          &QsoFields::call,        &QsoFields::mode,
    &QsoFields::rstSent,          &QsoFields::rstReceived, &QsoFields::exchangeSent,
    &QsoFields::exchangeReceived, &QsoFields::prefix,      &QsoFields::band};

// Bits of the one flags byte packed after the frequency.
constexpr unsigned char kFrequencyFromBand = 1;
constexpr unsigned char kHasTime = 2;

template <typename T> char* packValue(char* out, const T& value) {
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}

template <typename T> T unpackValue(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
}

// A text's length in groups of seven bits, one byte for most texts of a QSO, then its bytes.
constexpr std::size_t kMostLengthBytes = (sizeof(std::size_t) * 8 + 6) / 7;

// The length goes low seven bits first, the high bit set while more groups follow: 300 packs as
// 0xAC then 0x02, and any length under 128 takes one byte.
char* packText(char* out, const std::string& text) {
    std::size_t length = text.size();
    do {
        const auto group = static_cast<unsigned char>(length & 0x7f);
        length >>= 7;
        *out++ = static_cast<char>(length != 0 ? group | 0x80 : group);
    } while (length != 0);
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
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

// The most bytes a QSO can take packed.
std::size_t packedBound(const QsoFields& qso) {
    // Counts the time's bytes even without a time and the longest length prefix for every text, so
    // add can reserve room before packing.
    std::size_t bytes = sizeof(unsigned) + 1 + sizeof(double) + sizeof(std::int32_t);
    for (const auto text : kTexts) {
        bytes += kMostLengthBytes + (qso.*text).size();
    }
    return bytes;
}

// Packs qso at out, which has room for packedBound(qso) bytes; returns where it ends.
char* pack(char* out, const QsoFields& qso) {
    out = packValue(out, qso.frequencyHz);
    *out++ = static_cast<char>((qso.frequencyFromBand ? kFrequencyFromBand : 0) |
                               (qso.time ? kHasTime : 0));
    if (qso.time) {
        out = packValue(out, qso.time->m_dt);
        out = packValue(out, qso.time->m_status);
    }
    for (const auto text : kTexts) {
        out = packText(out, qso.*text);
    }
    return out;
}

// Unpacks the QSO at at into qso; returns where the next one starts.
const char* unpack(const char* at, QsoFields& qso) {
    // Must read the fields in the order pack wrote them, kTexts included.
    qso.frequencyHz = unpackValue<unsigned>(at);
    const auto flags = static_cast<unsigned char>(*at++);
    qso.frequencyFromBand = (flags & kFrequencyFromBand) != 0;
    // qso is reused across calls, so a time left from the previous QSO is cleared when this one
    // has none.
    qso.time.reset();
    if ((flags & kHasTime) != 0) {
        const double day = unpackValue<double>(at);
        qso.time = COleDateTime{day, unpackValue<std::int32_t>(at)};
    }
    for (const auto text : kTexts) {
        unpackText(at, qso.*text);
    }
    qso.problems.clear();
    return at;
}

} // namespace

// Anonymous private pages, given back with munmap in release; a failed mapping is reported as
// std::bad_alloc.
LoggedQsos::Block::Block(std::size_t capacity) : capacity_(capacity) {
    void* pages =
        ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char*>(pages);
}

LoggedQsos::Block::~Block() {
    release();
}

void LoggedQsos::Block::release() {
    if (data_ != nullptr) {
        ::munmap(data_, capacity_);
    }
    data_ = nullptr;
    capacity_ = 0;
    size_ = 0;
}

// other is left without pages, so its destructor does not unmap the ones taken over.
LoggedQsos::Block::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(other.capacity_), size_(other.size_) {}

LoggedQsos::Block& LoggedQsos::Block::operator=(Block&& other) noexcept {
    // Swapping hands this block's old pages to other, whose destructor unmaps them.
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(size_, other.size_);
    return *this;
}

std::int64_t LoggedQsos::add(const QsoFields& qso) {
    const std::int64_t key = order_.keyOf(qso.time);
    const std::size_t bound = packedBound(qso);
    // A new block is started when the bound does not fit in the last one's free room; a QSO larger
    // than kBlockBytes gets a block of its own size.
    if (blocks_.empty() || blocks_.back().size() + bound > blocks_.back().capacity()) {
        blocks_.emplace_back(std::max(kBlockBytes, bound));
    }
    Block& block = blocks_.back();
    const std::size_t start = block.size();
    entries_.push_back(
        {key, static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(start)});
    // The block's size grows by the bytes actually packed, which can be fewer than the bound.
    block.setSize(static_cast<std::size_t>(pack(block.data() + start, qso) - block.data()));
    return key;
}

QsoFields LoggedQsos::inFileOrder(std::size_t index) const {
    QsoFields qso;
    // at throws for an index past the QSOs added; after finish the entries can be gone or
    // reordered.
    const Entry& entry = entries_.at(index);
    unpack(blocks_[entry.block].data() + entry.offset, qso);
    return qso;
}

void LoggedQsos::finish() {
    // Taken before the entries may be dropped, since size must still answer afterwards.
    count_ = entries_.size();
    if (order_.inOrder()) {
        // The blocks hold the QSOs one after the other, in the order they are handed on.
        std::vector<Entry>().swap(entries_);
        return;
    }
    std::vector<std::int64_t> keys(entries_.size());
    std::transform(entries_.begin(), entries_.end(), keys.begin(),
                   [](const Entry& entry) { return entry.key; });
    // Computed on the keys in file order, before the sort changes it.
    moved_ = qsosToMove(keys);
    // Equal times keep their file order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

void LoggedQsos::forEachQso(const std::function<void(QsoFields& qso)>& take, bool release) {
    QsoFields qso;
    if (order_.inOrder()) {
        for (Block& block : blocks_) {
            // In time order the packed bytes are read straight through, and each block can be
            // released once its QSOs are handed on.
            for (const char* at = block.data(); at != block.data() + block.size();) {
                at = unpack(at, qso);
                take(qso);
            }
            if (release) {
                block.release();
            }
        }
    } else {
        // Sorted entries jump between blocks, so none can be released until all are handed on.
        for (const Entry& entry : entries_) {
            unpack(blocks_[entry.block].data() + entry.offset, qso);
            take(qso);
        }
    }
    if (release) {
        // Swapping with empty vectors frees their storage, which clear would keep.
        std::vector<Block>().swap(blocks_);
        std::vector<Entry>().swap(entries_);
    }
}

} // namespace ubaspring
