// The scripted stand-in for the forms runtime.
#include "forms/fake_runtime.h"

#include <stdexcept>
#include <utility>

namespace forms {

namespace {

// Only its identity matters: which holder's picture reached the display.
class FakePicture final : public Picture {};

}  // namespace

FakeRuntime::FakeRuntime() {
  for (auto& holder : holders_) holder = std::make_shared<FakePicture>();
}

void FakeRuntime::Key(int pump, std::int16_t code) {
  Queue(pump, [this, code] {
    std::int16_t keyAscii = code;
    form_->DisplayKeyPress(keyAscii);
    // A handler may change the code it is given; the window must not.
    if (keyAscii != code) throw std::logic_error("KeyPress handler changed the key code");
  });
}

void FakeRuntime::Keys(int pump, std::u16string_view text) {
  for (char16_t c : text) Key(pump, static_cast<std::int16_t>(c));
}

void FakeRuntime::Click(int pump) {
  Queue(pump, [this] { form_->DisplayClick(); });
}

void FakeRuntime::DblClick(int pump) {
  Queue(pump, [this] { form_->DisplayDblClick(); });
}

void FakeRuntime::Move(int pump, float x, float y, std::int16_t button, std::int16_t shift) {
  Queue(pump, [this, x, y, button, shift] { form_->DisplayMouseMove(button, shift, x, y); });
}

void FakeRuntime::Call(int pump, std::function<void()> action) { Queue(pump, std::move(action)); }

FakeRuntime::Outcome FakeRuntime::Run(FormEvents& form) {
  form_ = &form;
  try {
    form.Activate();
  } catch (const Ended&) {
    return Outcome::Ended;
  } catch (const Raised&) {
    return Outcome::Raised;
  } catch (const ScriptOver&) {
    return Outcome::ScriptOver;
  }
  // Activate returning at all is a fault of the window; say so plainly.
  throw std::logic_error("Activate returned");
}

int FakeRuntime::HolderOf(const PictureRef& picture) const {
  for (std::size_t i = 0; i < holders_.size(); ++i) {
    if (holders_[i] == picture) return static_cast<int>(i) + 1;
  }
  return 0;
}

PictureRef FakeRuntime::HolderPicture(int holder) {
  if (holder < 1 || holder > kHolders) throw std::out_of_range("no such holder");
  return holders_[static_cast<std::size_t>(holder - 1)];
}

CallResult FakeRuntime::ShowPicture(const PictureRef& picture) {
  if (static_cast<int>(shown_.size()) + 1 == failShowCall_) return CallResult::Failed;
  shown_.push_back(HolderOf(picture));
  return CallResult::Ok;
}

void FakeRuntime::DoEvents() {
  const int pump = ++pumps_;
  showsAtPump_.push_back(static_cast<int>(shown_.size()));
  if (onPump_) onPump_(pump);
  if (auto it = script_.find(pump); it != script_.end()) {
    // Taken out first, so an action that queues more input for this pump cannot
    // invalidate what is being walked.
    auto actions = std::move(it->second);
    script_.erase(it);
    for (auto& action : actions) action();
  }
  if (pump == stopAt_) throw ScriptOver{};
}

CallResult FakeRuntime::Cls() {
  if (failCls_) return CallResult::Failed;
  cleared_ = true;
  return CallResult::Ok;
}

void FakeRuntime::End() { throw Ended{}; }

void FakeRuntime::Raise(const RuntimeError& error) {
  error_ = error;
  throw Raised{};
}

}  // namespace forms
