/*
 * Checks how conversion settings are judged and turned into a request. One test gives
 * settingsFault and makeRequest the same broken settings and expects the same fault from both; the
 * other follows accepted settings into the ConversionRequest, where the optional parts are present
 * only when the settings ask for them. Settings and request point at the caller's database and
 * layouts, so the tests keep those as locals that outlive both.
 */
#include "core/conversion/conversion_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace zenbrio {
namespace {

// Characters are named by their number, with ink rising by one from 100, so the list is in
// ascending order and DotsMin and DotsMax match its ends: a count of 11 gives inks 100 to 110.
CharDataBase charactersOf(int count) {
  CharDataBase dataBase;
  for (int k = 0; k < count; ++k) {
    dataBase.CharList.push_back(std::to_string(k));
    dataBase.CharDots.push_back(static_cast<int16_t>(100 + k));
  }
  dataBase.CharCount = static_cast<int16_t>(count);
  dataBase.DotsMin = 100;
  dataBase.DotsMax = static_cast<int16_t>(100 + count - 1);
  return dataBase;
}

TEST(ConversionSettings, EachFaultIsTold) {
  const CharDataBase eleven = charactersOf(MinCharCount);
  const CharDataBase ten = charactersOf(MinCharCount - 1);
  // The cases below differ from this one in a single respect, apart from the two on the database
  // itself, so a fault they report comes from that change.
  const ConversionSettings usable{.dataBase = &eleven};
  const struct {
    const char* what;
    ConversionSettings settings;
    SettingsFault fault;
  } cases[] = {
      {"target 9", {.target = MinTarget - 1, .dataBase = &eleven}, SettingsFault::TargetOutOfRange},
      {"target 121",
       {.target = MaxTarget + 1, .dataBase = &eleven},
       SettingsFault::TargetOutOfRange},
      {"brightness -1",
       {.brightness = -1, .dataBase = &eleven},
       SettingsFault::BrightnessOutOfRange},
      {"brightness 101",
       {.brightness = 101, .dataBase = &eleven},
       SettingsFault::BrightnessOutOfRange},
      {"no database", {}, SettingsFault::NoDataBase},
      {"ten characters", {.dataBase = &ten}, SettingsFault::NoDataBase},
      {"shape without layouts", {.fit = Fit::Shape, .dataBase = &eleven}, SettingsFault::NoLayouts},
      {"two colours without layouts",
       {.dataBase = &eleven, .colourPairs = true},
       SettingsFault::NoLayouts},
      {"threads -1", {.dataBase = &eleven, .threads = -1}, SettingsFault::NegativeThreads},
  };
  EXPECT_EQ(settingsFault(usable), std::nullopt);
  for (const auto& c : cases) {
    EXPECT_EQ(settingsFault(c.settings), c.fault) << c.what;
    const auto made = makeRequest(c.settings);
    // makeRequest returns either a request or a fault; std::get throws on the wrong alternative,
    // so the test stops here first.
    ASSERT_TRUE(std::holds_alternative<SettingsFault>(made)) << c.what;
    EXPECT_EQ(std::get<SettingsFault>(made), c.fault) << c.what;
  }
}

TEST(ConversionSettings, TheRequestCarriesEverySetting) {
  const CharDataBase eleven = charactersOf(MinCharCount);
  const GlyphLayouts layouts;
  const ShapeFit tuning{.band = 0.3, .sweeps = 2};
  // MaxTarget and brightness 0 lie on the edge of what is accepted, one step inside the values 121
  // and -1 refused above, so this also shows that these ends are inclusive.
  const auto made = makeRequest({.target = MaxTarget,
                                 .brightness = 0,
                                 .fit = Fit::Shape,
                                 .dataBase = &eleven,
                                 .layouts = &layouts,
                                 .shape = tuning,
                                 .invert = true,
                                 .invertDarkPicture = true,
                                 .colours = true,
                                 .threads = 3,
                                 .colourPairs = true,
                                 .colourFit = {.space = ColourSpace::OkLab}});
  ASSERT_TRUE(std::holds_alternative<ConversionRequest>(made));
  const ConversionRequest& request = std::get<ConversionRequest>(made);
  // Comparing addresses, not contents, shows that the request refers to the caller's database
  // instead of holding a copy.
  EXPECT_EQ(&request.dataBase, &eleven);
  EXPECT_EQ(request.brightness, 0);
  ASSERT_TRUE(request.byShape);
  EXPECT_EQ(&request.byShape->layouts(), &layouts);
  // A tuning given holds on either ground.
  for (const bool lightInk : {false, true}) {
    EXPECT_EQ(request.byShape->tuning(lightInk).band, 0.3);
    EXPECT_EQ(request.byShape->tuning(lightInk).sweeps, 2);
  }
  EXPECT_TRUE(request.invert);
  EXPECT_TRUE(request.invertDarkPicture);
  EXPECT_TRUE(request.colours);
  EXPECT_EQ(request.threads, 3);
  ASSERT_TRUE(request.colourPairs);
  EXPECT_EQ(&request.colourPairs->layouts(), &layouts);
  EXPECT_EQ(request.colourPairs->tuning().space, ColourSpace::OkLab);
  // By ink the layouts, though given, are not asked for.
  const auto byInk = makeRequest({.dataBase = &eleven, .layouts = &layouts});
  ASSERT_TRUE(std::holds_alternative<ConversionRequest>(byInk));
  EXPECT_FALSE(std::get<ConversionRequest>(byInk).byShape);
  EXPECT_FALSE(std::get<ConversionRequest>(byInk).colourPairs);
  // Without a tuning of its own, the shape fit takes the one for each ground.
  const auto byShape = makeRequest({.fit = Fit::Shape, .dataBase = &eleven, .layouts = &layouts});
  ASSERT_TRUE(std::holds_alternative<ConversionRequest>(byShape));
  const ShapeRequest& shape = *std::get<ConversionRequest>(byShape).byShape;
  EXPECT_EQ(shape.tuning(false).darkest, shapeFitFor(false).darkest);
  EXPECT_EQ(shape.tuning(true).darkest, shapeFitFor(true).darkest);
  // If both grounds had the same darkest value, the two checks before this would pass even with
  // the grounds mixed up.
  EXPECT_NE(shapeFitFor(false).darkest, shapeFitFor(true).darkest);
}

}  // namespace
}  // namespace zenbrio
