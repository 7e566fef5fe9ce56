#pragma once
// Declaring fields once. A type lists its fields in a `void Reflect(engine::Reflector& r)`
// member (`r.Field("speed", speed);` in declaration order). The same list loads the type from
// content JSON, writes it back (copies of templates, saved records, inspection) and is the
// order members appear in a saved JSON text.
//
// Loading: a field absent from the JSON keeps its default; a field of the wrong shape, or a
// JSON member the type does not declare, is an error that names the file and the field.
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Object;

// Resolves references while loading and writes them while saving. The content loader and the
// template copier provide one; plain records have none (references are then an error).
class ReferenceResolver {
  public:
    virtual ~ReferenceResolver() = default;
    // Loading: JSON of a reference field to an object; null JSON gives nullptr. On a bad
    // reference returns nullptr and fills error. Nullptr with no error: the reference names
    // something content leaves out until its code is built (NotBuiltYet), and reads as null.
    virtual Object* ResolveObject(const Json& value, std::string& error) = 0;
    // Saving: a reference to JSON.
    virtual Json WriteObject(const Object* object) = 0;
};

class Reflector;

template <class T, class Enable = void>
struct FieldTraits;  // static bool Read(const Json&, T&, Reflector&, std::string& error); static Json
                     // Write(const T&, Reflector&)

template <class T>
concept Reflectable = requires(T& t, Reflector& r) {
    t.Reflect(r);
};

class Reflector {
  public:
    enum class Mode { Load, Save };

    // Load: node is the JSON object to read. Save: node is filled.
    Reflector(Mode mode, Json* node, ReferenceResolver* resolver = nullptr, std::string context = {});

    Mode mode() const { return mode_; }
    bool loading() const { return mode_ == Mode::Load; }
    ReferenceResolver* resolver() const { return resolver_; }
    const std::string& context() const { return context_; }
    // Loading only: is the field present in the JSON?
    bool Has(std::string_view name) const;

    template <class T>
    void Field(std::string_view name, T& value) {
        std::string key(name);
        if (mode_ == Mode::Save) {
            (*node_)[key] = FieldTraits<std::remove_cv_t<T>>::Write(value, *this);
            return;
        }
        declared_.insert(key);
        auto it = node_->find(key);
        if (it == node_->end()) return;
        std::string error;
        std::string saved = path_;
        path_ = path_.empty() ? key : path_ + "." + key;
        if (!FieldTraits<std::remove_cv_t<T>>::Read(*it, value, *this, error)) AddError(path_, error);
        path_ = saved;
    }

    // Loading: members of the JSON object the type did not declare are errors. Call after Reflect.
    void CheckUnknown();
    // Loading: skip the unknown-member check (plain records ignore unknown members).
    void AllowUnknown() { allowUnknown_ = true; }
    // A name that the JSON may hold without a field behind it (e.g. "type").
    void Ignore(std::string_view name) { declared_.insert(std::string(name)); }
    // Loading: did Reflect declare this field (or was it ignored)?
    bool Declared(const std::string& name) const { return declared_.count(name) > 0; }

    void AddError(std::string_view field, std::string_view message);
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string ErrorText() const;

    // Nested reflection shares the error list and the path.
    Reflector Nested(Json* node) const;
    void MergeErrors(const Reflector& other);

  private:
    Mode mode_;
    Json* node_;
    ReferenceResolver* resolver_;
    std::string context_;
    std::string path_;
    std::set<std::string> declared_;
    std::vector<std::string> errors_;
    bool allowUnknown_ = false;
};

// ---- built-in field kinds ----

template <>
struct FieldTraits<bool> {
    static bool Read(const Json& j, bool& v, Reflector&, std::string& e) {
        if (j.is_boolean()) return v = j.get<bool>(), true;
        if (j.is_number_integer()) return v = j.get<int64_t>() != 0, true;
        e = "expected a bool";
        return false;
    }
    static Json Write(const bool& v, Reflector&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // A value the member cannot hold is an error, never wrapped around (a count gone negative).
    static bool Read(const Json& j, T& v, Reflector&, std::string& e) {
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (std::in_range<T>(u)) return v = static_cast<T>(u), true;
        } else if (j.is_number_integer()) {
            int64_t i = j.get<int64_t>();
            if (std::in_range<T>(i)) return v = static_cast<T>(i), true;
        } else if (j.is_number_float()) {
            // Whole numbers written as floats (3.0); the range is checked before converting.
            double d = j.get<double>();
            if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0 &&
                std::in_range<T>(static_cast<int64_t>(d)))
                return v = static_cast<T>(d), true;
        }
        e = "expected an integer that fits";
        return false;
    }
    static Json Write(const T& v, Reflector&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& v, Reflector&, std::string& e) {
        if (j.is_number()) return v = j.get<T>(), true;
        e = "expected a number";
        return false;
    }
    static Json Write(const T& v, Reflector&) { return v; }
};

// Enums are saved as their integer value.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& v, Reflector&, std::string& e) {
        if (j.is_number_integer()) return v = static_cast<T>(j.get<int64_t>()), true;
        e = "expected an enum value (integer)";
        return false;
    }
    static Json Write(const T& v, Reflector&) { return static_cast<int64_t>(v); }
};

