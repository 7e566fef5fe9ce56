/*
 * Gathers load errors as text instead of throwing, and converts the value kinds that accept more
 * than one JSON shape. Reflector::Field records each declared name, extends the path and calls a
 * reader, whose false answer becomes an entry in errors_. CheckUnknown then compares the node's
 * keys with the recorded names, so it has to follow the Field calls.
 */
#include "engine/base/Reflect.h"

#include <cstdio>

namespace engine {

Reflector::Reflector(Mode mode, Json* node, ReferenceResolver* resolver, std::string context)
    : mode_(mode), node_(node), resolver_(resolver), context_(std::move(context)) {}

bool Reflector::Has(std::string_view name) const {
    return mode_ == Mode::Load && node_->is_object() && node_->contains(std::string(name));
}

void Reflector::CheckUnknown() {
    if (mode_ != Mode::Load || allowUnknown_ || !node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        if (!declared_.count(it.key())) {
            std::string field = path_.empty() ? it.key() : path_ + "." + it.key();
            AddError(field, "is not a field of this type");
        }
    }
}

void Reflector::AddError(std::string_view field, std::string_view message) {
    std::string text;
    if (!context_.empty()) text += context_ + ": ";
    text += "field '" + std::string(field) + "' " + std::string(message);
    errors_.push_back(std::move(text));
}

std::string Reflector::ErrorText() const {
    std::string out;
    for (auto& e : errors_) {
        if (!out.empty()) out += "\n";
        out += e;
    }
    return out;
}

Reflector Reflector::Nested(Json* node) const {
    // declared_ and errors_ start empty because names belong to one object; errors found in the
    // nested one are lost unless the caller hands them to MergeErrors.
    Reflector r(mode_, node, resolver_, context_);
    r.path_ = path_;
    r.allowUnknown_ = allowUnknown_;
    return r;
}

void Reflector::MergeErrors(const Reflector& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
}

bool ReadFloats(const Json& j, float* out, int n, std::string& e) {
    // A list of another length falls through to the final error. n may be at most 4, the number of
    // names below, and out needs n adjacent floats.
    if (j.is_array() && static_cast<int>(j.size()) == n) {
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                e = "expected numbers";
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    static const char* names[] = {"x", "y", "z", "w"};
    if (j.is_object()) {
        // Missing components keep what out already held, so {"y": 2} changes y alone.
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it != j.end()) {
                if (!it->is_number()) {
                    e = "expected numbers";
                    return false;
                }
                out[i] = it->get<float>();
            }
        }
        return true;
    }
    e = "expected a list of " + std::to_string(n) + " numbers";
    return false;
}

bool FieldTraits<Quat>::Read(const Json& j, Quat& v, Reflector&, std::string& e) {
    if (j.is_array() && j.size() == 4) {
        float f[4];
        if (!ReadFloats(j, f, 4, e)) return false;
        // The JSON order is x, y, z, w, but this constructor takes w first.
        Quat q(f[3], f[0], f[1], f[2]);
        if (glm::dot(q, q) < 1e-12f) {
            e = "a rotation quaternion cannot be zero";  // normalising it would give NaN
            return false;
        }
        v = glm::normalize(q);
        return true;
    }
    // Starts from zero, not from v, so {"y": 90} is a plain quarter turn about y whatever the
    // rotation was before.
    Vec3 euler(0);
    if (!ReadFloats(j, &euler.x, 3, e)) return false;
    v = math::Euler(euler);
    return true;
}
Json FieldTraits<Quat>::Write(const Quat& v, Reflector&) {
    // Four numbers come back through Read's quaternion branch, with no detour through Euler
    // angles.
    return Json::array({v.x, v.y, v.z, v.w});
}

bool FieldTraits<Color>::Read(const Json& j, Color& v, Reflector&, std::string& e) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked as well because sscanf would accept fewer digits and ignore
        // trailing text. "#FF8000" gives 255, 128, 0 and leaves alpha at 255.
        if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3) {
        } else if (s.size() == 9 && s[0] == '#' &&
                   std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        } else {
            e = "expected a colour like \"#RRGGBB\"";
            return false;
        }
        v = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
        return true;
    }
    // Three numbers need their own branch because ReadFloats wants an exact count; alpha becomes 1
    // and does not keep its old value.
    if (j.is_array() && j.size() == 3) {
        float f[3];
        if (!ReadFloats(j, f, 3, e)) return false;
        v = Color(f[0], f[1], f[2], 1.f);
        return true;
    }
    return ReadFloats(j, &v.r, 4, e);
}
Json FieldTraits<Color>::Write(const Color& v, Reflector&) {
    return Json::array({v.r, v.g, v.b, v.a});
}

bool JsonTextToStringMap(std::string_view text, std::map<std::string, std::string>& out) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Cleared only once the text has parsed to an object, so a failure leaves out alone. {"a":
    // "x", "b": [1, 2]} gives x and [1,2].
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return true;
}

}  // namespace engine
