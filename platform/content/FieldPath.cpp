/*
 * Turns a path such as "Type.array[2].field" into a slot that can be read and written through
 * reflection. The text is split whole first, so a malformed path fails before any object is
 * touched. Then a cursor walks the segments, standing on a reflected object or on a bare record,
 * and each step makes a slot that the next step enters. Slots hold raw pointers, so they are good
 * only while the owner and the arrays on the path keep their storage.
 */
#include "platform/content/FieldPath.h"

#include <charconv>
#include <vector>

#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

// The field's getter comes first because a property has no address. An array element has no field
// and is read through its type; a slot with neither way gives an empty Value.
Value FieldSlot::get() const {
  if (field) return field->get(owner);
  if (address && type && type->get) return type->get(address);
  return Value();
}

// The read-only test is repeated in the first branch because that branch returns before the later
// check. An array element has no field and goes to its type's setter by address.
bool FieldSlot::set(const Value& v, std::string* why) const {
  // A record slot that may be empty takes none: the slot is emptied.
  if (address && type && type->recordClear && v.isNone() && !(field && field->readOnly)) {
    type->recordClear(address);
    return true;
  }
  if (field) {
    if (field->readOnly) {
      if (why) *why = "the field '" + name + "' is read-only";
      return false;
    }
    return field->set(owner, v, why);
  }
  if (address && type && type->set) return type->set(address, v, why);
  if (why) *why = "'" + name + "' is not a single value";
  return false;
}

// The kind is checked before the cast, since the address is untyped.
SceneEvent* FieldSlot::event() const {
  if (!type || type->kind != Kind::Event || !address) return nullptr;
  return static_cast<SceneEvent*>(address);
}

namespace {

// One step of a path: "points[2]" gives name "points", indexed true and index 2.
struct Segment {
  std::string name;
  bool indexed = false;
  size_t index = 0;
};

// Splits "Lamp.points[2].x" into the type name "Lamp" and the segments points[2] and x. Names are
// not checked against types here, and on failure the outputs may be partly filled.
bool splitPath(std::string_view path, std::string* typeName, std::vector<Segment>* segs, std::string* why) {
  size_t dot = path.find('.');
  if (dot == std::string_view::npos || dot == 0) {
    *why = "a field path reads Type.field, got '" + std::string(path) + "'";
    return false;
  }
  *typeName = std::string(path.substr(0, dot));
  std::string_view rest = path.substr(dot + 1);
  while (true) {
    // Without another dot next is npos, and substr then takes all that is left as the last part.
    size_t next = rest.find('.');
    std::string_view part = rest.substr(0, next);
    Segment s;
    size_t bracket = part.find('[');
    if (bracket != std::string_view::npos) {
      if (part.back() != ']') {
        *why = "bad index in '" + std::string(part) + "'";
        return false;
      }
      // The part ends in ']' and holds a '[', so the length cannot go below zero: "points[2]"
      // gives 9 - 6 - 2 = 1 digit.
      std::string_view digits = part.substr(bracket + 1, part.size() - bracket - 2);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), s.index);
      // from_chars stops at the first character that is no digit, so p must have reached the end:
      // "2x" and the "1][2" of a double index are refused.
      if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) {
        *why = "bad index in '" + std::string(part) + "'";
        return false;
      }
      // Checked here because growing would resize the array to index + 1.
      if (s.index >= kMaxArrayElements) {
        *why = "index " + std::string(digits) + " of '" + std::string(part.substr(0, bracket)) + "' is past the most an array holds (" +
               std::to_string(kMaxArrayElements) + " elements)";
        return false;
      }
      s.indexed = true;
      part = part.substr(0, bracket);
    }
    // Catches "A.", "A.b..c" and "A.[2]".
    if (part.empty()) {
      *why = "empty field name in '" + std::string(path) + "'";
      return false;
    }
    s.name = std::string(part);
    segs->push_back(std::move(s));
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  return true;
}

// Where the walk stands: a reflected object (component or scene object) or a record by address.
struct Cursor {
  // Either object or record is set, not both; type describes that one and serves the next look-up.
  Object* object = nullptr;
  void* record = nullptr;
  const TypeInfo* type = nullptr;
  std::string label;  // the path walked so far, for messages
};

// Takes the type from the object itself, so fields of a derived type can be reached through a
// reference to its base. On failure the cursor is unchanged.
bool enterObject(Object* o, Cursor* c) {
  if (!o || !o->typeInfo()) return false;
  c->object = o;
  c->record = nullptr;
  c->type = o->typeInfo();
  return true;
}

}  // namespace

