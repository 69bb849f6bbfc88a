#pragma once

// Names and texts between the tables and Qt's widgets, by the one text rule: shown as UTF-8 when
// they are UTF-8, else as Windows-1252; a field the author left as shown keeps its bytes, a typed
// one is stored as UTF-8. Widgets that stand for an item carry its bytes, so that lookups never
// go through a converted name.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <string>
#include <string_view>

#include "ondrel/utf8.h"

namespace ondrel::editor {

inline QString ShownQ(std::string_view bytes) {
    return QString::fromStdString(ShownText(bytes));
}

// What a field holding `old` stores when it shows `shown`.
inline std::string StoredText(const QString& shown, std::string_view old) {
    return KeptText(shown.toStdString(), old);
}

// The same for a text of lines: each line the author left as shown keeps its bytes.
inline std::string StoredLines(const QString& shown, std::string_view old) {
    return KeptLines(shown.toStdString(), old);
}

// An item's bytes, for a widget's data role, and back.
inline QVariant BytesData(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string BytesOf(const QVariant& data) {
    return data.toByteArray().toStdString();
}

}  // namespace ondrel::editor
