/*
 * Turns JSON into checked state machine data and keeps loaded results by asset path. Load looks in
 * the cache, then reads the bytes, checks their nesting depth, parses them and passes the document
 * to Parse. Parse works in a fixed order, parameters, states, default state, transitions, because
 * later parts name earlier ones and store them as indices into their vectors. Faults found in the
 * document end in a ControllerError that carries the source and the place. Animator relies on
 * this: it uses the indices and divides by the length without checking again.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/assets/JsonLimits.h"

#include <map>

#include "engine/assets/IAssetProvider.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Builds messages such as "a.json: states[2].length: must be above 0". Being noreturn, it lets
// callers go on as if the checked value were good.
[[noreturn]] void Fail(std::string_view source, const std::string& where, const std::string& what) {
  throw ControllerError(std::string(source) + ": " + where + ": " + what);
}

const Json& Member(const Json& object, const char* key, std::string_view source,
                   const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) Fail(source, where, std::string("missing \"") + key + "\"");
  return *it;
}

// An empty string counts as a fault like a missing key, so optional strings are looked up with
// contains first.
std::string String(const Json& object, const char* key, std::string_view source,
                   const std::string& where) {
  const Json& v = Member(object, key, source, where);
  if (!v.is_string() || v.get<std::string>().empty()) {
    Fail(source, where + "." + key, "expected a non-empty string, got " + v.dump());
  }
  return v.get<std::string>();
}

// Only a missing key yields the fallback; a value of another type fails. Booleans become 1 or 0,
// which lets "loop" and a bool's "default" be written as true or false.
float Number(const Json& object, const char* key, float fallback, std::string_view source,
             const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
  if (!it->is_number()) Fail(source, where + "." + key, "expected a number, got " + it->dump());
  return it->get<float>();
}

// The transparent std::less<> lets Load search with a string_view without building a string. There
// is no lock, so calls that touch the cache must not overlap across threads.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

}  // namespace

// The position found is also the index of the value in Animator. Parse relies on the -1 to detect
// duplicates and unknown names.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < m_parameters.size(); ++i) {
    if (m_parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < m_states.size(); ++i) {
    if (m_states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& doc,
                                                                    std::string_view source) {
  auto made = std::make_shared<AnimatorController>();
  AnimatorController& c = *made;
  c.m_source = std::string(source);
  if (!doc.is_object()) Fail(source, "top level", "expected an object");

  if (auto it = doc.find("parameters"); it != doc.end()) {
    if (!it->is_array()) Fail(source, "parameters", "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& p = (*it)[i];
      const std::string where = "parameters[" + std::to_string(i) + "]";
      if (!p.is_object()) Fail(source, where, "expected an object");
      Parameter param;
      param.name = String(p, "name", source, where);
      const std::string type = String(p, "type", source, where);
      if (type == "trigger") {
        param.type = ParamType::Trigger;
      } else if (type == "bool") {
        param.type = ParamType::Bool;
      } else if (type == "float") {
        param.type = ParamType::Float;
      } else if (type == "int") {
        param.type = ParamType::Int;
      } else {
        Fail(source, where + ".type", "unknown type \"" + type + "\" (trigger, bool, float, int)");
      }
      // A trigger starts unset whatever the document says; its "default" is not even read.
      param.defaultValue =
          param.type == ParamType::Trigger ? 0.0f : Number(p, "default", 0.0f, source, where);
      if (c.FindParameter(param.name) >= 0)
        Fail(source, where, "duplicate parameter \"" + param.name + "\"");
      c.m_parameters.push_back(std::move(param));
    }
  }

  const Json& states = Member(doc, "states", source, "top level");
  // At least one state must exist, since index 0 is the default when the document names none.
  if (!states.is_array() || states.empty()) Fail(source, "states", "expected a non-empty array");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Json& s = states[i];
    const std::string where = "states[" + std::to_string(i) + "]";
    if (!s.is_object()) Fail(source, where, "expected an object");
    State state;
    state.name = String(s, "name", source, where);
    state.length = Number(s, "length", 1.0f, source, where);
    // Written as a negated comparison so that NaN fails too; Animator divides by this length.
    if (!(state.length > 0.0f)) Fail(source, where + ".length", "must be above 0");
    state.speed = Number(s, "speed", 1.0f, source, where);
    state.loop = Number(s, "loop", 0.0f, source, where) != 0.0f;
    if (s.contains("speedParameter")) {
      const std::string name = String(s, "speedParameter", source, where);
      state.speedParameter = c.FindParameter(name);
      if (state.speedParameter < 0 ||
          c.m_parameters[static_cast<std::size_t>(state.speedParameter)].type != ParamType::Float) {
        Fail(source, where + ".speedParameter", "no float parameter \"" + name + "\"");
      }
    }
    if (s.contains("lengthParameter")) {
      const std::string name = String(s, "lengthParameter", source, where);
      state.lengthParameter = c.FindParameter(name);
      // Only the type is checked here, not the value: Animator uses the state's length while the
      // parameter is 0 or less.
      if (state.lengthParameter < 0 ||
          c.m_parameters[static_cast<std::size_t>(state.lengthParameter)].type !=
              ParamType::Float) {
        Fail(source, where + ".lengthParameter", "no float parameter \"" + name + "\"");
      }
    }
    if (c.FindState(state.name) >= 0) Fail(source, where, "duplicate state \"" + state.name + "\"");
    c.m_states.push_back(std::move(state));
  }

  if (doc.contains("defaultState")) {
    const std::string name = String(doc, "defaultState", source, "top level");
    c.m_defaultState = c.FindState(name);
    if (c.m_defaultState < 0) Fail(source, "defaultState", "no state \"" + name + "\"");
  }

  if (auto it = doc.find("transitions"); it != doc.end()) {
    if (!it->is_array()) Fail(source, "transitions", "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& t = (*it)[i];
      const std::string where = "transitions[" + std::to_string(i) + "]";
      if (!t.is_object()) Fail(source, where, "expected an object");
      Transition tr;
      const std::string from = String(t, "from", source, where);
      // "Any" keeps from at -1, the value Animator matches in its first pass.
      if (from != "Any") {
        tr.from = c.FindState(from);
        if (tr.from < 0) Fail(source, where + ".from", "no state \"" + from + "\"");
      }
      const std::string to = String(t, "to", source, where);
      tr.to = c.FindState(to);
      if (tr.to < 0) Fail(source, where + ".to", "no state \"" + to + "\"");
      // Without the key the exit time is -1, which Holds skips; 0.5 would hold the transition back
      // until half a pass is done.
      tr.exitTime = Number(t, "exitTime", -1.0f, source, where);
      tr.duration = Number(t, "duration", 0.0f, source, where);
      if (tr.duration < 0.0f) Fail(source, where + ".duration", "must be 0 or more seconds");
      if (auto conds = t.find("conditions"); conds != t.end()) {
        if (!conds->is_array()) Fail(source, where + ".conditions", "expected an array");
        for (std::size_t k = 0; k < conds->size(); ++k) {
          const Json& cj = (*conds)[k];
          const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
          if (!cj.is_object()) Fail(source, cw, "expected an object");
          Condition cond;
          const std::string pname = String(cj, "parameter", source, cw);
          cond.parameter = c.FindParameter(pname);
          if (cond.parameter < 0) Fail(source, cw + ".parameter", "no parameter \"" + pname + "\"");
          const ParamType type = c.m_parameters[static_cast<std::size_t>(cond.parameter)].type;
          // A missing mode becomes "", which suits a trigger but falls through to the unknown mode
          // error for other types.
          std::string mode = cj.contains("mode") ? String(cj, "mode", source, cw) : "";
          if (type == ParamType::Trigger) {
            if (!mode.empty() && mode != "if")
              Fail(source, cw + ".mode", "a trigger takes no mode");
            cond.mode = Mode::If;
          } else if (mode == "if" || mode == "true") {
            cond.mode = Mode::If;
          } else if (mode == "ifNot" || mode == "false") {
            cond.mode = Mode::IfNot;
          } else if (mode == "greater") {
            cond.mode = Mode::Greater;
          } else if (mode == "less") {
            cond.mode = Mode::Less;
          } else if (mode == "equals") {
            cond.mode = Mode::Equals;
          } else if (mode == "notEquals") {
            cond.mode = Mode::NotEquals;
          } else {
            Fail(source, cw + ".mode",
                 "unknown mode \"" + mode + "\" (true, false, greater, less, equals, notEquals)");
          }
          // Bools take only the two truth tests and numbers only the four comparisons. Triggers
          // were fixed to If above and pass both checks.
          const bool boolMode = cond.mode == Mode::If || cond.mode == Mode::IfNot;
          if (type == ParamType::Bool && !boolMode) {
            Fail(source, cw + ".mode", "a bool takes true or false");
          }
          if ((type == ParamType::Float || type == ParamType::Int) && boolMode) {
            Fail(source, cw + ".mode", "a number takes greater, less, equals or notEquals");
          }
          // Read for every condition, though If and IfNot ignore it, so a text threshold fails
          // even there.
          cond.threshold = Number(cj, "threshold", 0.0f, source, cw);
          tr.conditions.push_back(cond);
        }
      }
      // Holds would be true at once for a transition with neither, so it could fire on the first
      // Advance in its source state.
      if (tr.exitTime < 0.0f && tr.conditions.empty()) {
        Fail(source, where, "needs an exitTime or at least one condition");
      }
      c.m_transitions.push_back(std::move(tr));
    }
  }
  return made;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view assetPath) {
  auto& cache = Cache();
  // A hit skips the provider, so animators with the same path share one object.
  if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  IAssetProvider* provider = GetAssetProvider();
  if (provider == nullptr) {
    throw ControllerError(std::string(assetPath) + ": no asset provider is set");
  }
  auto bytes = provider->ReadBytes(assetPath);
  if (!bytes) throw ControllerError(std::string(assetPath) + ": no such asset");
  // Depth is tested on the raw bytes, before the parser builds a document from them.
  if (const auto tooDeep = JsonLimits::CheckDepth(*bytes)) {
    throw ControllerError(std::string(assetPath) + ": " + *tooDeep);
  }
  // With exceptions off, bad input gives a discarded value, which becomes a ControllerError, the
  // one type Animator::Deserialize catches.
  Json doc = Json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw ControllerError(std::string(assetPath) + ": not valid JSON");
  auto parsed = Parse(doc, assetPath);
  // Stored only after Parse succeeds, so a failed load is tried anew next time.
  cache.emplace(std::string(assetPath), parsed);
  return parsed;
}

// Animators keep their controllers through their own shared pointers; only later Load calls read
// the assets again.
void AnimatorController::ClearCache() {
  Cache().clear();
}

}  // namespace engine