template <>
struct FieldTraits<std::string> {
    static bool Read(const Json& j, std::string& v, Reflector&, std::string& e) {
        if (j.is_string()) return v = j.get<std::string>(), true;
        e = "expected a string";
        return false;
    }
    static Json Write(const std::string& v, Reflector&) { return v; }
};

bool ReadFloats(const Json& j, float* out, int n, std::string& e);

template <>
struct FieldTraits<Vec2> {
    static bool Read(const Json& j, Vec2& v, Reflector&, std::string& e) { return ReadFloats(j, &v.x, 2, e); }
    static Json Write(const Vec2& v, Reflector&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> {
    static bool Read(const Json& j, Vec3& v, Reflector&, std::string& e) { return ReadFloats(j, &v.x, 3, e); }
    static Json Write(const Vec3& v, Reflector&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Vec4> {
    static bool Read(const Json& j, Vec4& v, Reflector&, std::string& e) { return ReadFloats(j, &v.x, 4, e); }
    static Json Write(const Vec4& v, Reflector&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations are written as Euler angles in degrees ([x, y, z]); [x, y, z, w] reads a quaternion.
template <>
struct FieldTraits<Quat> {
    static bool Read(const Json& j, Quat& v, Reflector&, std::string& e);
    static Json Write(const Quat& v, Reflector&);
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static bool Read(const Json& j, Color& v, Reflector&, std::string& e);
    static Json Write(const Color& v, Reflector&);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& v, Reflector& r, std::string& e) {
        if (!j.is_array()) {
            e = "expected a list";
            return false;
        }
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string ie;
            if (!FieldTraits<T>::Read(j[i], out[i], r, ie)) {
                e = "item " + std::to_string(i) + ": " + ie;
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const std::vector<T>& v, Reflector& r) {
        Json a = Json::array();
        for (const T& x : v)
            a.push_back(FieldTraits<T>::Write(x, r));
        return a;
    }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
    static bool Read(const Json& j, std::map<std::string, T>& v, Reflector& r, std::string& e) {
        if (!j.is_object()) {
            e = "expected an object";
            return false;
        }
        std::map<std::string, T> out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string ie;
            if (!FieldTraits<T>::Read(it.value(), out[it.key()], r, ie)) {
                e = it.key() + ": " + ie;
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const std::map<std::string, T>& v, Reflector& r) {
        Json o = Json::object();
        for (auto& [k, x] : v)
            o[k] = FieldTraits<T>::Write(x, r);
        return o;
    }
};

template <class T>
struct FieldTraits<std::optional<T>> {
    static bool Read(const Json& j, std::optional<T>& v, Reflector& r, std::string& e) {
        if (j.is_null()) return v.reset(), true;
        T x{};
        if (!FieldTraits<T>::Read(j, x, r, e)) return false;
        v = std::move(x);
        return true;
    }
    static Json Write(const std::optional<T>& v, Reflector& r) {
        return v ? FieldTraits<T>::Write(*v, r) : Json();
    }
};

// Raw JSON passes through untouched.
template <>
struct FieldTraits<Json> {
    static bool Read(const Json& j, Json& v, Reflector&, std::string&) { return v = j, true; }
    static Json Write(const Json& v, Reflector&) { return v; }
};

// Plain structs with a Reflect member nest as JSON objects.
template <class T>
requires Reflectable<T>
struct FieldTraits<T> {
    static bool Read(const Json& j, T& v, Reflector& r, std::string& e) {
        if (!j.is_object()) {
            e = "expected an object";
            return false;
        }
        Json copy = j;
        Reflector nested = r.Nested(&copy);
        v.Reflect(nested);
        nested.CheckUnknown();
        r.MergeErrors(nested);
        return true;
    }
    static Json Write(const T& v, Reflector& r) {
        Json o = Json::object();
        Reflector nested = r.Nested(&o);
        const_cast<T&>(v).Reflect(nested);
        return o;
    }
};

// ---- saved records ----
// A record is any Reflectable struct. Its JSON text has the members in declaration order.

template <Reflectable R>
Json ToJson(const R& record) {
    Json o = Json::object();
    Reflector r(Reflector::Mode::Save, &o);
    const_cast<R&>(record).Reflect(r);
    return o;
}

template <Reflectable R>
std::string ToJsonText(const R& record) {
    return ToJson(record).dump();
}

// Reads a record from a JSON value. Members missing from the JSON keep the record's values;
// unknown members are ignored. Answers false (and leaves `record` as it was) on a bad value.
template <Reflectable R>
bool FromJson(const Json& j, R& record) {
    if (!j.is_object()) return false;
    R copy = record;
    Json node = j;
    Reflector r(Reflector::Mode::Load, &node);
    r.AllowUnknown();
    copy.Reflect(r);
    if (!r.ok()) return false;
    record = std::move(copy);
    return true;
}

// Parses a JSON text into a record; never throws. A bad text gives false.
template <Reflectable R>
bool FromJsonText(std::string_view text, R& record) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    return FromJson(j, record);
}

// Parses a JSON text that must be an object into key -> text of value (strings unquoted).
bool JsonTextToStringMap(std::string_view text, std::map<std::string, std::string>& out);

}  // namespace engine
