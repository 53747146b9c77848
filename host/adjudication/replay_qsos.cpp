#include "host/adjudication/replay_qsos.h"

#include <cstring>

namespace ubaspring::adjudication {
namespace {

// What a QSO's first byte says of its time.
constexpr char kHasTime = 1;
constexpr char kTimeNotValid = 2; // its status follows the day count

template <typename Value> void appendValue(std::vector<char>& bytes, const Value& value) {
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <typename Value> Value readValue(const char*& at) {
    Value value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

} // namespace

// A QSO: the time byte, the byte of texts that repeat the QSO before's, the day count and the
// status where the time byte says so, the frequency, then each text that does not repeat,
// NUL-terminated. A text is kept up to its first NUL, as much of it as the plug-in sees.
void ReplayQsos::append(const QsoFields& qso) {
    const std::string_view texts[kTexts] = {qso.ownCall,          qso.call,        qso.mode,
                                            qso.rstSent,          qso.rstReceived, qso.exchangeSent,
                                            qso.exchangeReceived, qso.band};
    char timeByte = 0;
    if (qso.time) {
        timeByte =
            qso.time->m_status == stats::kDateTimeValid ? kHasTime : kHasTime | kTimeNotValid;
    }
    bytes_.push_back(timeByte);
    const std::size_t repeatsAt = bytes_.size();
    bytes_.push_back(0);
    if (qso.time) {
        appendValue(bytes_, qso.time->m_dt);
        if ((timeByte & kTimeNotValid) != 0) {
            appendValue(bytes_, qso.time->m_status);
        }
    }
    appendValue(bytes_, qso.frequencyHz);
    unsigned repeats = 0;
    for (std::size_t place = 0; place < kTexts; ++place) {
        const std::string_view text = texts[place].substr(0, texts[place].find('\0'));
        if (count_ > 0 &&
            text == std::string_view(bytes_.data() + previousAt_[place], previousLength_[place])) {
            repeats |= 1U << place;
        } else {
            appendText(place, text);
        }
    }
    bytes_[repeatsAt] = static_cast<char>(repeats);
    ++count_;
}

void ReplayQsos::appendText(std::size_t place, std::string_view text) {
    previousAt_[place] = bytes_.size();
    previousLength_[place] = text.size();
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back('\0');
}

void ReplayQsos::Cursor::next(QsoHandover& qso, COleDateTime& time) {
    const char timeByte = *at_++;
    const auto repeats = static_cast<unsigned char>(*at_++);
    qso.time = nullptr;
    if ((timeByte & kHasTime) != 0) {
        time.m_dt = readValue<double>(at_);
        time.m_status =
            (timeByte & kTimeNotValid) != 0 ? readValue<std::int32_t>(at_) : stats::kDateTimeValid;
        qso.time = &time;
    }
    qso.frequencyHz = readValue<unsigned>(at_);
    for (std::size_t place = 0; place < kTexts; ++place) {
        if ((repeats & (1U << place)) == 0) {
            texts_[place] = at_;
            at_ += std::strlen(at_) + 1;
        }
    }
    qso.ownCall = texts_[0];
    qso.call = texts_[1];
    qso.mode = texts_[2];
    qso.rstSent = texts_[3];
    qso.rstReceived = texts_[4];
    qso.exchangeSent = texts_[5];
    qso.exchangeReceived = texts_[6];
    qso.band = texts_[7];
    qso.prefix = "";
}

} // namespace ubaspring::adjudication
