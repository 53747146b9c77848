#pragma once

// Where the host takes the DXCC prefixes of calls from: the country file (cty.dat, with the
// cty.csv beside it for the DXCC entity numbers, or a cty.csv alone), or a guess from the call.

#include "host/command_line.h"
#include "host/country_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ubaspring {

inline constexpr const char* kDefaultCountryFile = "/usr/share/hamradio-files/cty.dat";

class CountrySource {
  public:
    // Reads --cty or the default file; say gets the one line that tells what counts as what.
    // Throws InputError for a given file that cannot be read or holds no entity.
    CountrySource(const Options& options, const std::function<void(const std::string&)>& say);

    std::string prefixOf(std::string_view call) const;

  private:
    std::optional<CountryFile> file_;
};

} // namespace ubaspring
