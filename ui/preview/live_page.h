#pragma once

#include <QSize>
#include <atomic>
#include <optional>

#include "ui/preview/live_settings.h"

namespace zenbrio {

// The live page of `settings`: the text that "変換実行" would give, its random draws taken from
// a generator of the page's own, started as the window's is at start, so that the window's
// own sequence is never touched; and the A4 sheet of that text, as the previews lay it out,
// painted to fit `viewport`. Nothing once `stop` is set.
std::optional<LivePage> makeLivePage(const LiveSettings& settings, QSize viewport,
                                     const std::atomic<bool>& stop);

}  // namespace zenbrio
