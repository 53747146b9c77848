// The reports of the sample logs as Debian's Chromium renders them, headless: no message in the
// console, the figures, sections and findings in the rendered DOM, no sideways scrolling in a
// phone-wide frame, A4 pages when printed. Where Chromium cannot start, every test here is
// skipped with the reason. STATS_UPDATE_SCREENSHOTS=1 also refreshes the screenshot in docs/.
#include "facts/section_table.h"
#include "host/file_bytes.h"
#include "tests/host/report/report_pages.h"
#include "tests/host/ubaspring_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;

// The sample logs are copied from this folder into the suite's temporary folder, never used in
// place.
const std::string kExamples = UBASPRING_EXAMPLES_DIR;

std::string bytesOf(const fs::path& path) {
    // An unreadable or missing file gives an empty string, so later starts_with checks fail with a
    // message rather than throwing.
    return readFileBytes(path).bytes.value_or("");
}

// One headless Chromium run with a profile of its own; the flags keep it off the network.
ProcessResult chromium(const std::vector<std::string>& args, const fs::path& folder) {
    // Declared before the run and held to the end of the function, so the profile folder exists
    // for as long as runProgram waits on Chromium.
    const TempFolder profile;
    std::vector<std::string> argv = {"chromium",
                                     "--headless",
                                     "--no-sandbox",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--hide-scrollbars",
                                     "--user-data-dir=" + profile.path().string()};
    // The caller's arguments follow the fixed flags, so the page URL that each caller passes last
    // stays the final argument.
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, folder);
}

std::string url(const fs::path& path) {
    // Well formed only for an absolute path; each caller builds its path on folder_'s path.
    return "file://" + path.string();
}

