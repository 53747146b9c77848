#pragma once

// The QSOs of one log as the plug-in is handed them, kept from the one reading of the log so that
// the replays through the plug-in need not read the file again. Per QSO its time, frequency and
// texts, each text ending in a NUL so that the plug-in is handed it where it lies; a text that
// repeats the one of the QSO before (mode, band, reports, own call) is kept once. A QSO of a
// contest log takes about 35 bytes, where the file takes 80 or more.

#include "host/contest_replay.h"
#include "host/qso_fields.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ubaspring::adjudication {

class ReplayQsos {
  public:
    // Keeps a QSO after those kept before; its prefix is not kept (the caller knows the calls).
    void append(const QsoFields& qso);
    // Gives the memory kept for more QSOs back.
    void shrink() { bytes_.shrink_to_fit(); }

    std::size_t size() const { return count_; }
    std::size_t bytes() const { return bytes_.size(); }

    // Hands each QSO to take(index, handover) in the order kept; the handover's texts point into
    // this object, its time lives until take returns, and its prefix is empty for take to fill.
    template <typename Take> void forEach(Take&& take) const {
        Cursor cursor(*this);
        QsoHandover qso;
        COleDateTime time{};
        for (std::size_t i = 0; i < count_; ++i) {
            cursor.next(qso, time);
            take(i, qso);
        }
    }

  private:
    // The texts of a QSO in the order they are kept.
    static constexpr std::size_t kTexts = 8;

    class Cursor {
      public:
        explicit Cursor(const ReplayQsos& qsos) : at_(qsos.bytes_.data()) {}
        void next(QsoHandover& qso, COleDateTime& time);

      private:
        const char* at_;
        const char* texts_[kTexts] = {"", "", "", "", "", "", "", ""};
    };

    void appendText(std::size_t place, std::string_view text);

    std::vector<char> bytes_;
    std::size_t count_ = 0;
    // Where the texts of the QSO before start in bytes_, and their lengths, for the repeats.
    std::size_t previousAt_[kTexts] = {};
    std::size_t previousLength_[kTexts] = {};
};

} // namespace ubaspring::adjudication
