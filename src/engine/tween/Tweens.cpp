/*
 * Animates object properties and plain floats over time. Each starter function reads or takes a
 * start value and passes it to Add, which appends a record to one shared list; the TweenRef it
 * returns carries only an id, and later calls find the record by that id. Advance steps the list
 * once per call, writes values through Apply and runs completion callbacks. Killing only marks a
 * record, and Advance removes marked ones at its end, so indices stay valid while callbacks run.
 * Callbacks may add tweens and so move the list, which limits how long a Record pointer may be
 * kept.
 */
#include "engine/tween/Tweens.h"

#include <tweeny/tweeny.h>

#include <array>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Selects the cast made in Current and Apply. Those casts are unchecked, so the kLocal channels
// need a Transform target and the anchor, size and pivot channels a RectTransform.
enum class Channel : std::uint8_t {
  kLocalPosition,
  kLocalScale,
  kAnchorPos,
  kAnchorMin,
  kAnchorMax,
  kSizeDelta,
  kPivot,
  kFloat,
};

using Easing = std::function<float(float, float, float)>;

// Fixes an easing to plain floats, so that different easing types fit the one Easing signature.
template <typename E>
Easing Wrap(const E& e) {
  return [e](float p, float a, float b) { return e.run(p, a, b); };
}

Easing EasingOf(Ease ease) {
  using namespace tweeny;
  switch (ease) {
    case Ease::Linear:
      return Wrap(easing::linear);
    case Ease::InQuad:
      return Wrap(easing::quadraticIn);
    case Ease::OutQuad:
      return Wrap(easing::quadraticOut);
    case Ease::InOutQuad:
      return Wrap(easing::quadraticInOut);
    case Ease::InCubic:
      return Wrap(easing::cubicIn);
    case Ease::OutCubic:
      return Wrap(easing::cubicOut);
    case Ease::InOutCubic:
      return Wrap(easing::cubicInOut);
    case Ease::InSine:
      return Wrap(easing::sinusoidalIn);
    case Ease::OutSine:
      return Wrap(easing::sinusoidalOut);
    case Ease::InOutSine:
      return Wrap(easing::sinusoidalInOut);
    case Ease::InBack:
      return Wrap(easing::backIn);
    case Ease::OutBack:
      return Wrap(easing::backOut);
    case Ease::OutElastic:
      return Wrap(easing::elasticOut);
    case Ease::OutBounce:
      return Wrap(easing::bounceOut);
  }
  // Reached only by a value outside the enum's cases; it gives the same curve as OutQuad.
  return Wrap(easing::quadraticOut);
}

using Curve = tweeny::tween<float, float, float>;

struct Record {
  std::uint32_t id = 0;
  Handle<Object> target;
  Channel channel = Channel::kFloat;
  // All channels share Vec3 ends: the Vec2 properties leave z at 0, and kFloat uses x alone.
  Vec3 from;
  Vec3 to;
  float duration = 0.0f;
  // Counts from the start of the delay, not from the first movement, so the running time is
  // elapsed - delay.
  float elapsed = 0.0f;
  float delay = 0.0f;
  bool unscaled = false;
  bool killed = false;
  Ease ease = Ease::OutQuad;
  Curve curve;
  std::function<float()> get;
  std::function<void(float)> set;
  std::function<void()> done;
};

struct TweenState {
  std::vector<Record> records;
  std::uint32_t nextId = 1;
  Ease defaultEase = Ease::OutQuad;
  bool advancing = false;
};

TweenState& AllTweens() {
  static TweenState state;
  return state;
}

// Killed records count as absent even while still in the list. The pointer holds only until the
// list grows or is swept, so callers should not keep it.
Record* Find(std::uint32_t id) {
  for (auto& r : AllTweens().records) {
    if (r.id == id && !r.killed) return &r;
  }
  return nullptr;
}

// The curve copies both ends and the easing, so a change to from, to or ease needs a rebuild.
// Delay and duration are applied in Advance and need none.
void BuildCurve(Record& r) {
  const std::uint32_t ms = 1000;  // progress is sought as a fraction; the length is nominal
  r.curve = tweeny::from(r.from.x, r.from.y, r.from.z)
                .to(r.to.x, r.to.y, r.to.z)
                .during(ms)
                .via(EasingOf(r.ease));
}

// The live object the tween writes to, or null when it is gone.
Object* Live(const Record& r) {
  Object* o = r.target.Get();
  if (o == nullptr || o->IsDestroying()) return nullptr;
  // A component also counts as gone once its GameObject is being destroyed, even if the component
  // itself is not marked yet.
  if (auto* c = dynamic_cast<Component*>(o); c != nullptr && c->GetGameObject().IsDestroying()) {
    return nullptr;
  }
  return o;
}

