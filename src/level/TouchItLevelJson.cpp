/*
 * Turns a level record into JSON text and back. Each Fields overload hands its members, with their
 * names, to a visitor; Writer puts them out in that order, while Reader runs the list once for
 * every key in the text and lets Matcher read the member whose name fits. The overloads of Value
 * tell nested records, lists, links, enums and plain values apart. A member that is not in a
 * Fields list is neither stored nor read, and renaming one there changes the stored form.
 */
#include "level/TouchItLevelJson.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "level/JsonCursor.h"
#include "level/JsonTextWriter.h"

namespace qw {

namespace {

// An object link is stored as {"instanceID": n}; `owner` is the scene object
// whose number is written (0 when the link is empty).
template <class T>
struct Link {
    // Both are references, so a Link must not outlive the record it was made from; the Fields
    // overloads build it as a local just for the visit.
    Ref<T>& ref;
    const Ref<GameObject>& owner;
};

// One list of fields per record, in declaration order, shared by the reader
// and the writer so the two cannot drift apart.
template <class V>
void Fields(V& v, SerializableVector2& p) {
    v("x", p.x);
    v("y", p.y);
}

template <class V>
void Fields(V& v, Vector2& p) {
    v("x", p.x);
    v("y", p.y);
}

// The order sets both the order in the text and the position that strict reading uses to notice
// repeats.
template <class V>
void Fields(V& v, TouchItObject& o) {
    v("Position", o.Position);
    v("Scale", o.Scale);
    v("Rotation", o.Rotation);
    v("Id", o.Id);
    v("Points", o.Points);
    v("Material", o.Material);
    v("HasJoint", o.HasJoint);
    v("IsSlider", o.IsSlider);
    v("JointObject", o.JointObject);
    v("ConnectedObject", o.ConnectedObject);
    v("UseMotor", o.UseMotor);
    v("MotorSpeed", o.MotorSpeed);
    v("MotorTorque", o.MotorTorque);
    v("AngularDrag", o.AngularDrag);
    v("GearOffset", o.GearOffset);
    v("Children", o.Children);
    v("MotorReverses", o.MotorReverses);
    // ref only decides whether a number is written; the number itself is that of ObjRef. It has to
    // be a named variable because visitors take their field by non-const reference.
    Link<TouchIt> link{o.TouchItRef, o.ObjRef};
    v("TouchItRef", link);
}

template <class V>
void Fields(V& v, LevelConnectionObject& c) {
    v("ConnectionType", c.ConnectionType);
    v("Position", c.Position);
}

template <class V>
void Fields(V& v, LevelSavePointObject& s) {
    v("Position", s.Position);
    v("TriggerOffset", s.TriggerOffset);
    v("Radius", s.Radius);
    v("Id", s.Id);
}

template <class V>
void Fields(V& v, LevelSpawnerObject& s) {
    v("Position", s.Position);
    v("Offset", s.Offset);
    v("Shape", s.Shape);
    v("Radius", s.Radius);
    v("Size", s.Size);
    v("DestroyOutsideRadius", s.DestroyOutsideRadius);
    v("Rate", s.Rate);
    v("MaxCount", s.MaxCount);
    v("TIObject", s.TIObject);
}

// ObjectRef is not listed, so after reading only ObjectIndex names the object. RestorePath fills
// the reference in again.
template <class V>
void Fields(V& v, LevelMovementPath& p) {
    v("Points", p.Points);
    v("MovementType", p.MovementType);
    v("PathType", p.PathType);
    v("StartingDirection", p.StartingDirection);
    v("Speed", p.Speed);
    v("PauseDuration", p.PauseDuration);
    v("ObjectIndex", p.ObjectIndex);
    v("IsEnabled", p.IsEnabled);
}

template <class V>
void Fields(V& v, LevelCameraTargetObject& c) {
    v("Position", c.Position);
    v("Offset", c.Offset);
    v("Radius", c.Radius);
    v("CameraTargetType", c.CameraTargetType);
}

template <class V>
void Fields(V& v, LevelAnimationObject& a) {
    v("Position", a.Position);
    v("AnimationIndex", a.AnimationIndex);
    v("Radius", a.Radius);
    v("Offset", a.Offset);
}

template <class V>
void Fields(V& v, HintPoint& p) {
    v("Position", p.Position);
    v("Time", p.Time);
    v("PointType", p.PointType);
}

template <class V>
void Fields(V& v, TouchItHint& h) {
    v("Points", h.Points);
}

template <class V>
void Fields(V& v, TouchItLevel& l) {
    v("Id", l.Id);
    v("Objects", l.Objects);
    v("Connections", l.Connections);
    v("SavePoints", l.SavePoints);
    v("Spawners", l.Spawners);
    v("Paths", l.Paths);
    v("CameraTargets", l.CameraTargets);
    v("Animations", l.Animations);
    v("BackgroundPrefab", l.BackgroundPrefab);
    v("Hint", l.Hint);
    // The background is itself a scene object, so the same reference serves as link and as owner.
    Link<GameObject> link{l.BackgroundObjRef, l.BackgroundObjRef};
    v("BackgroundObjRef", link);
}

// Does nothing when called; it exists so that the Record concept can ask whether a type has a
// Fields overload.
struct AnyVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};

// Types with a Fields overload go to the record version of Value. Numbers, enums, lists and links
// have none and fall to the other versions.
template <class T>
concept Record = requires(AnyVisitor& v, T& r) { Fields(v, r); };

template <class T>
constexpr bool kIsVectorRecord = std::is_same_v<T, Vector2> || std::is_same_v<T, SerializableVector2>;

// ---- writing

class Writer {
public:
    explicit Writer(JsonTextWriter& out) : m_out(out) {}

