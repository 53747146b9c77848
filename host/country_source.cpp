/*
 * Decides where the prefix of a call comes from. The constructor loads the country file named by
 * the options, or the default one, and prefixOf asks that file first and falls back to
 * guessPrefix. A missing default file is not an error: the constructor reports it through say and
 * leaves file_ empty. When the loaded file has no entity numbers, a cty.csv in the same folder
 * supplies them; without one, its WAE-only entities are named in a message.
 */
#include "host/country_source.h"

#include "host/file_bytes.h"
#include "host/input_error.h"

#include <algorithm>
#include <filesystem>

namespace ubaspring {
namespace {

namespace fs = std::filesystem;

CountryFile readCountryFile(const std::string& path) {
    const FileBytes text = readFileBytes(path);
    if (!text.bytes) {
        throw InputError("cannot read the country file " + path + ": " + text.error);
    }
    CountryFile file = CountryFile::parse(*text.bytes);
    // A file that parses to no entities counts as a wrong file, so a given path throws rather than
    // falling back to guessed prefixes.
    if (file.entityCount() == 0) {
        throw InputError(path + " is not a country file (no entities found)");
    }
    return file;
}

} // namespace

CountrySource::CountrySource(const Options& options,
                             const std::function<void(const std::string&)>& say) {
    const std::string path = options.countryFilePath.value_or(kDefaultCountryFile);
    // Only the default path may be absent; a --cty path that does not exist reaches
    // readCountryFile and throws InputError.
    if (!options.countryFilePath && !fs::exists(path)) {
        say("no country file at " + path +
            " (package hamradio-files, or --cty); prefixes are guessed from the calls, ON..OT "
            "as ON");
        return;
    }
    file_ = readCountryFile(path);
    if (file_->hasEntityNumbers()) {
        return;
    }
    // cty.csv of the same package lies beside cty.dat and holds the DXCC entity numbers.
    const fs::path numbers = fs::path(path).parent_path() / "cty.csv";
    if (fs::exists(numbers)) {
        file_->takeEntityNumbers(readCountryFile(numbers.string()));
    }
    if (const std::vector<std::string> separate = file_->separateWaeEntities(); !separate.empty()) {
        std::string named;
        // At most three names are listed: five entities give the first three followed by ", ...".
        for (std::size_t i = 0; i < std::min<std::size_t>(separate.size(), 3); ++i) {
            named += (i > 0 ? ", " : "") + separate[i];
        }
        say("no cty.csv beside " + path + ": its " + std::to_string(separate.size()) +
            " WAE-only entities (" + named + (separate.size() > 3 ? ", ..." : "") +
            ") count as DXCC entities of their own");
    }
}

std::string CountrySource::prefixOf(std::string_view call) const {
    if (file_) {
        if (std::optional<std::string> prefix = file_->prefixOf(call)) {
            return *prefix;
        }
    }
    return guessPrefix(call);
}

} // namespace ubaspring
