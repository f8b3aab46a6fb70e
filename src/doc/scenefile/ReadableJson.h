// JSON text for people as well as readers: leading keys first, number lists on one line, floats short.
#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <vector>

namespace doc {

// The text of top, indented by four spaces per level. In every object the keys named in leading
// come first, in that order, then the others in the object's own (sorted) order. A list holding
// only numbers stays on one line. Every number is written as the shortest text that reads back
// as the same float, or as the same double where it is not a float.
QByteArray WriteReadableJson(const QJsonObject &top, const std::vector<const char *> &leading);

} // namespace doc
