#pragma once

// A JSON value written for people and scripts to read (a state dump, a list of findings) holds
// names and texts as the game stores them, as bytes. Before it is written, every text and key is
// shown by the one rule for text (see utf8.h): UTF-8 stays, any other text is Windows-1252, so a
// name from a game made elsewhere reads as its author wrote it instead of as replaced characters.

#include <string>

#include "ondrel/utf8.h"

namespace ondrel {

template <class Json>
Json ShownJson(const Json& value) {
    if (value.is_string()) return Json(ShownText(value.template get_ref<const std::string&>()));
    if (value.is_array()) {
        Json shown = Json::array();
        for (const Json& item : value) shown.push_back(ShownJson(item));
        return shown;
    }
    if (value.is_object()) {
        Json shown = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            shown[ShownText(it.key())] = ShownJson(it.value());
        return shown;
    }
    return value;
}

}  // namespace ondrel
