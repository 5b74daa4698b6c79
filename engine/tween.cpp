/*
 * Runs timed changes of an object's position, scale or rotation, or of a plain number. The public
 * calls fill in a Tween and queue it through Add; its start value is read in Update once the delay
 * has passed, so it sets out from where the object stands then. Update turns elapsed time into a
 * fraction, eases it and has Apply write the result. Stopping marks a tween as finished, and the
 * end of Update erases it, so references to it hold while callbacks run.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/random.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// A spring that starts and ends at 0: a sine wave whose height halves every tenth of the time.
float Punch(float amplitude, float t) {
  // At t = 1 the formula still gives about 0.0008 of the amplitude; cutting it to 0 brings the
  // scale back exactly.
  if (t <= 0.f || t >= 1.f) return 0.f;
  const float period = 0.3f;
  // The first peak comes near a quarter period: at t = 0.075 the sine is 1 and the height 2^-0.75,
  // about 0.6 of the amplitude.
  return amplitude * std::pow(2.f, -10.f * t) * std::sin(t * (2.f * kPi) / period);
}
}  // namespace

enum class TweenKind { Move, Path, Scale, Rotate, Punch, Shake, Value };

struct Tweens::Tween {
  uint64_t id = 0;
  TweenKind kind = TweenKind::Move;
  GameObject* target = nullptr;
  // Shared with the target, so it can still be read after the object is gone; check it before
  // following the raw pointer.
  std::shared_ptr<const LifeToken> token;
  TweenOptions options;
  // For Punch and Shake, `to` is the strength on each axis, not a place to arrive at.
  Vec3 from, to;
  std::vector<Vec3> path;
  std::vector<float> cumulative;  // arc length at each way point
  bool leadIn = false;
  float valueFrom = 0, valueTo = 0;
  std::function<void(float)> onUpdate;
  // Counts from the first Update, delay included; each full cycle of a loop is taken off again.
  float elapsed = 0;
  bool started = false;
  bool finished = false;
  int direction = 1;  // ping-pong
  Random shakeRandom;
};

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// Ids start at 1 and are not reused, so 0 can stand for no tween.
uint64_t Tweens::Add(std::unique_ptr<Tween> tween) {
  tween->id = nextId_++;
  // The seed depends on the id alone, so the same order of tweens repeats the same shakes.
  tween->shakeRandom.Seed(tween->id * 2654435761ULL);
  if (tween->target) tween->token = tween->target->lifeToken();
  const uint64_t id = tween->id;
  tweens_.push_back(std::move(tween));
  return id;
}

// The kind travels as an int because TweenKind is defined only here and the header cannot name it.
uint64_t Tweens::AddTo(int kind, GameObject* target, Vec3 to, TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = static_cast<TweenKind>(kind);
  t->target = target;
  t->to = to;
  t->options = std::move(options);
  return Add(std::move(t));
}

uint64_t Tweens::MoveTo(GameObject* target, Vec3 localPosition, TweenOptions options) {
  return AddTo(static_cast<int>(TweenKind::Move), target, localPosition, std::move(options));
}

uint64_t Tweens::MovePath(GameObject* target, std::vector<Vec3> path, bool leadIn, TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = TweenKind::Path;
  t->target = target;
  t->path = std::move(path);
  t->leadIn = leadIn;
  t->options = std::move(options);
  return Add(std::move(t));
}

uint64_t Tweens::ScaleTo(GameObject* target, Vec3 localScale, TweenOptions options) {
  return AddTo(static_cast<int>(TweenKind::Scale), target, localScale, std::move(options));
}

uint64_t Tweens::RotateTo(GameObject* target, Vec3 eulerAngles, TweenOptions options) {
  return AddTo(static_cast<int>(TweenKind::Rotate), target, eulerAngles, std::move(options));
}

uint64_t Tweens::PunchScale(GameObject* target, Vec3 amount, TweenOptions options) {
  return AddTo(static_cast<int>(TweenKind::Punch), target, amount, std::move(options));
}

uint64_t Tweens::ShakeRotation(GameObject* target, Vec3 amount, TweenOptions options) {
  return AddTo(static_cast<int>(TweenKind::Shake), target, amount, std::move(options));
}

uint64_t Tweens::ValueTo(GameObject* owner, float from, float to, std::function<void(float)> onUpdate,
                         TweenOptions options) {
  auto t = std::make_unique<Tween>();
  t->kind = TweenKind::Value;
  t->target = owner;
  t->valueFrom = from;
  t->valueTo = to;
  t->onUpdate = std::move(onUpdate);
  t->options = std::move(options);
  return Add(std::move(t));
}

// Leaves the object as it stands, in the middle of a shake or punch too; StopByName puts those
// back.
void Tweens::Stop(uint64_t id) {
  for (auto& t : tweens_)
    if (t->id == id) t->finished = true;
}

void Tweens::StopByName(const GameObject* target, const std::string& name) {
  for (auto& t : tweens_)
    if (t->target == target && t->options.name == name && !t->finished) {
      // A tween still in its delay has not read `from` yet, which is why `started` is checked
      // before restoring.
      t->finished = true;
      // A stopped shake or punch leaves the object where the tween found it.
      if (t->started && t->token && t->token->alive) {
        if (t->kind == TweenKind::Shake) t->target->transform.localEulerAngles = t->from;
        if (t->kind == TweenKind::Punch) t->target->transform.localScale = t->from;
      }
    }
}

void Tweens::StopAll(const GameObject* target) {
  for (auto& t : tweens_)
    if (t->target == target) t->finished = true;
}

// A tween waiting for its delay counts as running; an unknown or erased id does not.
bool Tweens::IsRunning(uint64_t id) const {
  for (const auto& t : tweens_)
    if (t->id == id) return !t->finished;
  return false;
}

bool Tweens::IsRunningOn(const GameObject* target) const {
  for (const auto& t : tweens_)
    if (t->target == target && !t->finished) return true;
  return false;
}

bool Tweens::IsMovingOrScaling(const GameObject* target) const {
  for (const auto& t : tweens_)
    if (t->target == target && !t->finished &&
        (t->kind == TweenKind::Move || t->kind == TweenKind::Path || t->kind == TweenKind::Scale ||
         t->kind == TweenKind::Punch))
      return true;
  return false;
}

int Tweens::CountRunning() const {
  int n = 0;
  for (const auto& t : tweens_) n += t->finished ? 0 : 1;
  return n;
}

void Tweens::Clear() { tweens_.clear(); }

// `e` is the eased fraction and `raw` the plain one. Punch and shake use raw because they bring
// their own fading.
void Tweens::Apply(Tween& t, float e, float raw) {
  Transform& tr = t.target->transform;
  switch (t.kind) {
    case TweenKind::Move: tr.localPosition = Vec3::Lerp(t.from, t.to, e); break;
    case TweenKind::Scale: tr.localScale = Vec3::Lerp(t.from, t.to, e); break;
    case TweenKind::Rotate: tr.localEulerAngles = Vec3::Lerp(t.from, t.to, e); break;
    case TweenKind::Punch:
      tr.localScale = t.from + Vec3(Punch(t.to.x, raw), Punch(t.to.y, raw), Punch(t.to.z, raw));
      break;
    case TweenKind::Shake: {
      if (raw >= 1.f) {
        tr.localEulerAngles = t.from;
        break;
      }
      const float fade = 1.f - raw;
      // An axis with no strength stays still and draws no random number.
      auto jitter = [&](float a) { return a == 0.f ? 0.f : t.shakeRandom.Range(-a, a) * fade; };
      tr.localEulerAngles = t.from + Vec3(jitter(t.to.x), jitter(t.to.y), jitter(t.to.z));
      break;
    }
    case TweenKind::Path: {
      const auto& p = t.path;
      if (p.empty()) break;
      const float total = t.cumulative.back();
      // With no length to travel there is nothing to divide by, so the object goes straight to the
      // last point.
      if (total <= 0.f || p.size() == 1) {
        tr.localPosition = p.back();
        break;
      }
      // The clamp keeps an ease that leaves 0..1 from running off the path.
      const float d = std::clamp(e, 0.f, 1.f) * total;
      // Finds the segment that holds distance d. With cumulative lengths 0, 3, 4 and e = 0.875, d
      // is 3.5, k ends at 2 and local is 0.5, halfway along the last segment.
      size_t k = 1;
      while (k + 1 < p.size() && t.cumulative[k] < d) ++k;
      const float segment = t.cumulative[k] - t.cumulative[k - 1];
      const float local = segment > 0 ? (d - t.cumulative[k - 1]) / segment : 1.f;
      tr.localPosition = Vec3::Lerp(p[k - 1], p[k], local);
      break;
    }
    case TweenKind::Value:
      if (t.onUpdate) t.onUpdate(t.valueFrom + (t.valueTo - t.valueFrom) * e);
      break;
  }
}

void Tweens::Update(float dt) {
  // Tweens added by a callback wait for the next Update. The list may grow meanwhile, but each
  // Tween has its own allocation, so `t` stays valid.
  const size_t count = tweens_.size();
  std::vector<Tween*> completed;
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.finished) continue;
    if (t.target && !(t.token && t.token->alive)) {
      t.finished = true;
      continue;
    }
    t.elapsed += dt;
    if (!t.started) {
      // The small allowance absorbs rounding in the summed frame times, which could otherwise
      // start a tween one frame late.
      if (t.elapsed + 1e-7f < t.options.delay) continue;
      t.started = true;
      if (t.target) {
        const Transform& tr = t.target->transform;
        switch (t.kind) {
          case TweenKind::Move: t.from = tr.localPosition; break;
          case TweenKind::Scale:
          case TweenKind::Punch: t.from = tr.localScale; break;
          case TweenKind::Rotate:
          case TweenKind::Shake: t.from = tr.localEulerAngles; break;
          case TweenKind::Path:
            // The lead-in point must go in before the lengths are summed, or the two lists would
            // not match.
            if (t.leadIn) t.path.insert(t.path.begin(), tr.localPosition);
            t.cumulative.assign(t.path.size(), 0.f);
            for (size_t k = 1; k < t.path.size(); ++k)
              t.cumulative[k] = t.cumulative[k - 1] + Vec3::Distance(t.path[k - 1], t.path[k]);
            break;
          case TweenKind::Value: break;
        }
      }
      if (t.options.onStart) t.options.onStart(t.options.onStartParams);
      if (t.finished) continue;  // the start callback stopped it
    }
    const float duration = t.options.time;
    // Time past the delay already counts: with a delay of 0.1, a time of 0.5 and 0.2 elapsed, raw
    // is 0.2.
    float raw = duration > 0.f ? (t.elapsed - t.options.delay) / duration : 1.f;
    if (t.options.loop != LoopType::None && duration > 0.f) {
      if (raw >= 1.f) {
        // A long frame may span several cycles: raw 2.4 takes off 2 and goes on at 0.4. Ping-pong
        // turns round only after an odd number of them.
        const float cycles = std::floor(raw);
        t.elapsed -= cycles * duration;
        if (t.options.loop == LoopType::PingPong && static_cast<long>(cycles) % 2 == 1) t.direction = -t.direction;
        raw -= cycles;
      }
      const float phase = t.direction > 0 ? raw : 1.f - raw;
      Apply(t, Evaluate(t.options.ease, phase), phase);
      continue;
    }
    if (raw >= 1.f) {
      // Passes 1 in place of the eased value, so the tween lands on its target whatever the ease
      // returns.
      Apply(t, 1.f, 1.f);
      t.finished = true;
      completed.push_back(&t);
    } else {
      Apply(t, Evaluate(t.options.ease, raw), raw);
    }
  }
  // Completion callbacks run after the sweep so that they see every tween of this frame applied.
  for (Tween* t : completed)
    if (t->options.onComplete && (!t->target || (t->token && t->token->alive)))
      t->options.onComplete(t->options.onCompleteParams);
  // Must come after the completion callbacks, which still use pointers to these tweens.
  std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

}  // namespace engine