Vec3 Current(const Record& r, Object& o) {
  switch (r.channel) {
    case Channel::kLocalPosition:
      return static_cast<Transform&>(o).LocalPosition();
    case Channel::kLocalScale:
      return static_cast<Transform&>(o).LocalScale();
    case Channel::kAnchorPos: {
      const Vec2 v = static_cast<RectTransform&>(o).AnchoredPosition();
      return {v.x, v.y, 0.0f};
    }
    case Channel::kAnchorMin: {
      const Vec2 v = static_cast<RectTransform&>(o).AnchorMin();
      return {v.x, v.y, 0.0f};
    }
    case Channel::kAnchorMax: {
      const Vec2 v = static_cast<RectTransform&>(o).AnchorMax();
      return {v.x, v.y, 0.0f};
    }
    case Channel::kSizeDelta: {
      const Vec2 v = static_cast<RectTransform&>(o).SizeDelta();
      return {v.x, v.y, 0.0f};
    }
    case Channel::kPivot: {
      const Vec2 v = static_cast<RectTransform&>(o).Pivot();
      return {v.x, v.y, 0.0f};
    }
    case Channel::kFloat:
      // Without a getter the present value cannot be read, so the recorded start is used.
      return {r.get ? r.get() : r.from.x, 0.0f, 0.0f};
  }
  return {};
}

void Apply(Record& r, Object& o, Vec3 v) {
  switch (r.channel) {
    case Channel::kLocalPosition:
      static_cast<Transform&>(o).SetLocalPosition(v);
      break;
    case Channel::kLocalScale:
      static_cast<Transform&>(o).SetLocalScale(v);
      break;
    case Channel::kAnchorPos:
      static_cast<RectTransform&>(o).SetAnchoredPosition(v.XY());
      break;
    case Channel::kAnchorMin:
      static_cast<RectTransform&>(o).SetAnchorMin(v.XY());
      break;
    case Channel::kAnchorMax:
      static_cast<RectTransform&>(o).SetAnchorMax(v.XY());
      break;
    case Channel::kSizeDelta:
      static_cast<RectTransform&>(o).SetSizeDelta(v.XY());
      break;
    case Channel::kPivot:
      static_cast<RectTransform&>(o).SetPivot(v.XY());
      break;
    case Channel::kFloat:
      if (r.set) r.set(v.x);
      break;
  }
}

Vec3 ValueAt(Record& r, float progress) {
  // A float argument selects tweeny's seek by fraction; an integer would be taken as a position in
  // time.
  const auto& v = r.curve.seek(progress, /*suppressCallbacks=*/true);
  return {v[0], v[1], v[2]};
}

// Nothing is written to the target until the next Advance. Existing tweens on the same property
// are not replaced: both keep running, and the one later in the list writes last.
TweenRef Add(Object& target, Channel channel, Vec3 from, Vec3 to, float duration) {
  auto& s = AllTweens();
  Record r;
  r.id = s.nextId++;
  // After the counter wraps, 0 is skipped, so no tween gets that id.
  if (s.nextId == 0) s.nextId = 1;
  r.target = Handle<Object>(&target);
  r.channel = channel;
  r.from = from;
  r.to = to;
  // A negative or NaN duration becomes 0, which finishes on the first Advance that reaches the end
  // of the delay.
  r.duration = duration > 0.0f ? duration : 0.0f;
  // Taken at creation, so a later SetDefaultEase leaves this tween as it is.
  r.ease = s.defaultEase;
  BuildCurve(r);
  s.records.push_back(std::move(r));
  return TweenRef(s.records.back().id);
}

Vec3 V3(Vec2 v) {
  return {v.x, v.y, 0.0f};
}

}  // namespace

TweenRef Tweens::Move(Transform& t, Vec3 to, float duration) {
  return Add(t, Channel::kLocalPosition, t.LocalPosition(), to, duration);
}
TweenRef Tweens::Scale(Transform& t, Vec3 to, float duration) {
  return Add(t, Channel::kLocalScale, t.LocalScale(), to, duration);
}
TweenRef Tweens::AnchorPos(RectTransform& t, Vec2 to, float duration) {
  return Add(t, Channel::kAnchorPos, V3(t.AnchoredPosition()), V3(to), duration);
}
TweenRef Tweens::AnchorMin(RectTransform& t, Vec2 to, float duration) {
  return Add(t, Channel::kAnchorMin, V3(t.AnchorMin()), V3(to), duration);
}
TweenRef Tweens::AnchorMax(RectTransform& t, Vec2 to, float duration) {
  return Add(t, Channel::kAnchorMax, V3(t.AnchorMax()), V3(to), duration);
}
TweenRef Tweens::SizeDelta(RectTransform& t, Vec2 to, float duration) {
  return Add(t, Channel::kSizeDelta, V3(t.SizeDelta()), V3(to), duration);
}
TweenRef Tweens::Pivot(RectTransform& t, Vec2 to, float duration) {
  return Add(t, Channel::kPivot, V3(t.Pivot()), V3(to), duration);
}

TweenRef Tweens::Fade(Object& owner, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration) {
  // Read before the getter is moved into the record; Retarget calls it again later for a fresh
  // start value.
  const float from = get ? get() : 0.0f;
  TweenRef ref = Add(owner, Channel::kFloat, {from, 0, 0}, {to, 0, 0}, duration);
  Record* r = Find(ref.Id());
  r->get = std::move(get);
  r->set = std::move(set);
  return ref;
}

