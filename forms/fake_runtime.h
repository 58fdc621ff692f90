// A scripted stand-in for the forms runtime: drives a window headless and records what it shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/forms.h"

namespace forms {

// Runs a window the way the real runtime would, but from a script: input is
// delivered inside chosen pumps, pumps are counted from activation (the first
// DoEvents is pump 1), and ending, errors and the end of the script come back to
// the test as an outcome instead of ending the process.
class FakeRuntime final : public Runtime {
 public:
  static constexpr int kHolders = 54;

  enum class Outcome { Ended, Raised, ScriptOver };

  // Every holder gets a picture of its own, so each shown picture names its holder.
  FakeRuntime();

  // Script. Input queued for one pump is delivered in the order it was queued.
  void Key(int pump, std::int16_t code);
  void Keys(int pump, std::u16string_view text);
  void Click(int pump);
  void DblClick(int pump);
  void Move(int pump, float x, float y, std::int16_t button = 0, std::int16_t shift = 0);
  void Call(int pump, std::function<void()> action);
  // The script ends inside this pump, after its input is delivered.
  void StopAtPump(int pump) { stopAt_ = pump; }
  // Called at the start of every pump, before its input: a place to look at state.
  void OnPump(std::function<void(int pump)> hook) { onPump_ = std::move(hook); }

  // Failures to report: the n-th ShowPicture call (1-based), and Cls.
  void FailShowCall(int call) { failShowCall_ = call; }
  void FailCls() { failCls_ = true; }

  // Raises Activate on `form` and runs until the program ends, raises an error,
  // or the script stops.
  Outcome Run(FormEvents& form);

  // Records.
  const std::vector<int>& Shown() const { return shown_; }    // holder of each picture shown (0: none)
  int Pumps() const { return pumps_; }
  int ShowsBeforePump(int pump) const { return showsAtPump_.at(static_cast<std::size_t>(pump - 1)); }
  bool Cleared() const { return cleared_; }
  const std::optional<RuntimeError>& Error() const { return error_; }
  const PictureRef& Holder(int holder) const { return holders_.at(static_cast<std::size_t>(holder - 1)); }
  int HolderOf(const PictureRef& picture) const;  // 0 when not a holder's picture

  // Runtime.
  PictureRef HolderPicture(int holder) override;
  CallResult ShowPicture(const PictureRef& picture) override;
  void DoEvents() override;
  CallResult Cls() override;
  [[noreturn]] void End() override;
  [[noreturn]] void Raise(const RuntimeError& error) override;

 private:
  struct Ended {};
  struct Raised {};
  struct ScriptOver {};

  void Queue(int pump, std::function<void()> action) { script_[pump].push_back(std::move(action)); }

  std::array<PictureRef, kHolders> holders_;
  std::map<int, std::vector<std::function<void()>>> script_;
  std::function<void(int)> onPump_;
  FormEvents* form_ = nullptr;
  int stopAt_ = -1;
  int failShowCall_ = 0;
  bool failCls_ = false;

  std::vector<int> shown_;
  std::vector<int> showsAtPump_;
  int pumps_ = 0;
  bool cleared_ = false;
  std::optional<RuntimeError> error_;
};

}  // namespace forms
