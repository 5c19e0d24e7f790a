// The drawing's named settings ("$INSUNITS", grid and ruler values), read and written by the DXF filter.
#pragma once

#include <string>
#include <unordered_map>

#include "rs_variable.h"
#include "rs_vector.h"

class RS_VariableDict {
public:
    using Map = std::unordered_map<std::string, RS_Variable>;

    // An empty name adds nothing; an existing variable of that name is replaced whatever its type.
    void add(std::string const& name, RS_Vector const& value, int code);
    void add(std::string const& name, std::string const& value, int code);
    void add(std::string const& name, int value, int code);
    void add(std::string const& name, double value, int code);

    // The value when the variable exists with the matching type, else def.
    RS_Vector getVector(std::string const& name, RS_Vector const& def) const;
    std::string getString(std::string const& name, std::string const& def) const;
    int getInt(std::string const& name, int def) const;
    double getDouble(std::string const& name, double def) const;

    void remove(std::string const& name) { variables.erase(name); }
    void clear() { variables.clear(); }
    int count() const { return static_cast<int>(variables.size()); }

    Map const& getVariableDict() const { return variables; }
    Map& getVariableDict() { return variables; }

private:
    RS_Variable const* lookup(std::string const& name, RS2::VariableType type) const;

    Map variables;
};
