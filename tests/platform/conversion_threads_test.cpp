#include "platform/conversion_threads.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/conversion/convert.h"
#include "core/database/database_builder.h"

namespace zenbrio {
namespace {

// Anything but a whole number from 1 up leaves the threads to the machine.
TEST(ConversionThreadSetting, IsAWholeNumberFromOneElseAsManyAsTheMachineAllows) {
  unsetenv("ZENBRIO_THREADS");
  EXPECT_EQ(conversionThreadSetting(), 0);
  const struct {
    const char* value;
    int threads;
  } cases[] = {{"1", 1}, {"8", 8},  {"64", 64}, {"0", 0},   {"-2", 0},
               {"", 0},  {"4x", 0}, {" 4", 0},  {"many", 0}};
  for (const auto& c : cases) {
    setenv("ZENBRIO_THREADS", c.value, 1);
    EXPECT_EQ(conversionThreadSetting(), c.threads) << '"' << c.value << '"';
  }
}

// The threads of this process.
int threadsNow() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return -1;
  int count = 0;
  while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
  closedir(tasks);
  return count;
}

// Glyphs of random blotches, each with a density of its own, in ascending ink.
struct Blotches {
  CharDataBase dataBase;
  GlyphLayouts layouts;
};

Blotches blotches(int count) {
  std::mt19937 random(5);
  std::vector<std::vector<uint32_t>> glyphs;
  for (int g = 0; g < count; ++g) {
    std::bernoulli_distribution inked(0.03 + 0.9 * g / count);
    std::vector<uint32_t>& glyph = glyphs.emplace_back(GlyphSide * GlyphSide);
    for (uint32_t& pixel : glyph) pixel = inked(random) ? 0xff000000u : 0xffffffffu;
  }
  const auto view = [](const std::vector<uint32_t>& glyph) {
    return PixelView{GlyphSide, GlyphSide, GlyphSide, glyph.data()};
  };
  std::stable_sort(glyphs.begin(), glyphs.end(), [&](const auto& a, const auto& b) {
    return countInk(view(a)) < countInk(view(b));
  });
  Blotches set;
  for (const std::vector<uint32_t>& glyph : glyphs) {
    set.dataBase.CharList.push_back(std::to_string(set.dataBase.CharList.size()));
    set.dataBase.CharDots.push_back(static_cast<int16_t>(countInk(view(glyph))));
    set.layouts.add(set.dataBase.CharList.back(), view(glyph));
  }
  set.dataBase.CharCount = static_cast<int16_t>(count);
  set.dataBase.DotsMin = set.dataBase.CharDots.front();
  set.dataBase.DotsMax = set.dataBase.CharDots.back();
  return set;
}

// Converts a picture of 400 x 200 one-pixel cells, far more than a step shares out, in both fits
// on the threads the setting gives, and ends the process with 0 when no thread was started.
[[noreturn]] void convertAndTellThreads() {
  const Blotches set = blotches(24);
  std::vector<uint32_t> pixels(400 * 200);
  std::mt19937 random(2);
  for (uint32_t& pixel : pixels) pixel = 0xff000000u | (random() & 0xffffffu);
  const PixelView picture{400, 200, 400, pixels.data()};
  const int before = threadsNow();
  for (const bool byShape : {false, true})
    convert(picture, {1, 400, 200},
            {.dataBase = set.dataBase,
             .byShape = byShape ? std::optional(ShapeRequest(set.layouts)) : std::nullopt,
             .threads = conversionThreadSetting()});
  std::_Exit(threadsNow() == before ? 0 : 1);
}

// Each in a process of its own, where no helper thread was started before.
TEST(ConversionThreadSetting, OneRunsTheConversionOnTheCallingThreadOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ZENBRIO_THREADS", "1", 1);
        convertAndTellThreads();
      },
      testing::ExitedWithCode(0), "");
  // Without it the same conversion starts helpers, where the machine has more than one core.
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_EXIT(
        {
          unsetenv("ZENBRIO_THREADS");
          convertAndTellThreads();
        },
        testing::ExitedWithCode(1), "");
  }
}

}  // namespace
}  // namespace zenbrio