// The lines Chromium logs for the page's console, of any level.
std::vector<std::string> consoleLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A last line without a newline still counts: find returns npos, min clamps end to the log's
    // size, and start then passes the size and the loop stops.
    while (start < log.size()) {
        const std::size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        // Any line holding ":CONSOLE" counts, whatever level or source precedes it.
        if (line.find(":CONSOLE") != std::string::npos) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// The suite renders each report once into a temporary folder and every test opens those pages in
// headless Chromium. When the probe in SetUpTestSuite fails, unavailable_ holds the reason and
// SetUp skips each test with it.
class ReportInBrowser : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        // A one-line page shows whether Chromium renders at all: a binary that cannot start
        // throws, and a broken one leaves the marker text out of the dumped DOM.
        const fs::path probe = folder_->path() / "probe.html";
        std::ofstream(probe) << "<!DOCTYPE html><p>chromium runs</p>";
        try {
            const ProcessResult run = chromium({"--dump-dom", url(probe)}, folder_->path());
            if (run.out.find("chromium runs") == std::string::npos) {
                // Only the last 600 characters of stderr are kept: for 1000 characters, substr
                // starts at 400; for 300 it starts at 0 and keeps them all.
                unavailable_ = "Chromium did not render a page (exit status " +
                               std::to_string(run.exitStatus) + "): " +
                               run.err.substr(run.err.size() > 600 ? run.err.size() - 600 : 0);
            }
        } catch (const std::exception& error) {
            unavailable_ = std::string("Chromium cannot start: ") + error.what();
        }
        // The pages are built only when the browser works, since no test could read them
        // otherwise.
        if (unavailable_.empty()) {
            makeReports();
        }
    }

    // The folder lives as long as the suite: created in SetUpTestSuite and released here after the
    // last test.
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        if (!unavailable_.empty()) {
            // Each test reads the reason the suite setup left behind and skips with it rather than
            // failing.
            GTEST_SKIP() << unavailable_ << " (the browser checks of the report are skipped)";
        }
    }

    static void makeReports() {
        const fs::path& dir = folder_->path();
        // Only the Belgian run's --dir gets a Plugins/UBA_Spring.ini, copied from the fixture
        // settings.
        fs::create_directories(dir / "belgian" / "Plugins");
        fs::copy_file(UBASPRING_FIXTURES_DIR "/belgian-settings.ini",
                      dir / "belgian" / "Plugins" / "UBA_Spring.ini");
        // The logs by the paths they have in the repository, as the page (and its screenshot)
        // names them.
        fs::create_directories(dir / "examples");
        for (const auto& [log, contest] :
             {std::pair{"dl2hbx-80m-cw", "foreign"}, std::pair{"on4bjr-ssb", "belgian"}}) {
            // ubaspring is handed the path relative to dir, such as "examples/dl2hbx-80m-cw.adi",
            // so the page shows it as in the repository.
            const std::string file = std::string("examples/") + log + ".adi";
            fs::copy_file(kExamples + "/" + log + ".adi", dir / file);
            // The page is written as the log's name plus ".html", which is where page() looks for
            // it.
            const ProcessResult run =
                runUbaspring({"report", file, "--cty", UBASPRING_FIXTURES_DIR "/cty.dat", "--dir",
                              contest, "--out", std::string(log) + ".html"},
                             dir);
            // A failed report run stops the setup with ubaspring's error output rather than
            // leaving a page missing for the tests.
            if (run.exitStatus != 0) {
                throw std::runtime_error("ubaspring report failed: " + run.err);
            }
        }
        // The log over two Sundays, shuffled: a foreign and a Belgian station by the classic
        // rules, and the foreign one by the published rules, a page per part.
        for (const auto& [name, call, section, rules] :
             {std::tuple{"two-sundays", "DL1ABC", "", "classic"},
              std::tuple{"two-sundays-belgian", "ON4ABC", "WLD", "classic"},
              std::tuple{"two-sundays-2024", "DL1ABC", "", "2024"}}) {
            // The third argument asks for the shuffled form of the log, which the two-Sunday test
            // expects as "not in time order".
            std::ofstream(dir / (std::string(name) + ".adi")) << twoSundayLog(call, section, true);
            // Each log gets a --dir of its own name and its own rules; the 2024 rules write a page
            // per part, named by band, mode and date as pagesWithQsos lists them.
            const ProcessResult run = runUbaspring(
                {"report", std::string(name) + ".adi", "--cty", UBASPRING_FIXTURES_DIR "/cty.dat",
                 "--dir", name, "--rules", rules, "--out", std::string(name) + ".html"},
                dir);
            if (run.exitStatus != 0) {
                throw std::runtime_error("ubaspring report failed: " + run.err);
            }
        }
    }

    // The pages and the QSOs each shows: the two-Sunday log's first part holds its 40m QSO.
    static std::vector<std::pair<std::string, std::size_t>> pagesWithQsos() {
        // These counts are compared with the QSO rows the link frame finds; the last two pages are
        // the parts written under the 2024 rules.
        return {{"dl2hbx-80m-cw", 32},
                {"on4bjr-ssb", 21},
                {"two-sundays", kTwoSundayQsos},
                {"two-sundays-belgian", kTwoSundayQsos},
                {"two-sundays-2024-80m-CW-2025-03-09", 7},
                {"two-sundays-2024-2m-2025-03-30", 5}};
    }

    // The page in a frame whose own script counts the QSO rows, the links within the page that
    // lead nowhere, and the findings without a link to a QSO row that exists.
    static fs::path linkFrame(const std::string& name) {
        // Written next to the page, so the iframe's relative src finds name.html.
        const fs::path wrapper = folder_->path() / (name + "-links.html");
        // The script counts rows whose id starts with q; a link is broken when its href is not a
        // fragment or names no element; a finding, an li whose id starts with e, is unlinked when
        // it has no #q link to an existing element. It writes "rows N broken N unlinked N findings
        // N" into #out, which the dumped DOM then holds.
        std::ofstream(wrapper)
            << "<!DOCTYPE html><html><body><iframe id=\"f\" src=\"" << name
            << ".html\"></iframe><p id=\"out\">pending</p><script>addEventListener('load', "
               "function () { var d = document.getElementById('f').contentDocument; var broken "
               "= 0, unlinked = 0; d.querySelectorAll('a[href]').forEach(function (a) { var t = "
               "a.getAttribute('href'); if (t.charAt(0) !== '#' || !d.getElementById(t.slice(1))) "
               "broken++; }); d.querySelectorAll('li[id^=e]').forEach(function (li) { var a = "
               "li.querySelector('a[href^=\"#q\"]'); if (!a || "
               "!d.getElementById(a.getAttribute('href').slice(1))) unlinked++; }); "
               "document.getElementById('out').textContent = 'rows ' + "
               "d.querySelectorAll('tr[id^=q]').length + ' broken ' + broken + ' unlinked ' + "
               "unlinked + ' findings ' + d.querySelectorAll('li[id^=e]').length; "
               "});</script></body></html>";
        return wrapper;
    }

    // Every report page lies directly in the suite folder as name.html.
    static fs::path page(const std::string& name) { return folder_->path() / (name + ".html"); }

    // The page laid out in a frame 390 px wide, as on a phone; the frame's own script writes
    // how wide the page's content is against the frame's width.
    static fs::path phoneFrame(const std::string& name) {
        const fs::path wrapper = folder_->path() / (name + "-phone.html");
        // scrollWidth is the full width of the page's content and clientWidth the visible width,
        // so content wider than the frame would need sideways scrolling.
        std::ofstream(wrapper)
            << "<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" src=\"" << name
            << ".html\" style=\"width:390px;height:700px;border:0\"></iframe><p "
               "id=\"out\">pending</p><script>addEventListener('load', function () { var e = "
               "document.getElementById('f').contentDocument.documentElement; "
               "document.getElementById('out').textContent = 'content ' + e.scrollWidth + ' "
               "frame ' + e.clientWidth; });</script></body></html>";
        return wrapper;
    }

    // Inline statics shared by every test; set in SetUpTestSuite and released in
    // TearDownTestSuite.
    static inline std::unique_ptr<TempFolder> folder_;
    // Empty while Chromium works; otherwise the reason each test skips with.
    static inline std::string unavailable_;
};

