#include "core/text/html_animation.h"

#include <algorithm>
#include <cmath>

namespace zenbrio {

namespace {

// Shows each frame for its data-ms in turn, as many rounds as data-plays asks (0: for ever);
// the button stops the clock where it is and starts it again from there.
constexpr const char* Script = R"(<script>
(() => {
  const frames = [...document.querySelectorAll('pre[data-ms]')];
  const button = document.getElementById('pause');
  const plays = Number(document.body.dataset.plays);
  let shown = 0, round = 1, timer = null;
  const show = (k) => { frames[shown].hidden = true; shown = k; frames[shown].hidden = false; };
  const step = () => {
    let next = shown + 1;
    if (next === frames.length) {
      if (plays !== 0 && round >= plays) { timer = null; return; }
      next = 0; ++round;
    }
    show(next);
    timer = setTimeout(step, Number(frames[shown].dataset.ms));
  };
  button.addEventListener('click', () => {
    if (timer !== null) { clearTimeout(timer); timer = null; button.textContent = button.dataset.play; }
    else { button.textContent = button.dataset.pause; timer = setTimeout(step, 0); }
  });
  timer = setTimeout(step, Number(frames[0].dataset.ms));
})();
</script>
)";

}  // namespace

HtmlAnimation::HtmlAnimation(const HtmlPageStyle& style, int plays) : plays_(plays) {
  page_ = htmlPageHead(style);
  page_ += "<button id=\"pause\" type=\"button\" data-pause=\"";
  page_ += PauseCaption;
  page_ += "\" data-play=\"";
  page_ += PlayCaption;
  page_ += "\">";
  page_ += PauseCaption;
  page_ += "</button>\n";
}

void HtmlAnimation::add(const CellText& text, const CellColours* colours, double seconds) {
  const long ms = std::max(1L, std::lround(seconds * 1000));
  page_ += "<pre data-ms=\"" + std::to_string(ms) + "\"" + (frames_ > 0 ? " hidden" : "") + ">";
  page_ += htmlPageLines(text, colours);
  page_ += "</pre>\n";
  ++frames_;
}

std::string HtmlAnimation::finish() {
  // The plays go on the body, which the script reads before any frame changes.
  const std::string body = "<body>\n";
  const std::size_t at = page_.find(body);
  page_.replace(at, body.size(), "<body data-plays=\"" + std::to_string(plays_) + "\">\n");
  return page_ + Script + "</body>\n</html>\n";
}

}  // namespace zenbrio
