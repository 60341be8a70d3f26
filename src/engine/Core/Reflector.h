#pragma once
// Component fields, declared once. A component's Reflect(Reflector&) lists each serialised field:
//
//     void Reflect(gv::Reflector& r) override {
//         r.Field("speed", m_speed);
//         r.Field("target", m_target);   // Ref<GameObject>: a path in the scene, resolved after loading
//     }
//
// The scene loader reads fields with it, the validator checks them and an inspector can list them.
// Reading refuses unknown fields, wrong types and unresolved references with a LoadError that names
// the file, the object path and the field.

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/RectI.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"
#include "engine/Math/Vec3.h"

namespace gv {

class GameObject;

// Where a loaded object sits, for error messages, and the references left to resolve once every
// object of the file exists.
struct LoadContext {
    std::string file;
    std::string objectPath;
    // Each resolves one reference field against the finished object tree; it throws LoadError.
    std::vector<std::function<void()>> deferred;
    // Finds an object by path ("Player/Hand") in the tree being loaded; set by the loader.
    std::function<GameObject*(std::string_view path)> findObject;
    // The component whose fields are being read. A reference is resolved later (scenes loaded in the
    // background: frames later); if that component is gone by then, there is nothing to write into.
    Ref<Component> component;

    void ResolveDeferred() {
        for (auto& resolve : deferred) resolve();
        deferred.clear();
    }
};

// Names for an enumeration in content files: specialise with GV_ENUM_NAMES. Without names an
// enumeration is written as its integer.
template <class E>
struct EnumNames {
    static constexpr bool kHasNames = false;
};

#define GV_ENUM_NAMES(EnumType, ...)                                            \
    template <>                                                                 \
    struct gv::EnumNames<EnumType> {                                            \
        static constexpr bool kHasNames = true;                                 \
        static constexpr std::string_view kNames[] = {__VA_ARGS__};             \
    }

class Reflector;

// The reading side handed to a codec: where it is, how to fail, how to defer.
class FieldReader {
public:
    FieldReader(LoadContext& context, std::string field) : m_context(&context), m_field(std::move(field)) {}
    [[noreturn]] void Fail(const std::string& message) const {
        throw LoadError(m_context->file, m_context->objectPath, m_field, message);
    }
    LoadContext& context() const { return *m_context; }
    const std::string& field() const { return m_field; }
    FieldReader Sub(const std::string& suffix) const { return FieldReader(*m_context, m_field + suffix); }

private:
    LoadContext* m_context;
    std::string m_field;
};

// How one field type reads from and writes to JSON. Specialise for new field types.
template <class T, class = void>
struct FieldCodec;

// The field values of one component, by name, taken from a component read from its file so that
// fresh components of the same type can be given the same values without reading the file again
// (see TemplatePrototype).
class FieldSnapshot {
public:
    template <class T>
    void Add(std::string_view name, const T& value) {
        m_values.push_back({std::string(name), name.data(), &typeid(T), std::make_shared<const T>(value)});
    }
    // The value kept for `name`, when it has type T. Fields are asked in the order they were kept,
    // so the search starts after the last one found (`cursor`).
    template <class T>
    const T* Find(std::string_view name, size_t& cursor) const {
        for (size_t n = 0; n < m_values.size(); ++n) {
            const size_t i = (cursor + n) % m_values.size();
            // Names come from the same Reflect code, so usually from the same text in memory.
            const Value& kept = m_values[i];
            const bool same = (kept.text == name.data() && kept.name.size() == name.size()) || kept.name == name;
            if (!same) continue;
            cursor = i + 1;
            return *kept.type == typeid(T) ? static_cast<const T*>(kept.value.get()) : nullptr;
        }
        return nullptr;
    }

private:
    struct Value {
        std::string name;
        const char* text;  // where the name was read from
        const std::type_info* type;
        std::shared_ptr<const void> value;
    };
    std::vector<Value> m_values;
};

// Where the objects and components of a stored tree went in a copy of it: references copied from
// the stored tree are pointed at the copy.
class ObjectRemap {
public:
    virtual ~ObjectRemap() = default;
    // The copy of `original`, or nullptr when it lies outside the stored tree.
    virtual Object* CopyOf(const Object* original) const = 0;
};

template <class T>
void RemapReferences(T& value, const ObjectRemap& remap);

class Reflector {
public:
    // Read: from a file's JSON. Write: into JSON. Capture: the values into a FieldSnapshot. Copy: a
    // snapshot's values into a fresh component, as if read (what reading does besides the values
    // happens too). Remap: references only, pointed at a copy (nested values of a copied field).
    enum class Mode { Read, Write, Capture, Copy, Remap };

