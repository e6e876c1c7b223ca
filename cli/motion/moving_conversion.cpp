/*
 * Turns the frames of a moving picture into result bytes in three ways: the first alone, one page,
 * or a result for each frame. All three run eachConversion, which pulls frames, converts them and
 * hands each to a callback that decides whether to go on. The source is advanced and not rewound,
 * so a caller gets the frames from where it stands.
 */
#include "cli/motion/moving_conversion.h"

#include <cstdio>

#include "cli/language.h"
#include "cli/motion/frame_texts.h"
#include "cli/picture_fit.h"
#include "core/text/html_animation.h"

namespace zenbrio::cli {

namespace {

MovingText refused(std::string reason) {
  return {std::nullopt, std::move(reason)};
}

// Converts each frame of one play in turn with `use`, until it returns false; why not when
// there is no frame or the frames cannot be converted at the target.
std::optional<std::string> eachConversion(
    FrameSource& frames, const MovingJob& job, bool sequence,
    const std::function<bool(const Conversion&, double)>& use) {
  FrameTexts texts(job.settings, frames.width(), frames.height(), sequence);
  if (texts.refusal()) return texts.refusal();
  int count = 0;
  while (const std::optional<FrameTime> time = frames.advance()) {
    ++count;
    if (!use(texts.convert(frames.pixels()), time->duration)) break;
  }
  // A source that gives no frame at all is refused as unreadable.
  if (count == 0) return unreadableText();
  return std::nullopt;
}

}  // namespace

MovingText firstFrameText(FrameSource& frames, const MovingJob& job) {
  std::string bytes;
  bool saved = false;
  const std::optional<std::string> refusal =
      eachConversion(frames, job, false, [&](const Conversion& c, double) {
        const std::optional<std::string> made =
            resultBytes(c.text, &c.colours, job.style, job.title);
        saved = made.has_value();
        if (saved) bytes = *made;
        // Stops after one frame, so later ones are not decoded here.
        return false;
      });
  if (refusal) return refused(*refusal);
  if (!saved) return refused(said(Refusal::CannotSaveResult));
  return {std::move(bytes), {}};
}

MovingText animatedPage(FrameSource& frames, const MovingJob& job) {
  // The page takes the number of plays from the source; each frame brings its own seconds.
  HtmlAnimation page({job.title, job.style.lightOnDark, nullptr}, frames.plays());
  const std::optional<std::string> refusal =
      eachConversion(frames, job, true, [&](const Conversion& c, double seconds) {
        page.add(c.text, job.style.colour ? &c.colours : nullptr, seconds);
        return true;
      });
  if (refusal) return refused(*refusal);
  return {page.finish(), {}};
}

MovingText everyFrame(FrameSource& frames, const MovingJob& job,
                      const std::function<bool(int, const std::string&)>& take) {
  int number = 0;
  bool saved = true;
  const std::optional<std::string> refusal =
      eachConversion(frames, job, true, [&](const Conversion& c, double) {
        const std::optional<std::string> bytes =
            resultBytes(c.text, &c.colours, job.style, job.title);
        // The number goes up only when bytes were made, so `take` sees 1, 2, 3 without gaps. When
        // it returns false, the run ends as a result that cannot be saved.
        saved = bytes && take(++number, *bytes);
        return saved;
      });
  if (refusal) return refused(*refusal);
  if (!saved) return refused(said(Refusal::CannotSaveResult));
  return {};
}

// The number goes before the last dot and has at least four digits: cat.txt with 12 gives
// cat.0012.txt, with 12345 cat.12345.txt. A name without a dot gets it at the end.
std::string frameResultName(const std::string& resultName, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, ".%04d", number);
  const std::size_t dot = resultName.rfind('.');
  if (dot == std::string::npos) return resultName + digits;
  return resultName.substr(0, dot) + digits + resultName.substr(dot);
}

}  // namespace zenbrio::cli
