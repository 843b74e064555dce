// What `expect` and `print` look at, dispatched from one table by the word after them.
// Each expectation checks its own token count (`need`), reads the value it looks at into
// *actual as printed and, unless printing, whether it matches into *ok.
#include <map>

#include "app/ScenarioSession.h"
#include "platform/anim/Animator.h"
#include "platform/prefs/PrefStore.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"

namespace vantrel::scenario {

// Separates two kinds of failure: a line that cannot be evaluated returns false, while a value
// that differs is handed to check() and the command itself still succeeds.
bool Session::cmdExpect(const Tokens& t) {
  std::string actual;
  bool ok = false;
  // expectExists and expectField look at error_ to tell why a lookup or a comparison failed, so
  // text left by an earlier line would mislead them.
  error_.clear();
  if (!observe(t, false, &actual, &ok)) return false;
  check(ok, t, actual);
  return true;
}

// Takes the same path as expect but without an expected value, so ok is filled in vain and
// ignored.
bool Session::cmdPrint(const Tokens& t) {
  std::string actual;
  bool ok = false;
  error_.clear();
  if (!observe(t, true, &actual, &ok)) return false;
  print(t, actual);
  return true;
}

// Packs the line into an Observation and hands it to the member for its second word. The table
// lets several words share a member, which then tells them apart by that word.
bool Session::observe(const Tokens& t, bool printing, std::string* actual, bool* ok) {
  if (t.size() < 2) return fail("usage: " + t[0].text + " WHAT ...");
  // One entry per expectation: the word after expect / print and the member that reads it.
  static const std::map<std::string, Expectation, std::less<>> table{
      {"pref", &Session::expectPref},
      {"log", &Session::expectLog},
      {"nolog", &Session::expectLog},
      {"logcount", &Session::expectLog},
      {"active", &Session::expectActive},
      {"exists", &Session::expectExists},
      {"enabled", &Session::expectEnabled},
      {"field", &Session::expectField},
      {"scene", &Session::expectScene},
      {"loaded", &Session::expectLoaded},
      {"timescale", &Session::expectTimescale},
      {"volume", &Session::expectVolume},
      {"param", &Session::expectParam},
  };

  auto it = table.find(t[1].text);
  if (it == table.end()) return fail("unknown expectation '" + t[1].text + "'");
  // The expected value is taken to be the last token: in "expect pref int score 3" it is 3. It is
  // a pointer into t, null when printing, and means something only once the member has checked the
  // token count.
  Observation o{t, printing, printing ? nullptr : &t.back(), actual, ok};
  return (this->*it->second)(o);
}

// Counts the command and the word after it, the arguments, and for expect one value more: pref has
// two arguments, so expect needs five tokens and print four.
bool Session::need(Observation& o, size_t args, const char* usage) {
  size_t expected = 2 + args + (o.printing ? 0 : 1);
  if (o.t.size() == expected) return true;
  // The usage ends with the expected value, which print does not take.
  std::string u = usage;
  if (o.printing) u = u.substr(0, u.rfind(' '));
  return fail("usage: " + o.t[0].text + " " + u);
}

// Shared by the numeric expectations. It writes the printed form first, so a failed comparison can
// still show what was found.
bool Session::number(Observation& o, float actualValue) {
  *o.actual = formatFloat(actualValue);
  if (!o.value) return true;
  // A range is tried before a single number. Both ends count as inside, widened by the tolerance
  // so that rounding at an end does not fail the line.
  if (auto r = parseRange(o.value->text)) {
    *o.ok = actualValue >= r->first - kTolerance && actualValue <= r->second + kTolerance;
    return true;
  }
  auto f = parseFloat(o.value->text);
  if (!f) return fail("expected a number, got '" + o.value->text + "'");
  *o.ok = nearlyEqual(actualValue, *f);
  return true;
}

// A word that is not a boolean makes the line fail, instead of counting as a mismatch.
bool Session::boolean(Observation& o, bool actualValue) {
  *o.actual = actualValue ? "true" : "false";
  bool want = false;
  if (!o.value) return true;
  if (!expectBool(*o.value, &want)) return false;
  *o.ok = want == actualValue;
  return true;
}

// Runs after number() and replaces its verdict for a single integer. A float cannot tell 16777217
// from 16777216, so large integers would otherwise pass when they differ by one. Without a value,
// or with a range, the earlier verdict stands.
bool Session::intExact(int actualValue, const Token* value, bool* ok) {
  if (!value || parseRange(value->text)) return true;
  auto i = parseInt(value->text);
  if (!i) return fail("expected an integer, got '" + value->text + "'");
  *ok = actualValue == *i;
  return true;
}

bool Session::expectPref(Observation& o) {
  if (!need(o, 2, "pref int|float|string KEY VALUE")) return false;
  const std::string& type = o.t[2].text;
  const std::string& key = o.t[3].text;
  PrefStore& p = engine_->prefs();
  if (type == "int") return number(o, static_cast<float>(p.getInt(key))) && intExact(p.getInt(key), o.value, o.ok);
  if (type == "float") return number(o, p.getFloat(key));
  if (type == "string") {
    const std::string text = p.getString(key);
    // The quotes are for display, making an empty text or outer spaces visible; the comparison
    // below uses the bare text.
    o.actual->assign(1, '"').append(text).push_back('"');
    if (o.value) *o.ok = text == o.value->text;
    return true;
  }
  return fail("usage: pref int|float|string KEY VALUE");
}

// log "TEXT", nolog "TEXT", logcount "TEXT" N; `print log` alone lists the whole log.
bool Session::expectLog(Observation& o) {
  const std::string& what = o.t[1].text;
  const bool counting = what == "logcount";
  if (o.printing && o.t.size() == 2 && what == "log") {
    for (auto& l : engine_->log().lines()) out_ << where() << "log " << l << "\n";
    *o.actual = std::to_string(engine_->log().lines().size()) + " lines";
    return true;
  }
  if (!need(o, counting ? 1 : 0, counting ? "logcount \"TEXT\" N" : "log|nolog \"TEXT\"")) return false;
  // log and nolog take no value: their last token is the text.
  if (!counting) o.value = nullptr;
  size_t count = engine_->log().count(o.t[2].text);
  if (counting) {
    *o.actual = std::to_string(count);
    if (o.value) {
      // Both ends of a range are included and, as these are whole counts, no tolerance is added.
      if (auto r = parseRange(o.value->text)) *o.ok = count >= r->first && count <= r->second;
      else if (auto i = parseInt(o.value->text)) *o.ok = static_cast<int>(count) == *i;
      else return fail("expected a count, got '" + o.value->text + "'");
    }
    return true;
  }
  *o.actual = std::to_string(count) + (count == 1 ? " line" : " lines");
  *o.ok = what == "log" ? count > 0 : count == 0;
  return true;
}

bool Session::expectActive(Observation& o) {
  if (!need(o, 1, "active SELECTOR true|false")) return false;
  // A missing object is an error here and does not count as inactive; expectExists is the one that
  // accepts absence.
  GameObject* go = select(o.t[2].text, false);
  return go && boolean(o, go->activeInHierarchy());
}

bool Session::expectExists(Observation& o) {
  if (!need(o, 1, "exists SELECTOR true|false")) return false;
  GameObject* go = select(o.t[2].text, false);
  // Absence is recognised by the start of the message select leaves, so that wording and this test
  // must change together. Other selector errors still fail the line.
  if (!go && error_.rfind("no object", 0) != 0) return false;
  return boolean(o, go != nullptr);
}

bool Session::expectEnabled(Observation& o) {
  if (!need(o, 2, "enabled SELECTOR Type true|false")) return false;
  GameObject* go = select(o.t[2].text, false);
  if (!go) return false;
  Component* c = componentOf(*go, o.t[3].text);
  if (!c) return false;
  auto* b = dynamic_cast<Behaviour*>(c);
  // A component that is not a Behaviour has no switch of its own and reads as enabled.
  return boolean(o, b ? b->enabled() : true);
}

// Reads a field by its kind: an array as its number of entries, an optional record as its type
// name or none, and a single value by its type's own format.
bool Session::expectField(Observation& o) {
  if (!need(o, 2, "field SELECTOR Type.path VALUE")) return false;
  const std::string& path = o.t[3].text;
  GameObject* go = nullptr;
  FieldSlot s;
  if (!slot(o.t[2].text, path, false, &go, &s)) return false;
  if (s.type->kind == Kind::Array && s.address) {
    size_t size = s.type->arraySize(s.address);
    *o.actual = std::to_string(size) + " entries";
    // An array is compared by length alone, so the expected value has to be an integer.
    if (o.value) {
      auto i = parseInt(o.value->text);
      if (!i) return fail(path + " is an array; expect its length");
      *o.ok = static_cast<int>(size) == *i;
    }
    return true;
  }
  if (s.type->kind == Kind::Record && s.type->recordAt && s.address) {
    // A record slot that may be empty (a save-data array slot): it reads as none or as its
    // record's type name.
    const bool empty = !s.type->recordAt(s.address);
    *o.actual = empty ? "none" : s.type->name;
    // The expected word must be unquoted; a quoted "none" does not match even an empty slot.
    if (o.value) *o.ok = o.value->quoted ? false : empty ? o.value->text == "none" : o.value->text == s.type->name;
    return true;
  }
  if (s.type->kind == Kind::Record || s.type->kind == Kind::Event) return fail(path + " is not a single value");
  Value v = s.get();
  *o.actual = formatValue(v, s.type);
  if (o.value) {
    *o.ok = matches(v, *o.value, s.type, s.name);
    // matches() returns false both for a different value and for one it could not read. Just the
    // second leaves a message in error_, and that one has to fail the line.
    if (!*o.ok && !error_.empty()) return false;
  }
  return true;
}

bool Session::expectScene(Observation& o) {
  if (!need(o, 0, "scene NAME")) return false;
  Scene* s = engine_->activeScene();
  *o.actual = s ? "\"" + s->name() + "\"" : "none";
  if (o.value) *o.ok = s && s->name() == o.value->text;
  return true;
}

bool Session::expectLoaded(Observation& o) {
  if (!need(o, 0, "loaded NAME")) return false;
  std::string list;
  bool found = false;
  for (auto& s : engine_->openScenes()) {
    // Survivor scenes are left out of both the list and the match, so expecting one by name fails
    // although it is open.
    if (engine_->lifecycle().isSurvivorScene(s.get())) continue;
    if (!list.empty()) list += ", ";
    list += "\"" + s->name() + "\"";
    // The loop goes on after a match, so the printed list is complete.
    if (o.value && s->name() == o.value->text) found = true;
  }
  *o.actual = list.empty() ? "no open scene" : list;
  *o.ok = found;
  return true;
}

// Goes through number(), so a range works as well as a single value, as it does for volume.
bool Session::expectTimescale(Observation& o) {
  if (!need(o, 0, "timescale VALUE")) return false;
  return number(o, engine_->time().timeScale);
}

bool Session::expectVolume(Observation& o) {
  if (!need(o, 0, "volume VALUE")) return false;
  return number(o, engine_->audio().listenerVolume);
}

bool Session::expectParam(Observation& o) {
  if (!need(o, 2, "param SELECTOR NAME VALUE")) return false;
  GameObject* go = select(o.t[2].text, false);
  if (!go) return false;
  Animator* a = go->getComponent<Animator>();
  if (!a) return fail("'" + o.t[2].text + "' has no Animator");
  Value v = a->parameter(o.t[3].text);
  *o.actual = formatValue(v);
  // A parameter has no declared field type to pass, so the comparison has just the value itself to
  // go by.
  if (o.value) *o.ok = matches(v, *o.value, nullptr, o.t[3].text);
  return true;
}

}  // namespace vantrel::scenario
