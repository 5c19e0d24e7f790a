// A value of the parsed project text, as the project reader reads it.
#pragma once


#include <simdjson.h>

#include "rs_math.h"
#include "rs_vector.h"

class LC_KepJsonItem {
public:
    LC_KepJsonItem() = default;
    explicit LC_KepJsonItem(simdjson::dom::element value) : value(value), present(true) {}

    bool exists() const { return present; }
    bool isObject() const { return is(simdjson::dom::element_type::OBJECT); }
    bool isArray() const { return is(simdjson::dom::element_type::ARRAY); }
    bool isString() const { return is(simdjson::dom::element_type::STRING); }
    bool isNumber() const
    {
        return is(simdjson::dom::element_type::DOUBLE) || is(simdjson::dom::element_type::INT64)
            || is(simdjson::dom::element_type::UINT64);
    }
    bool isBool() const { return is(simdjson::dom::element_type::BOOL); }
    bool isTrue() const
    {
        bool flag = false;
        return is(simdjson::dom::element_type::BOOL) && value.get_bool().get(flag) == simdjson::SUCCESS && flag;
    }
    // The number as a double; 0 for anything else.
    double number() const
    {
        double out = 0.0;
        if (!isNumber() || value.get_double().get(out) != simdjson::SUCCESS) {
            return 0.0;
        }
        return out;
    }
    // The number cut to an int, held at the int's range.
    int integer() const { return RS_Math::heldInt(number()); }
    // The string up to its first NUL; null for anything else.
    const char* text() const
    {
        const char* out = nullptr;
        if (!isString() || value.get_c_str().get(out) != simdjson::SUCCESS) {
            return nullptr;
        }
        return out;
    }
    // The first member of an object whose key matches, ignoring ASCII case up to its first NUL, as the project
    // files have always been read; none when this is no object or has no such key.
    LC_KepJsonItem member(const char* key) const;
    // Calls visit(key, value) for each member of an object, in the order of the file.
    template <class Visit> void forEachMember(Visit visit) const
    {
        simdjson::dom::object object;
        if (!isObject() || value.get_object().get(object) != simdjson::SUCCESS) {
            return;
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            visit(it.key_c_str(), LC_KepJsonItem(it.value()));
        }
    }
    // Calls visit(value) for each entry of an array, in order, until it answers false.
    template <class Visit> void forEachEntry(Visit visit) const
    {
        simdjson::dom::array array;
        if (!isArray() || value.get_array().get(array) != simdjson::SUCCESS) {
            return;
        }
        for (simdjson::dom::element entry : array) {
            if (!visit(LC_KepJsonItem(entry))) {
                return;
            }
        }
    }

    // --- Values as the format reads them ---
    // The string a key holds; null when it holds none.
    const char* textOf(const char* key) const { return member(key).text(); }
    // True, with out set, when the key holds a finite number within the format's coordinate range.
    bool coordinateOf(const char* key, double& out) const;
    // JSON true, or a number other than zero.
    bool flag() const { return isTrue() || (isNumber() && number() != 0.0); }
    // An object's "x" and "y" as a point, both coordinates within range.
    bool point(RS_Vector& out) const;

private:
    bool is(simdjson::dom::element_type type) const { return present && value.type() == type; }

    simdjson::dom::element value;
    bool present = false;
};
