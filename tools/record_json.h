#pragma once

// Records as JSON objects keyed by field name; padding and reserved bytes are left out, flags are
// booleans, lists of values are arrays. Contained records (events, placed objects, zones, ...) are
// left to the caller, which decides which slots to show. Strings are shown as JsonText gives them.

#include <nlohmann/json.hpp>

#include "json_text.h"
#include "ondrel/records.h"

namespace ondrel {

namespace detail {

class JsonWriter {
  public:
    explicit JsonWriter(nlohmann::json& out) : out_(out) {}
    void str(std::size_t, const char* name, const std::string& s, std::size_t) {
        put(name, JsonText(s));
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

}  // namespace detail

template <class R>
nlohmann::json RecordToJson(const R& record) {
    nlohmann::json out = nlohmann::json::object();
    detail::JsonWriter writer(out);
    VisitFields(writer, record);
    return out;
}

}  // namespace ondrel
