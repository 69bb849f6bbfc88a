#pragma once

// Records as JSON objects keyed by field name; padding and reserved bytes are left out, flags are
// booleans, lists of values are arrays. Contained records (events, placed objects, zones, ...) are
// left to the caller, which decides which slots to show. Strings are written as TextToJson writes
// them.

#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "json_text.h"
#include "ondrel/errors.h"
#include "ondrel/records.h"

namespace ondrel {

namespace detail {

class JsonWriter {
  public:
    explicit JsonWriter(nlohmann::json& out) : out_(out) {}
    void str(std::size_t, const char* name, const std::string& s, std::size_t) {
        put(name, TextToJson(s));
    }
    void flag(std::size_t, const char* name, bool b) { put(name, b); }
    void byte(std::size_t, const char* name, uint8_t v) { put(name, v); }
    void i8(std::size_t, const char* name, int8_t v) { put(name, v); }
    void i16(std::size_t, const char* name, int16_t v) { put(name, v); }
    void i32(std::size_t, const char* name, int32_t v) { put(name, v); }
    template <class S>
    void nested(std::size_t, const S&) {}

  private:
    template <class T>
    void put(std::string_view name, const T& value) {
        if (name.empty()) return;
        if (name.ends_with("[]"))
            out_[std::string(name.substr(0, name.size() - 2))].push_back(value);
        else
            out_[std::string(name)] = value;
    }
    nlohmann::json& out_;
};

// The inverse of JsonWriter: every named field must be present and fit (type, range, length);
// padding stays zero. Errors are FormatErrors naming the field.
class JsonReader {
  public:
    explicit JsonReader(const nlohmann::json& in) : in_(in) {}
    void str(std::size_t, const char* name, std::string& s, std::size_t maxlen) {
        const nlohmann::json* v = take(name);
        if (!v) return;
        try {
            s = TextFromJson(*v);
        } catch (const FormatError& e) {
            fail(name, e.what());
        }
        if (s.size() > maxlen)
            fail(name, std::to_string(s.size()) + " bytes, at most " + std::to_string(maxlen));
    }
    void flag(std::size_t, const char* name, bool& b) {
        const nlohmann::json* v = take(name);
        if (!v) return;
        if (!v->is_boolean()) fail(name, "expected true or false, got " + v->dump());
        b = v->get<bool>();
    }
    void byte(std::size_t, const char* name, uint8_t& v) { integer(name, v); }
    void i8(std::size_t, const char* name, int8_t& v) { integer(name, v); }
    void i16(std::size_t, const char* name, int16_t& v) { integer(name, v); }
    void i32(std::size_t, const char* name, int32_t& v) { integer(name, v); }
    template <class S>
    void nested(std::size_t, S&) {}

    // Refuses keys that are neither fields nor `extra`, and lists of the wrong length.
    void Finish(std::initializer_list<const char*> extra) const {
        for (const auto& [key, value] : in_.items()) {
            if (used_.contains(key)) continue;
            bool allowed = false;
            for (const char* e : extra) allowed = allowed || key == e;
            if (!allowed) throw FormatError("unknown field \"" + key + "\"");
        }
        for (const auto& [list, count] : taken_)
            if (in_[list].size() != count)
                throw FormatError("field \"" + list + "\": " + std::to_string(in_[list].size()) +
                                  " values, expected " + std::to_string(count));
    }

  private:
    [[noreturn]] static void fail(std::string_view name, const std::string& what) {
        if (name.ends_with("[]")) name.remove_suffix(2);
        throw FormatError("field \"" + std::string(name) + "\": " + what);
    }
    template <class T>
    void integer(std::string_view name, T& out) {
        const nlohmann::json* v = take(name);
        if (!v) return;
        constexpr int64_t low = std::numeric_limits<T>::min(), high = std::numeric_limits<T>::max();
        const bool fits =
            v->is_number_integer() &&
            (v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t(high)
                                     : v->get<int64_t>() >= low && v->get<int64_t>() <= high);
        if (!fits)
            fail(name, "expected a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", got " + v->dump());
        out = static_cast<T>(v->get<int64_t>());
    }
    // The value of a field, or of the next element of a "[]" list; nullptr for padding.
    const nlohmann::json* take(std::string_view name) {
        if (name.empty()) return nullptr;
        const bool list = name.ends_with("[]");
        const std::string key(list ? name.substr(0, name.size() - 2) : name);
        used_.insert(key);
        auto it = in_.find(key);
        if (it == in_.end()) fail(key, "missing");
        if (!list) return &*it;
        if (!it->is_array()) fail(key, "expected a list, got " + it->dump());
        const std::size_t index = taken_[key]++;
        if (index >= it->size()) fail(key, std::to_string(it->size()) + " values, expected more");
        return &(*it)[index];
    }
    const nlohmann::json& in_;
    std::set<std::string> used_;
    std::map<std::string, std::size_t> taken_;
};

}  // namespace detail

template <class R>
nlohmann::json RecordToJson(const R& record) {
    nlohmann::json out = nlohmann::json::object();
    detail::JsonWriter writer(out);
    VisitFields(writer, record);
    return out;
}

// The record's fields from an object written by RecordToJson; keys in `extra` (contained
// records, slot numbers) are left to the caller. Throws FormatError naming the field.
template <class R>
R RecordFromJson(const nlohmann::json& in, std::initializer_list<const char*> extra = {}) {
    if (!in.is_object()) throw FormatError("expected an object, got " + in.dump());
    R record{};
    detail::JsonReader reader(in);
    VisitFields(reader, record);
    reader.Finish(extra);
    return record;
}

}  // namespace ondrel