    // Reads fields from `fields` (a JSON object).
    Reflector(const nlohmann::json& fields, LoadContext& context, std::string prefix = {})
        : m_mode(Mode::Read), m_in(&fields), m_context(&context), m_prefix(std::move(prefix)) {}
    // Writes fields into `out`.
    explicit Reflector(nlohmann::json& out) : m_mode(Mode::Write), m_out(&out) {}
    // Keeps the fields' values in `into`.
    explicit Reflector(FieldSnapshot& into) : m_mode(Mode::Capture), m_capture(&into) {}
    // Gives the fields the values kept in `from`, references mapped by `remap`.
    Reflector(const FieldSnapshot& from, const ObjectRemap& remap) : m_mode(Mode::Copy), m_copyFrom(&from), m_remap(&remap) {}
    // Points the references among the fields at the copy.
    explicit Reflector(const ObjectRemap& remap) : m_mode(Mode::Remap), m_remap(&remap) {}

    Mode mode() const { return m_mode; }
    // Copying counts as reading: a component given copied values finishes them as after reading.
    bool IsReading() const { return m_mode == Mode::Read || m_mode == Mode::Copy; }

    template <class T>
    void Field(std::string_view name, T& value) {
        switch (m_mode) {
            case Mode::Write: (*m_out)[std::string(name)] = FieldCodec<T>::Write(value); return;
            case Mode::Capture: m_capture->Add(name, value); return;
            case Mode::Copy:
                if (const T* kept = m_copyFrom->Find<T>(name, m_cursor)) {
                    value = *kept;
                    RemapReferences(value, *m_remap);
                }
                return;
            case Mode::Remap: RemapReferences(value, *m_remap); return;
            case Mode::Read: break;
        }
        m_seen.emplace(name);
        auto it = m_in->find(std::string(name));
        if (it == m_in->end()) return;  // keeps the default
        FieldReader reader(*m_context, m_prefix + std::string(name));
        FieldCodec<T>::Read(*it, value, reader);
    }

    // A text naming a sprite of the art atlas ("fx/spark"). Read like any text; the content check
    // also looks the name up (see ArtNameCheck), since a misspelt one would silently draw nothing.
    void ArtField(std::string_view name, std::string& value);

    // After Reflect: every member of the JSON object must have been a declared field.
    void RefuseUnknownFields(std::initializer_list<std::string_view> alsoAllowed = {}) const;

    // While reading: a check of the component against its finished object (its companions and their
    // sizes), run once the whole file is built and its references are set. `check` fails through the
    // reader, so the load error names the file, the object and `field`. Nothing happens while writing.
    void CheckAfterLoad(std::string_view field, std::function<void(const FieldReader&)> check) {
        if (m_mode != Mode::Read) return;
        FieldReader site(*m_context, m_prefix + std::string(field));
        Ref<Component> owner = m_context->component;
        bool hasOwner = owner.Id().index != 0;
        std::string objectPath = m_context->objectPath;
        m_context->deferred.push_back([site, owner, hasOwner, objectPath, check = std::move(check)]() {
            if (hasOwner && !owner) return;
            site.context().objectPath = objectPath;
            check(site);
        });
    }

private:
    Mode m_mode;
    const nlohmann::json* m_in = nullptr;
    nlohmann::json* m_out = nullptr;
    FieldSnapshot* m_capture = nullptr;
    const FieldSnapshot* m_copyFrom = nullptr;
    const ObjectRemap* m_remap = nullptr;
    size_t m_cursor = 0;
    LoadContext* m_context = nullptr;
    std::string m_prefix;
    std::set<std::string, std::less<>> m_seen;
};

// ---- codecs for the common field types -------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, const FieldReader& r) {
        if (!j.is_boolean()) r.Fail("expected true or false");
        v = j.get<bool>();
    }
    static nlohmann::json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, const FieldReader& r) {
        if (!j.is_number_integer()) r.Fail("expected an integer");
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) r.Fail("integer out of range");
            v = static_cast<T>(u);
            return;
        }
        auto s = j.get<int64_t>();
        if (s < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (s > 0 && static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            r.Fail("integer out of range");
        v = static_cast<T>(s);
    }
    static nlohmann::json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, const FieldReader& r) {
        if (!j.is_number()) r.Fail("expected a number");
        v = j.get<T>();
    }
    static nlohmann::json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, const FieldReader& r) {
        if (!j.is_string()) r.Fail("expected a text");
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& v, const FieldReader& r) {
        using U = std::underlying_type_t<E>;
        if constexpr (EnumNames<E>::kHasNames) {
            if (j.is_string()) {
                const auto& name = j.get_ref<const std::string&>();
                U index = 0;
                for (std::string_view known : EnumNames<E>::kNames) {
                    if (known == name) {
                        v = static_cast<E>(index);
                        return;
                    }
                    ++index;
                }
                r.Fail("unknown value '" + name + "'");
            }
        }
        U raw{};
        FieldCodec<U>::Read(j, raw, r);
        v = static_cast<E>(raw);
    }
    static nlohmann::json Write(E v) {
        using U = std::underlying_type_t<E>;
        if constexpr (EnumNames<E>::kHasNames) {
            auto index = static_cast<size_t>(static_cast<U>(v));
            if (index < std::size(EnumNames<E>::kNames)) return std::string(EnumNames<E>::kNames[index]);
        }
        return static_cast<U>(v);
    }
};

