/*
 * readLog turns one file into a ReadLog: a compact LoggedQso per QSO, the call and section texts
 * still unnumbered, and a replay copy. An InputError becomes the log's error text. readLogsInOrder
 * runs readLog on a pool of threads that claim file indices under one mutex and park each result
 * in that file's slot. The calling thread takes the slots strictly in index order, and readers
 * claim no file more than kReadAhead past the last log taken.
 */
#include "host/adjudication/log_reading.h"

#include "facts/contest_rules.h"
#include "host/input_error.h"
#include "host/portable_call.h"
#include "host/time_order.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace ubaspring::adjudication {
namespace {

// Maps the rules' "not listed" index to kNotListed; other indices are narrowed to a byte.
std::uint8_t placeIn(std::size_t index) {
    return index == stats::rules::kNotListed ? kNotListed : static_cast<std::uint8_t>(index);
}

std::int32_t minuteOf(const std::optional<COleDateTime>& time) {
    if (!time || time->m_status != stats::kDateTimeValid) {
        return kNoTime;
    }
    // Half a second more, so that a time stored a hair below its minute counts as that minute.
    const double minute = std::floor(time->m_dt * 1440.0 + 0.5 / 60.0);
    // Dates from 1899 to about 3900 only: times of QSOs are compared by subtraction, which must
    // not overflow, and no QSO of a contest part lies outside them.
    return minute >= 0.0 && minute < kLatestMinute ? static_cast<std::int32_t>(minute) : kNoTime;
}

// How far the threads may read ahead of the logs taken.
constexpr std::size_t kReadAhead = 32;

} // namespace

ReadLog readLog(const std::filesystem::path& path) {
    ReadLog log;
    log.path = path;
    TimeOrderWatch order;
    // One time key per QSO, used only to build workedOrder when the file is out of time order.
    std::vector<std::int64_t> keys;
    try {
        log.header = readEntrantLog(path, [&](std::size_t line, const QsoFields& fields) {
            // Keys are pushed in the same order as qsos, so key i belongs to QSO i.
            keys.push_back(order.keyOf(fields.time));
            ReadLog::Qso& qso = log.qsos.emplace_back();
            LoggedQso& record = qso.record;
            record.line = static_cast<std::uint32_t>(line);
            record.minute = minuteOf(fields.time);
            record.band = placeIn(stats::rules::bandIndex(fields.band));
            record.mode = placeIn(stats::rules::modeIndex(fields.mode));
            // The given flags record that some text was logged, even where no serial or section
            // could be taken from it.
            record.sentGiven = !fields.exchangeSent.empty();
            record.receivedGiven = !fields.exchangeReceived.empty();
            ExchangeParts sent = exchangeParts(fields.exchangeSent);
            ExchangeParts received = exchangeParts(fields.exchangeReceived);
            record.sentSerial = sent.serial;
            record.receivedSerial = received.serial;
            qso.call = normalCall(fields.call);
            qso.sentSection = std::move(sent.section);
            qso.receivedSection = std::move(received.section);
            log.replay.append(fields);
        });
        log.replay.shrink();
        if (!order.inOrder()) {
            log.workedOrder = workedOrder(keys);
        }
    } catch (const InputError& error) {
        // A log that fails carries its error and no QSOs or replay data; the header keeps its
        // defaults.
        log.error = error.what();
        log.qsos.clear();
        log.replay = {};
    }
    return log;
}

void readLogsInOrder(const std::vector<std::filesystem::path>& files, unsigned threads,
                     const std::function<void(ReadLog&&)>& take) {
    // With one thread or one file, each log is read and taken on the calling thread.
    if (threads <= 1 || files.size() <= 1) {
        for (const std::filesystem::path& file : files) {
            take(readLog(file));
        }
        return;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<ReadLog>> slots(files.size());
    std::size_t next = 0;  // the next file a thread reads
    std::size_t taken = 0; // the logs take has had
    const auto read = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            // A reader waits while it is kReadAhead files ahead: with taken 0, files 0 to 31 may
            // be claimed, and file 32 waits until log 0 is taken.
            changed.wait(lock, [&] { return next >= files.size() || next < taken + kReadAhead; });
            if (next >= files.size()) {
                return;
            }
            const std::size_t index = next++;
            // The lock is released while reading so other readers and the taker can go on.
            lock.unlock();
            ReadLog log = readLog(files[index]);
            lock.lock();
            slots[index] = std::move(log);
            // Wakes the taker waiting for this slot and any reader held by the read-ahead limit.
            changed.notify_all();
        }
    };
    // Declared after the mutex and slots, so the threads are joined before those are destroyed.
    std::vector<std::jthread> readers;
    for (unsigned i = 0; i < threads; ++i) {
        readers.emplace_back(read);
    }
    for (std::size_t index = 0; index < files.size(); ++index) {
        std::optional<ReadLog> log;
        {
            std::unique_lock lock(mutex);
            // The taker waits for exactly its own index; later slots may fill first.
            changed.wait(lock, [&] { return slots[index].has_value(); });
            log = std::move(slots[index]);
            slots[index].reset();
            // Raising taken lets the waiting readers claim further files.
            taken = index + 1;
            changed.notify_all();
        }
        // take runs outside the lock, so reading continues meanwhile.
        take(std::move(*log));
    }
}

} // namespace ubaspring::adjudication