TEST_F(ReportInBrowser, ForeignStationRendersWithoutConsoleMessages) {
    // --enable-logging=stderr sends Chromium's log, console messages included, to stderr, where
    // consoleLines looks for them.
    const ProcessResult run =
        chromium({"--enable-logging=stderr", "--v=0", "--dump-dom", url(page("dl2hbx-80m-cw"))},
                 folder_->path());
    EXPECT_EQ(consoleLines(run.err), std::vector<std::string>());
    const std::string& dom = run.out;
    // The result table, the score, the sections worked and missed, the findings.
    EXPECT_NE(dom.find("<td>80m</td><td>26</td><td>78</td><td>19</td>"), std::string::npos);
    EXPECT_NE(dom.find("<td>Total</td><td>26</td><td>78</td><td>19</td>"), std::string::npos);
    EXPECT_NE(dom.find("= 1482"), std::string::npos);
    // The total comes from SectionTable's size, so the text still matches when the table changes.
    EXPECT_NE(
        dom.find("80m: 19 of " + std::to_string(stats::SectionTable.size()) + " sections worked"),
        std::string::npos);
    EXPECT_NE(dom.find("title=\"LGE: worked\""), std::string::npos);
    EXPECT_NE(dom.find("title=\"ZTM: missed\""), std::string::npos);
    EXPECT_NE(dom.find("Duplicate (3)"), std::string::npos);
    EXPECT_NE(dom.find("UBA section not acceptable (1)"), std::string::npos);
    EXPECT_NE(dom.find("3585  RTTY  2025-03-09 0810  DL2HBX  599  021  ON6ZTM  599  022 ZTM"),
              std::string::npos);
    // The dumped DOM must hold no NUL character at all.
    EXPECT_EQ(std::count(dom.begin(), dom.end(), '\0'), 0);
}

TEST_F(ReportInBrowser, BelgianStationRendersWithoutConsoleMessages) {
    const ProcessResult run =
        chromium({"--enable-logging=stderr", "--v=0", "--dump-dom", url(page("on4bjr-ssb"))},
                 folder_->path());
    EXPECT_EQ(consoleLines(run.err), std::vector<std::string>());
    EXPECT_NE(run.out.find("<td>2m</td><td>2</td><td>6</td><td>1</td>"), std::string::npos);
    // A Belgian station's page counts prefixes rather than sections: 11 of 12 on 80m.
    EXPECT_NE(run.out.find("80m: 11 of 12 prefixes worked"), std::string::npos);
    EXPECT_NE(run.out.find("title=\"PA: worked\""), std::string::npos);
    EXPECT_NE(run.out.find("Duplicate (1)"), std::string::npos);
}

TEST_F(ReportInBrowser, EveryQsoHasItsRowAndEveryLinkItsTarget) {
    for (const auto& [name, qsos] : pagesWithQsos()) {
        const ProcessResult run =
            chromium({"--allow-file-access-from-files", "--dump-dom", url(linkFrame(name))},
                     folder_->path());
        std::smatch counts;
        // ASSERT stops the test at the first page without counts and shows the start of its DOM.
        ASSERT_TRUE(std::regex_search(
            run.out, counts,
            std::regex("rows (\\d+) broken (\\d+) unlinked (\\d+) findings (\\d+)")))
            << name << ": " << run.out.substr(0, 2000);
        EXPECT_EQ(std::stoul(counts[1]), qsos) << name;
        EXPECT_EQ(counts[2], "0") << name << ": links that lead nowhere";
        EXPECT_EQ(counts[3], "0") << name << ": findings without their QSO";
        // At least one finding must be present, so the unlinked count of zero checks something;
        // the comparison is of text, against "0".
        EXPECT_NE(counts[4], "0") << name;
    }
}