namespace detail {
inline float ReadFloatAt(const nlohmann::json& j, size_t i, const FieldReader& r) {
    if (!j[i].is_number()) r.Fail("expected numbers");
    return j[i].get<float>();
}
inline int32_t ReadIntAt(const nlohmann::json& j, size_t i, const FieldReader& r) {
    if (!j[i].is_number_integer()) r.Fail("expected integers");
    return j[i].get<int32_t>();
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& v, const FieldReader& r) {
        if (!j.is_array() || j.size() != 2) r.Fail("expected [x, y]");
        v = {detail::ReadFloatAt(j, 0, r), detail::ReadFloatAt(j, 1, r)};
    }
    static nlohmann::json Write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& v, const FieldReader& r) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) r.Fail("expected [x, y] or [x, y, z]");
        v = {detail::ReadFloatAt(j, 0, r), detail::ReadFloatAt(j, 1, r), j.size() == 3 ? detail::ReadFloatAt(j, 2, r) : 0.0f};
    }
    static nlohmann::json Write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Vec2i> {
    static void Read(const nlohmann::json& j, Vec2i& v, const FieldReader& r) {
        if (!j.is_array() || j.size() != 2) r.Fail("expected [x, y]");
        v = {detail::ReadIntAt(j, 0, r), detail::ReadIntAt(j, 1, r)};
    }
    static nlohmann::json Write(Vec2i v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<RectI> {
    static void Read(const nlohmann::json& j, RectI& v, const FieldReader& r) {
        if (!j.is_array() || j.size() != 4) r.Fail("expected [x, y, width, height]");
        v = {detail::ReadIntAt(j, 0, r), detail::ReadIntAt(j, 1, r), detail::ReadIntAt(j, 2, r),
             detail::ReadIntAt(j, 3, r)};
    }
    static nlohmann::json Write(RectI v) { return {v.x, v.y, v.width, v.height}; }
};

// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& v, const FieldReader& r);
    static nlohmann::json Write(Color v);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, const FieldReader& r) {
        if (!j.is_array()) r.Fail("expected a list");
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldCodec<T>::Read(j[i], items[i], r.Sub("[" + std::to_string(i) + "]"));
        }
        v = std::move(items);
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::Write(item));
        return out;
    }
};

// Plain data structs with their own Reflect(Reflector&) nest as JSON objects.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && requires(T& t, Reflector& r) { t.Reflect(r); }>> {
    static void Read(const nlohmann::json& j, T& v, const FieldReader& r) {
        if (!j.is_object()) r.Fail("expected an object");
        Reflector nested(j, r.context(), r.field() + ".");
        v.Reflect(nested);
        nested.RefuseUnknownFields();
    }
    static nlohmann::json Write(const T& v) {
        nlohmann::json out = nlohmann::json::object();
        Reflector writer(out);
        const_cast<T&>(v).Reflect(writer);
        return out;
    }
};

// References to objects of the same file: a path of object names from the file's root objects
// ("Player/Hand"), or null. Resolved once the whole file has been built.
GameObject* ResolveObjectPath(const FieldReader& r, const std::string& path);

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, const FieldReader& r) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!j.is_string()) r.Fail("expected an object path or null");
        std::string path = j.get<std::string>();
        FieldReader site = r;
        Ref<T>* target = &v;
        Ref<Component> owner = r.context().component;
        bool hasOwner = owner.Id().index != 0;
        std::string objectPath = r.context().objectPath;
        r.context().deferred.push_back([target, path, site, owner, hasOwner, objectPath]() {
            if (hasOwner && !owner) return;
            site.context().objectPath = objectPath;  // errors name the object that holds the field
            GameObject* object = ResolveObjectPath(site, path);
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = object;
            } else {
                T* component = object->template GetComponent<T>();
                if (!component) site.Fail("object '" + path + "' has no component of the referenced type");
                *target = component;
            }
        });
    }
    static nlohmann::json Write(const Ref<T>&) { return nullptr; }
};

// References point at the copy; lists and nested field structs are followed, other values kept.
namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class T>
void RemapReferences(T& value, const ObjectRemap& remap) {
    if constexpr (detail::IsRef<T>::value) {
        if (auto* original = value.Get()) {
            if (Object* copy = remap.CopyOf(original)) value = static_cast<decltype(original)>(copy);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        for (auto& item : value) RemapReferences(item, remap);
    } else if constexpr (std::is_class_v<T> && requires(T& t, Reflector& r) { t.Reflect(r); }) {
        Reflector nested(remap);
        value.Reflect(nested);
    }
}

}  // namespace gv
