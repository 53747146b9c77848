// ubaspring's answer to the plug-in's setup form: what it reads there and what it stores; the word
// that closes a sent exchange, where a Belgian station puts its own section, and the sent
// exchange without the own section the plug-in adds again.
#include "host/own_station.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ubaspring {
namespace {

// A setup form as a plug-in shows it to a host; an older plug-in has no box for the rules.
struct FakeSetupForm {
    // The form's text boxes by control id. An id missing from the map is a box the form does not
    // have.
    std::map<int, std::string> texts;
    // The C-style dialog handed to the code under test. Its callbacks find this form again through
    // the state pointer.
    StatsDialog dialog{};

    // editions decides whether the rules box exists. The form opens with multiplier "0", mode CW
    // and section LGE, plus rules "1" when the box exists.
    explicit FakeSetupForm(bool editions) {
        texts = {
            {STATS_SETUP_MULTIPLIER, "0"}, {STATS_SETUP_MODE, "CW"}, {STATS_SETUP_SECTION, "LGE"}};
        if (editions) {
            texts[STATS_SETUP_PUBLISHED_RULES] = "1";
        }
        dialog.templateId = STATS_DIALOG_SETUP;
        dialog.state = this;
        dialog.getText = [](StatsDialog* d, int id) -> const char* {
            auto& texts = static_cast<FakeSetupForm*>(d->state)->texts;
            // Reading a box the form lacks gives nullptr, which is how the answer tells an older
            // plug-in's form apart.
            return texts.count(id) > 0 ? texts[id].c_str() : nullptr;
        };
        dialog.setText = [](StatsDialog* d, int id, const char* text) {
            auto& texts = static_cast<FakeSetupForm*>(d->state)->texts;
            // Writing to a missing box, or writing null text, returns 0 and changes nothing, as a
            // failed store would.
            if (texts.count(id) == 0 || text == nullptr) {
                return 0;
            }
            texts[id] = text;
            return 1;
        };
    }
};

TEST(SetupAnswer, ReadsTheFormAndStoresOnlyWhatItCan) {
    const struct {
        const char* what;
        bool editions;
        std::optional<std::string> section;
        std::optional<Edition> edition;
        int answer;
        const char* rulesAfter; // nullptr: no box
        const char* sectionAfter;
    } cases[] = {
        {"nothing to store: closed without OK", true, {}, {}, 0, "1", "LGE"},
        {"the classic rules stored", true, {}, Edition::Classic, 1, "0", "LGE"},
        {"a section stored, the rules kept", true, "ACC", {}, 1, "1", "ACC"},
        {"an older plug-in: the rules cannot be stored, nothing is", false, "ACC",
         Edition::Published2024, 0, nullptr, "LGE"},
        {"an older plug-in: a section alone is stored", false, "ACC", {}, 1, nullptr, "ACC"},
    };
    // Each case sets what the answer should store, then checks what it read from the form and what
    // the form holds afterwards. The answer is 1 only when something was stored, and in the fourth
    // case the section is not stored either, because the rules cannot be.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSetupForm form(c.editions);
        SetupAnswer answer;
        answer.storeSection = c.section;
        answer.storeEdition = c.edition;
        EXPECT_EQ(answer.answer(&form.dialog), c.answer);
        EXPECT_EQ(answer.shownSection, "LGE");
        EXPECT_EQ(answer.editionsKnown, c.editions);
        // A "1" in the rules box reads as Published2024, and a form without the box is taken as
        // Classic.
        EXPECT_EQ(answer.shownEdition, c.editions ? Edition::Published2024 : Edition::Classic);
        EXPECT_EQ(form.texts.count(STATS_SETUP_PUBLISHED_RULES) > 0, c.rulesAfter != nullptr);
        if (c.rulesAfter != nullptr) {
            EXPECT_EQ(form.texts[STATS_SETUP_PUBLISHED_RULES], c.rulesAfter);
        }
        EXPECT_EQ(form.texts[STATS_SETUP_SECTION], c.sectionAfter);
    }
}

TEST(SentSectionWord, TheLettersAfterTheSerialNumber) {
    const struct {
        const char* sent;
        const char* word;
    } cases[] = {
        {"001 LGE", "LGE"}, {"12lge", "lge"},   {" 7 RK ", "RK"}, {"001", ""},
        {"LGE", ""},        {"001 ON/LGE", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sentSectionWord(c.sent), c.word) << c.sent;
    }
}

TEST(WithoutOwnSection, OnlyTheOwnSectionAsTheLastWord) {
    const struct {
        const char* sent;
        const char* section;
        const char* left;
    } cases[] = {
        {"001 LGE", "LGE", "001"},       {"001lge", "LGE", "001"}, {"001 GNT", "LGE", "001 GNT"},
        {"001 XLGE", "LGE", "001 XLGE"}, {"001", "LGE", "001"},    {"LGE", "LGE", "LGE"},
    };
    for (const auto& c : cases) {
        QsoFields qso;
        qso.exchangeSent = c.sent;
        withoutOwnSection(qso, c.section);
        EXPECT_EQ(qso.exchangeSent, c.left) << c.sent;
    }
}

} // namespace
} // namespace ubaspring