TEST_F(ReportInBrowser, TwoSundaysInTheirOwnSections) {
    const ProcessResult run = chromium({"--dump-dom", url(page("two-sundays"))}, folder_->path());
    // Each Sunday gets a heading with its UTC window and its count of QSOs; the shuffled log also
    // brings the "not in time order" notice.
    EXPECT_NE(run.out.find("<h2>2025-03-09, 07:00 to 09:00 UTC: 7 QSOs</h2>"), std::string::npos);
    EXPECT_NE(run.out.find("<h2>2025-03-30, 07:00 to 11:00 UTC: 5 QSOs</h2>"), std::string::npos);
    EXPECT_NE(run.out.find("not in time order"), std::string::npos);
    const ProcessResult belgian =
        chromium({"--dump-dom", url(page("two-sundays-belgian"))}, folder_->path());
    EXPECT_NE(belgian.out.find("title=\"DL: worked only on 2m\""), std::string::npos);
}

TEST_F(ReportInBrowser, PhoneWidthNeedsNoSidewaysScrolling) {
    for (const auto& [name, qsos] : pagesWithQsos()) {
        const ProcessResult run =
            chromium({"--allow-file-access-from-files", "--dump-dom", url(phoneFrame(name))},
                     folder_->path());
        std::smatch widths;
        ASSERT_TRUE(std::regex_search(run.out, widths, std::regex("content (\\d+) frame (\\d+)")))
            << name << ": " << run.out.substr(0, 2000);
        // Content no wider than the frame and a frame no wider than 390 px together mean no
        // sideways scrolling at phone width.
        EXPECT_LE(std::stoi(widths[1]), std::stoi(widths[2])) << name;
        EXPECT_LE(std::stoi(widths[2]), 390) << name;
    }
}

TEST_F(ReportInBrowser, PrintsOnA4) {
    // The sample log of 32 QSOs, and the log over two Sundays.
    for (const auto& [name, most] :
         {std::pair{"dl2hbx-80m-cw", 8u}, std::pair{"two-sundays", 10u}}) {
        const fs::path pdf = folder_->path() / (std::string(name) + ".pdf");
        // The exit status is not checked; the written PDF is what the test reads.
        chromium({"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string(), url(page(name))},
                 folder_->path());
        const std::string bytes = bytesOf(pdf);
        ASSERT_TRUE(bytes.starts_with("%PDF")) << name << ": no PDF written";
        // Every page is A4: 210 x 297 mm, 595 x 842 points.
        const std::regex mediaBox("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]");
        std::size_t pages = 0;
        for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), mediaBox);
             it != std::sregex_iterator(); ++it, ++pages) {
            EXPECT_NEAR(std::stod((*it)[1]), 595.0, 1.5) << name;
            EXPECT_NEAR(std::stod((*it)[2]), 842.0, 1.5) << name;
        }
        EXPECT_GE(pages, 1u) << name;
        // most is the ceiling of sheets for each log: 8 for the 32 QSOs and 10 for the two
        // Sundays.
        EXPECT_LE(pages, most) << name << ": a few sheets, not one per section or QSO";
    }
}

TEST_F(ReportInBrowser, Screenshot) {
    const char* update = std::getenv("STATS_UPDATE_SCREENSHOTS");
    // Only the exact value "1" writes into the docs folder; any other value, or none, keeps the
    // screenshot in the temporary folder.
    const bool refresh = update != nullptr && std::string(update) == "1";
    const fs::path png =
        refresh ? fs::path(STATS_DOCS_DIR) / "report-page.png" : folder_->path() / "report.png";
    // A tall window of 900 by 2600 captures most of the page in one image.
    chromium({"--screenshot=" + png.string(), "--window-size=900,2600", url(page("dl2hbx-80m-cw"))},
             folder_->path());
    const std::string bytes = bytesOf(png);
    // The first eight bytes must be the PNG file signature.
    EXPECT_TRUE(bytes.starts_with("\x89PNG\r\n\x1a\n")) << png;
    // Over 20000 bytes is taken as a page with content, since a blank render is much smaller.
    EXPECT_GT(bytes.size(), 20000u) << "a page with content, not a blank one";
}

} // namespace
} // namespace ubaspring::test
