/*
 * Checks the service settings: values read by dotted path, with built-in values beneath the given
 * JSON and name=value overrides on top. Where warnings are counted, the log capture is set up
 * before the settings object, so messages from its construction are included.
 */
#include "sdk/ServiceSettings.h"

#include <gtest/gtest.h>

#include "services/ServicesTestSupport.h"

using nlohmann::json;
using sdk::ServiceSettings;

namespace {

TEST(ServiceSettingsTest, TheShippedSettingsNameEveryServiceValue) {
  const json doc = json::parse(services_test::readText(std::filesystem::path(VELORINE_TEST_SOURCE_DIR) / "data/settings.json"));
  ASSERT_TRUE(doc.contains("services"));
  services_test::LogCapture log;
  ServiceSettings s(doc["services"]);
  EXPECT_TRUE(log.warnings().empty());
  EXPECT_FALSE(s.text("ads.primary_ad_unit", "").empty());
  EXPECT_FALSE(s.text("ads.secondary_ad_unit", "").empty());
  EXPECT_GE(s.node("ads.creatives").size(), 2u);
  EXPECT_FALSE(s.text("links.store", "").empty());
  EXPECT_FALSE(s.text("links.web", "").empty());
  EXPECT_EQ(s.node("links.exit").size(), 2u);
  EXPECT_EQ(s.node("games_service.achievements").size(), 8u);
  EXPECT_GE(s.node("games_service.rivals").size(), 3u);
}

TEST(ServiceSettingsTest, OverridesChangeOneValueOfTheSameKind) {
  ServiceSettings s(json::object());
  // The document is empty, so the kind each override must match comes from the built-in value: a
  // number, a flag and a text.
  s.override("ads.fill_rate=0.25");
  s.override("games_service.sign_in_fails=true");
  s.override("links.store=https://example.org/store");
  EXPECT_DOUBLE_EQ(s.number("ads.fill_rate", 1.0, 0.0, 1.0), 0.25);
  EXPECT_TRUE(s.flag("games_service.sign_in_fails", false));
  EXPECT_EQ(s.text("links.store", ""), "https://example.org/store");
}

TEST(ServiceSettingsTest, BadOverridesAreRefusedWithTheirName) {
  ServiceSettings s(json::object());
  // In order: no equals sign, no name, an unknown name, a word for a number, a value for a whole
  // section, and a number for a flag.
  for (std::string bad : {"ads.fill_rate", "=1", "ads.nothing=1", "ads.fill_rate=yes", "ads=3",
                          "games_service.sign_in_fails=1"}) {
    try {
      s.override(bad);
      ADD_FAILURE() << bad << " was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("--service"), std::string::npos) << e.what();
    }
  }
  // The built-in 1.0 is still there after the refusals; the 0.5 passed here is not used, because
  // the name has a value.
  EXPECT_DOUBLE_EQ(s.number("ads.fill_rate", 0.5, 0.0, 1.0), 1.0);
}

TEST(ServiceSettingsTest, ValuesOutOfRangeOrOfTheWrongKindFallBackWithAWarning) {
  services_test::LogCapture log;
  ServiceSettings s(json::parse(R"({"ads": {"fill_rate": 7, "load_seconds": "soon"}, "review": 3})"));
  // A wrong kind in the file keeps the built-in value.
  EXPECT_DOUBLE_EQ(s.number("ads.load_seconds", 9.0, 0.0, 600.0), 1.0);
  // The file has 3 where the review section belongs, so the built-in false is read and not the
  // true passed here.
  EXPECT_FALSE(s.flag("review.fails", true));
  // A number beyond its range is held at the edge, and said once.
  EXPECT_DOUBLE_EQ(s.number("ads.fill_rate", 1.0, 0.0, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(s.number("ads.fill_rate", 1.0, 0.0, 1.0), 1.0);
  // One warning each for load_seconds, review and fill_rate; the second read of fill_rate adds
  // none.
  EXPECT_EQ(log.warnings().size(), 3u);
}

}  // namespace
