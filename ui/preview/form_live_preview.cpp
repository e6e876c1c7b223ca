/*
 * Passes the latest settings to a worker and shows the pages it sends back. follow stores the
 * settings, then hands them over itself or, while an animation plays, leaves that to showFrame,
 * which sends them with each frame as the picture. A finished page returns through pageReady and
 * is kept for the output menu and for page().
 */
#include "ui/preview/form_live_preview.h"

#include <QCheckBox>
#include <QMenuBar>

#include "ui/preview/live_animation.h"
#include "ui/preview/live_page_view.h"
#include "ui/preview/live_worker.h"
#include "ui/preview/page_output_menu.h"

namespace zenbrio {

namespace {

// The window opens with room for a landscape sheet at about half its size on the screen.
constexpr int OpeningWidth = 640;
constexpr int OpeningHeight = 480;

}  // namespace

FormLivePreview::FormLivePreview(LiveJob job) {
  setObjectName(QStringLiteral("FormLivePreview"));
  // Closing deletes the window together with its children, the worker and the view among them, so
  // a pointer kept elsewhere must be guarded.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("ライブプレビュー"));
  new PageOutputMenu(this, [this] {
    return page_ ? OutputPage{.content = page_->content, .landscape = page_->landscape}
                 : OutputPage{};
  });
  // Beside the menus, so that the sheet keeps its room; the plain page stays the default.
  LiveColour = new QCheckBox(QStringLiteral("カラー"), this);
  LiveColour->setObjectName(QStringLiteral("LiveColour"));
  menuBar()->setCornerWidget(LiveColour, Qt::TopRightCorner);
  connect(LiveColour, &QCheckBox::toggled, this, &FormLivePreview::colourToggled);
  view_ = new LivePageView(this);
  view_->setObjectName(QStringLiteral("LivePage"));
  setCentralWidget(view_);
  worker_ = new LiveWorker(std::move(job), this);
  connect(view_, &LivePageView::resized, worker_, &LiveWorker::setViewport);
  connect(worker_, &LiveWorker::pageReady, this, &FormLivePreview::showLivePage);
  resize(OpeningWidth, OpeningHeight);
}

FormLivePreview::~FormLivePreview() = default;

void FormLivePreview::follow(LiveSettings settings) {
  setWindowTitle(QStringLiteral("ライブプレビュー - %1 × %2")
                     .arg(settings.grid.NumChar)
                     .arg(settings.grid.NumLine));
  const QString animation = settings.animationPath;
  settings_ = std::move(settings);
  // An unchanged path keeps the current animation, so a new setting does not start it over.
  if (animation.isEmpty() || !animation_ || animation_->path() != animation) {
    delete animation_;
    animation_ = nullptr;
    settings_.frames.reset();
  }
  if (!animation.isEmpty() && !animation_) {
    // Set before the animation is built, because its first frame already reaches showFrame, which
    // copies settings_.
    settings_.frames = std::make_shared<FrameMemory>();
    // Its first frame comes at once, as the settings' own picture would.
    animation_ = new LiveAnimation(
        animation, [this](const QImage& frame) { showFrame(frame); }, this);
    if (animation_->playing()) return;
  }
  // While an animation plays, its next frame carries the new settings; one that is not playing
  // leaves the settings' own picture to be shown.
  if (!animation_ || !animation_->playing()) worker_->follow(settings_);
}

void FormLivePreview::showFrame(const QImage& frame) {
  LiveSettings settings = settings_;
  settings.picture = frame;
  worker_->follow(std::move(settings));
}

const LivePage* FormLivePreview::page() const {
  return page_.get();
}

bool FormLivePreview::colour() const {
  return LiveColour->isChecked();
}

bool FormLivePreview::working() const {
  return worker_->busy();
}

void FormLivePreview::showLivePage(const LivePage& page) {
  // Replaced before pageShown is emitted, so a listener calling page() gets the new page; pointers
  // it returned earlier are no longer valid.
  page_ = std::make_unique<LivePage>(page);
  view_->showSheet(page.sheet);
  emit pageShown();
}

}  // namespace zenbrio
