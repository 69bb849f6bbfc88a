// Findings name items by their stored bytes; the lines and the JSON that report them show those
// names by the one rule for text, so a Western single-byte name reads as its author wrote it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lint/finding.h"

namespace ondrel::lint {
namespace {

TEST(FindingText, NamesAreShownAsUtf8OrWindows1252) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"chest", "chest"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                // UTF-8 stays
        {"Caf\xE9", "Caf\xC3\xA9"},                    // Windows-1252 é
        {"\x80uro \x9D", "\xE2\x82\xACuro \xC2\x9D"},  // € and an undefined byte
    };
    for (const auto& c : cases) {
        const Finding f{Severity::Error, "missing-object", "room \"" + c.name + "\" object 1",
                        "objname names object \"" + c.name + "\", which does not exist"};
        EXPECT_EQ(FormatLine(f), "error missing-object room \"" + c.shown +
                                     "\" object 1: objname names object \"" + c.shown +
                                     "\", which does not exist")
            << c.shown;
        const nlohmann::json json = nlohmann::json::parse(FormatJson({f}));
        EXPECT_EQ(json[0]["where"], "room \"" + c.shown + "\" object 1") << c.shown;
        EXPECT_EQ(json[0]["message"],
                  "objname names object \"" + c.shown + "\", which does not exist")
            << c.shown;
    }
}

}  // namespace
}  // namespace ondrel::lint