bool resolveFieldPath(GameObject& go, std::string_view path, bool grow, FieldSlot* out, std::string* why) {
  std::string unused;  // callers that only want the slot pass no reason
  if (!why) why = &unused;
  std::string typeName;
  std::vector<Segment> segs;
  if (!splitPath(path, &typeName, &segs, why)) return false;

  Cursor cur;
  cur.label = typeName;
  if (typeName == "GameObject") {
    enterObject(&go, &cur);
  } else {
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type || !type->isComponent) {
      *why = "unknown component type '" + typeName + "'";
      return false;
    }
    Component* comp = go.getComponent(type);
    if (!comp) {
      *why = "'" + go.name() + "' has no " + typeName;
      return false;
    }
    cur.object = comp;
    cur.type = type;
  }

  for (size_t i = 0; i < segs.size(); ++i) {
    const Segment& s = segs[i];
    bool last = i + 1 == segs.size();
    const FieldInfo* f = cur.type->field(s.name);
    // A field wins over a component type of the same name, as this is tried only when no field was
    // found.
    if (!f && cur.object && !s.indexed) {
      // Through a reference to a scene object, a component type name selects that component.
      if (auto* obj = dynamic_cast<GameObject*>(cur.object)) {
        const TypeInfo* ct = TypeRegistry::global().find(s.name);
        if (ct && ct->isComponent) {
          if (Component* c = obj->getComponent(ct)) {
            cur.object = c;
            cur.type = ct;
            cur.label += "." + s.name;
            if (last) {
              *why = "'" + cur.label + "' is a component, not a field";
              return false;
            }
            continue;
          }
        }
      }
    }
    if (!f) {
      *why = "unknown field '" + cur.label + "." + s.name + "'";
      return false;
    }
    void* owner = cur.record;
    // The field may be declared in a base type, and its accessors expect that type's view of the
    // object.
    if (cur.object) owner = fieldOwnerPointer(*cur.object, *cur.type->fieldOwner(s.name));
    if (!owner) {
      *why = "cannot reach '" + cur.label + "." + s.name + "'";
      return false;
    }
    cur.label += "." + s.name;

    FieldSlot slot;
    slot.name = s.name;
    if (s.indexed) {
      // Indexing needs the array's storage, so an array behind a property is refused.
      if (f->type->kind != Kind::Array || !f->address) {
        *why = "'" + cur.label + "' is not an array";
        return false;
      }
      void* arr = f->address(owner);
      size_t size = f->type->arraySize(arr);
      if (s.index >= size) {
        if (!grow) {
          *why = "index " + std::to_string(s.index) + " is past the end of '" + cur.label + "' (" +
                 std::to_string(size) + " entries)";
          return false;
        }
        // Index 4 in an array of 2 makes it 5 long. The growth stays even when a later segment
        // fails.
        f->type->arrayResize(arr, s.index + 1);
      }
      cur.label.append("[").append(std::to_string(s.index)).append("]");
      // Taken after the resize, which may move the elements.
      slot.address = f->type->arrayAt(arr, s.index);
      slot.type = f->type->element;
    } else {
      slot.owner = owner;
      slot.field = f;
      slot.address = f->address ? f->address(owner) : nullptr;
      slot.type = f->type;
    }

    if (last) {
      *out = std::move(slot);
      return true;
    }
    // Go on into a nested record or through a reference.
    switch (slot.type->kind) {
      case Kind::Record: {
        void* record = slot.address;
        // With grow an empty slot gets a new record; a plain record sits at the slot's own
        // address.
        if (record && slot.type->recordAt) {  // a slot that may be empty
          record = slot.type->recordAt(slot.address);
          if (!record && grow) record = slot.type->recordMake(slot.address);
          if (!record) {
            *why = "'" + cur.label + "' is none";
            return false;
          }
        }
        if (!record) {
          *why = "cannot go through '" + cur.label + "'";
          return false;
        }
        cur.object = nullptr;
        cur.record = record;
        cur.type = slot.type->refType();
        break;
      }
      case Kind::Object:
      case Kind::Component:
      case Kind::Asset: {
        // Read through get(), so references behind properties can be followed too.
        Object* target = slot.get().asObject();
        if (!target) {
          *why = "'" + cur.label + "' is none";
          return false;
        }
        if (!enterObject(target, &cur)) {
          *why = "cannot go through '" + cur.label + "'";
          return false;
        }
        break;
      }
      // An array without an index also ends here when more segments follow.
      default:
        *why = "'" + cur.label + "' holds no fields";
        return false;
    }
  }
  // Not reached: splitPath gives at least one segment, and the last one returns inside the loop.
  return false;
}

}  // namespace vantrel