TweenRef Tweens::Float(Object& owner, float from, float to, float duration,
                       std::function<void(float)> set) {
  TweenRef ref = Add(owner, Channel::kFloat, {from, 0, 0}, {to, 0, 0}, duration);
  Find(ref.Id())->set = std::move(set);
  return ref;
}

void Tweens::Kill(std::uint32_t id, bool complete) {
  Record* r = Find(id);
  if (r == nullptr) return;
  // Marked before any callback runs, so a callback that kills the same id finds nothing and cannot
  // complete it twice.
  r->killed = true;
  if (!complete) return;
  if (Object* o = Live(*r)) {
    Apply(*r, *o, r->to);
    if (r->done) {
      // Moved to a local because the callback may start tweens and move the list that held it.
      auto done = std::move(r->done);
      done();
    }
  }
}

void Tweens::KillAll(const Object& target, bool complete) {
  auto& records = AllTweens().records;
  // Goes by index and rereads the size, since completing a tween can run callbacks that grow the
  // list. Tweens they add for this target are killed too.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!records[i].killed && records[i].target.Get() == &target) Kill(records[i].id, complete);
  }
}

bool Tweens::Retarget(std::uint32_t id, Vec3 newEnd, bool restartDuration) {
  Record* r = Find(id);
  if (r == nullptr) return false;
  Object* o = Live(*r);
  if (o == nullptr) return false;
  // With delay 0.5, duration 1 and elapsed 0.9, started is 0.4. Unless the duration restarts, 0.6
  // remains for the way from the present value to the new end.
  const float started = r->elapsed > r->delay ? r->elapsed - r->delay : 0.0f;
  r->from = Current(*r, *o);
  r->to = newEnd;
  if (!restartDuration) r->duration = r->duration > started ? r->duration - started : 0.0f;
  // Keeps the progress of a delay still running; a delay already over is not waited for again.
  r->elapsed = r->elapsed < r->delay ? r->elapsed : r->delay;
  BuildCurve(*r);
  return true;
}

bool Tweens::IsActive(std::uint32_t id) {
  return Find(id) != nullptr;
}

std::size_t Tweens::ActiveCount() {
  std::size_t n = 0;
  for (const auto& r : AllTweens().records) n += r.killed ? 0 : 1;
  return n;
}

void Tweens::SetDefaultEase(Ease ease) {
  AllTweens().defaultEase = ease;
}
Ease Tweens::DefaultEase() {
  return AllTweens().defaultEase;
}

void Tweens::SetEase(std::uint32_t id, Ease ease) {
  if (Record* r = Find(id)) {
    r->ease = ease;
    // Elapsed time is kept, so changing the ease mid-run continues at the same progress on the new
    // curve, and the value may jump.
    BuildCurve(*r);
  }
}
void Tweens::SetDelay(std::uint32_t id, float seconds) {
  if (Record* r = Find(id)) r->delay = seconds > 0.0f ? seconds : 0.0f;
}
void Tweens::SetUnscaled(std::uint32_t id, bool unscaled) {
  if (Record* r = Find(id)) r->unscaled = unscaled;
}
void Tweens::SetOnComplete(std::uint32_t id, std::function<void()> done) {
  if (Record* r = Find(id)) r->done = std::move(done);
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
  auto& records = AllTweens().records;
  // Callbacks may start tweens; those wait for the next frame.
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records[i];
    if (r.killed) continue;
    Object* o = Live(r);
    if (o == nullptr) {
      r.killed = true;  // its object is gone: end without a word
      continue;
    }
    // The delay runs on the same clock as the movement, so a scaled tween's delay also stands
    // still at time scale 0.
    r.elapsed += r.unscaled ? unscaledDelta : scaledDelta;
    if (r.elapsed < r.delay) continue;
    const float run = r.elapsed - r.delay;
    const bool finished = run >= r.duration;
    const float progress = finished || r.duration <= 0.0f ? 1.0f : run / r.duration;
    // The last step writes the stored end itself, so the result does not depend on the curve's
    // rounding or on how far the frame overshot.
    Apply(r, *o, finished ? r.to : ValueAt(r, progress));
    if (finished) {
      // A setter may have started a tween and moved the list: look the record up again.
      Record& ended = records[i];
      ended.killed = true;
      if (ended.done) {
        auto done = std::move(ended.done);
        done();  // may push_back too: nothing of the record is used after this
      }
    }
  }
  std::erase_if(records, [](const Record& r) { return r.killed; });
}

void Tweens::Reset() {
  auto& s = AllTweens();
  // Drops the tweens without writing end values or calling completion callbacks.
  s.records.clear();
  // Ids begin again at 1, so a TweenRef from before a reset must not be used after it.
  s.nextId = 1;
  s.defaultEase = Ease::OutQuad;
}

}  // namespace engine
