// A small JSON printer over Qt's values: Qt's own writer sorts every key and breaks every list.
#include "doc/scenefile/ReadableJson.h"

#include <QJsonArray>
#include <QJsonValue>

#include <charconv>
#include <cmath>

namespace doc {

namespace {

// Prints a tree of Qt JSON values by recursion, appending to one buffer. Value picks the printer
// for the type, and Object and Array call Value again one level deeper. The depth passed down is
// that of the line the value starts on, so a container indents its members by depth + 1 and its
// closing bracket by depth. An opening bracket is never indented, since it may follow a key on the
// same line.
class CReadablePrinter {
public:
    explicit CReadablePrinter(const std::vector<const char *> &leading) : leading(leading) {}

    void Value(const QJsonValue &value, int depth) {
        switch (value.type()) {
        case QJsonValue::Object:
            return Object(value.toObject(), depth);
        case QJsonValue::Array:
            return Array(value.toArray(), depth);
        case QJsonValue::Double:
            return Number(value.toDouble());
        case QJsonValue::String:
            return String(value.toString());
        case QJsonValue::Bool:
            out += value.toBool() ? "true" : "false";
            return;
        default:
            out += "null";
            return;
        }
    }

    QByteArray out;

private:
    void Indent(int depth) { out.append(depth * 4, ' '); }

    void Object(const QJsonObject &object, int depth) {
        if (object.isEmpty()) {
            out += "{}";
            return;
        }
        // Keys from leading go in first, so the second loop must skip those already taken or they
        // would be written twice. With leading {"name"} and members a, name, z, the order is name,
        // a, z.
        QStringList keys;
        for (const char *key : leading)
            if (object.contains(QLatin1String(key)))
                keys.append(QLatin1String(key));
        for (const QString &key : object.keys())
            if (!keys.contains(key))
                keys.append(key);
        out += "{\n";
        for (qsizetype i = 0; i < keys.size(); ++i) {
            Indent(depth + 1);
            String(keys[i]);
            out += ": ";
            Value(object.value(keys[i]), depth + 1);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        Indent(depth);
        out += '}';
    }

    void Array(const QJsonArray &array, int depth) {
        if (array.isEmpty()) {
            out += "[]";
            return;
        }
        // One value that is not a number breaks the whole list over lines. In [[1, 2], [3, 4]] the
        // outer list is broken and each inner one stays on a line.
        bool numbers = true;
        for (const QJsonValue &value : array)
            numbers = numbers && value.isDouble();
        if (numbers) {
            out += '[';
            for (qsizetype i = 0; i < array.size(); ++i) {
                if (i)
                    out += ", ";
                Number(array.at(i).toDouble());
            }
            out += ']';
            return;
        }
        out += "[\n";
        for (qsizetype i = 0; i < array.size(); ++i) {
            Indent(depth + 1);
            Value(array.at(i), depth + 1);
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        Indent(depth);
        out += ']';
    }

    void Number(double value) {
        // JSON has no text for these; the writers above never give them.
        if (!std::isfinite(value)) {
            out += '0';
            return;
        }
        // to_chars writes no terminating zero, so the length comes from its end pointer. A float
        // 0.1 held as the double 0.10000000149011612 equals its float form and prints as 0.1.
        char text[32];
        const float single = static_cast<float>(value);
        const std::to_chars_result end = static_cast<double>(single) == value
                                             ? std::to_chars(text, text + sizeof text, single)
                                             : std::to_chars(text, text + sizeof text, value);
        out.append(text, static_cast<qsizetype>(end.ptr - text));
    }

    // UTF-8 between quotes; the quote, the backslash and control characters escaped.
    void String(const QString &text) {
        static const char hex[] = "0123456789abcdef";
        out += '"';
        for (const char c : text.toUtf8()) {
            // Where char is signed, the bytes of a non-ASCII character are negative and would pass
            // for control characters in the test below.
            const unsigned char byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\t') {
                out += "\\t";
            } else if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xf];
            } else {
                out += c;
            }
        }
        out += '"';
    }

    // Held by reference, so the caller's list must outlive the printer.
    const std::vector<const char *> &leading;
};

} // namespace

QByteArray WriteReadableJson(const QJsonObject &top, const std::vector<const char *> &leading) {
    CReadablePrinter printer(leading);
    // A scene of twenty figures is some hundred kilobytes: grow in few steps.
    printer.out.reserve(1 << 18);
    printer.Value(top, 0);
    printer.out += '\n';
    return printer.out;
}

} // namespace doc