    template <class T>
    void operator()(const char* name, T& value) {
        m_out.Key(name);
        Value(value);
    }

    template <Record T>
    void Value(T& record) {
        m_out.BeginObject(kIsVectorRecord<T>);
        Fields(*this, record);
        m_out.EndObject();
    }
    template <class T>
    void Value(std::vector<T>& list) {
        m_out.BeginArray(std::is_arithmetic_v<T>);
        for (auto& item : list) {
            Value(item);
        }
        m_out.EndArray();
    }
    template <class T>
    void Value(Link<T>& link) {
        m_out.BeginObject(true);
        m_out.Key("instanceID");
        // 0 is written when either the link or its owner is empty.
        m_out.Int(link.ref && link.owner ? static_cast<int64_t>(link.owner->id()) : 0);
        m_out.EndObject();
    }
    template <class T>
        requires std::is_enum_v<T>
    void Value(T& e) {
        // An enum is stored as its number, so changing an enumerator's value changes the meaning
        // of text already stored.
        m_out.Int(static_cast<int>(e));
    }
    void Value(float& f) { m_out.Float(f); }
    void Value(int& i) { m_out.Int(i); }
    void Value(bool& b) { m_out.Bool(b); }

private:
    JsonTextWriter& m_out;
};

// ---- reading

class Reader {
public:
    Reader(JsonCursor& in, bool strict) : m_in(in), m_strict(strict) {}

    // Members may come in any order, since each key is looked up in the whole field list. For a
    // TouchItObject the key "Scale" matches at position 1 and sets bit 1 of seen. Members that
    // never appear keep the value the record had before.
    template <Record T>
    void Value(T& record) {
        uint64_t seen = 0;  // strict mode: fields already read, by position
        m_in.BeginObject();
        std::string_view key;
        while (m_in.NextMember(key)) {
            Matcher matcher{*this, key};
            Fields(matcher, record);
            if (matcher.index >= 0) {
                // The shift binds tighter than the &, so this tests the one bit of this field. The
                // check comes after the value was read.
                if (m_strict && (seen >> matcher.index & 1) != 0) {
                    m_in.Fail("member \"" + std::string(key) + "\" appears twice");
                }
                // One bit per field limits a record to 64 listed fields; the longest list here,
                // that of TouchItObject, has 18.
                seen |= uint64_t{1} << matcher.index;
            } else if (m_strict && key != "_comment") {
                m_in.Fail("unknown member \"" + std::string(key) + "\"");
            } else {
                // The value has to be consumed even when it is not wanted, or the next NextMember
                // would start in the middle of it. "_comment" also ends up here in strict mode.
                m_in.SkipValue();
            }
        }
    }
    template <class T>
    void Value(std::vector<T>& list) {
        // In tolerant reading a repeated list member replaces the earlier list instead of adding
        // to it.
        list.clear();
        m_in.BeginArray();
        while (m_in.NextElement()) {
            // The size before the element is added is its index, so an error inside the element
            // can name its place.
            m_in.PushIndex(static_cast<int>(list.size()));
            Value(list.emplace_back());
            m_in.PopPath();
        }
    }
    template <class T>
    void Value(Link<T>&) {
        // The number means nothing outside the run that wrote it.
        m_in.SkipValue();
    }
    template <class T>
        requires std::is_enum_v<T>
    void Value(T& e) {
        e = static_cast<T>(m_in.ReadInt());
    }
    void Value(float& f) { f = m_in.ReadFloat(); }
    void Value(int& i) { i = m_in.ReadInt(); }
    void Value(bool& b) { b = m_in.ReadBool(); }

private:
    // Reads the field whose name is the key, and notes its position.
    struct Matcher {
        Reader& reader;
        std::string_view key;
        int position = 0;
        int index = -1;
        template <class T>
        void operator()(const char* name, T& field) {
            // Once a field has matched, the rest of the list is only counted, not compared. An
            // index of -1 after the visit means that no name fitted.
            if (index < 0 && key == name) {
                index = position;
                // The name stays on the cursor's path while the value is read, so an error deep
                // inside a nested record can name the whole way to it.
                reader.m_in.PushName(name);
                reader.Value(field);
                reader.m_in.PopPath();
            }
            ++position;
        }
    };

    JsonCursor& m_in;
    bool m_strict;
};

}  // namespace

std::string TouchItLevelJson::Write(const TouchItLevel& level, bool indented) {
    JsonTextWriter out(indented);
    Writer writer(out);
    // The visitor takes fields by reference for both directions; writing
    // leaves them untouched.
    writer.Value(const_cast<TouchItLevel&>(level));
    return out.TakeText();
}

TouchItLevel TouchItLevelJson::Read(std::string_view text, bool strict) {
    JsonCursor in(text);
    Reader reader(in, strict);
    TouchItLevel level;
    reader.Value(level);
    in.ExpectEnd();
    return level;
}

}  // namespace qw
