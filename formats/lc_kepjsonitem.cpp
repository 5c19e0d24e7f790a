// A value of the parsed project text, read as the project format reads its values.
#include "lc_kepjsonitem.h"

#include <cmath>

#include "lc_kepformat.h"

namespace {

// Key lookup ignores ASCII letter case and stops at the first NUL, as the project files have always been read.
bool kepSameKey(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        const int la = ca >= 'A' && ca <= 'Z' ? ca + ('a' - 'A') : ca;
        const int lb = cb >= 'A' && cb <= 'Z' ? cb + ('a' - 'A') : cb;
        if (la != lb) {
            return false;
        }
        if (ca == '\0') {
            return true;
        }
    }
}

} // namespace

LC_KepJsonItem LC_KepJsonItem::member(const char* key) const
{
    simdjson::dom::object object;
    if (!isObject() || value.get_object().get(object) != simdjson::SUCCESS) {
        return {};
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (kepSameKey(it.key_c_str(), key)) {
            return LC_KepJsonItem(it.value());
        }
    }
    return {};
}

bool LC_KepJsonItem::coordinateOf(const char* key, double& out) const
{
    const LC_KepJsonItem item = member(key);
    if (!item.isNumber()) {
        return false;
    }
    const double value = item.number();
    if (!std::isfinite(value) || std::fabs(value) > LC_KepFormat::MaxCoordinate) {
        return false;
    }
    out = value;
    return true;
}

bool LC_KepJsonItem::point(RS_Vector& out) const
{
    double x = 0.0;
    double y = 0.0;
    if (!coordinateOf(LC_KepFormat::KeyX, x) || !coordinateOf(LC_KepFormat::KeyY, y)) {
        return false;
    }
    out = RS_Vector(x, y);
    return true;
}
