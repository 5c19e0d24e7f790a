// Name-to-variable map with typed lookups.
#include "rs_variabledict.h"

// Keeps variables by name and gives them out by name and type. The add overloads differ only in
// the RS_Variable constructor they select, and the getters share lookup, returning def when it
// yields null.
void RS_VariableDict::add(std::string const& name, RS_Vector const& value, int code)
{
    // RS_Variable has no default constructor, so assigning through operator[] would not compile
    // here.
    if (!name.empty())
        variables.insert_or_assign(name, RS_Variable(value, code));
}

void RS_VariableDict::add(std::string const& name, std::string const& value, int code)
{
    if (!name.empty())
        variables.insert_or_assign(name, RS_Variable(value, code));
}

void RS_VariableDict::add(std::string const& name, int value, int code)
{
    if (!name.empty())
        variables.insert_or_assign(name, RS_Variable(value, code));
}

void RS_VariableDict::add(std::string const& name, double value, int code)
{
    if (!name.empty())
        variables.insert_or_assign(name, RS_Variable(value, code));
}

RS_Variable const* RS_VariableDict::lookup(std::string const& name, RS2::VariableType type) const
{
    const auto it = variables.find(name);
    // A variable of another type counts as absent and is not converted: after adding the int 4,
    // getDouble returns def.
    if (it == variables.end() || it->second.getType() != type)
        return nullptr;
    // Points into the map; it stays usable until the entry is erased, since a rehash does not move
    // elements.
    return &it->second;
}

RS_Vector RS_VariableDict::getVector(std::string const& name, RS_Vector const& def) const
{
    const RS_Variable* v = lookup(name, RS2::VariableVector);
    return v ? v->getVector() : def;
}

std::string RS_VariableDict::getString(std::string const& name, std::string const& def) const
{
    const RS_Variable* v = lookup(name, RS2::VariableString);
    return v ? v->getString() : def;
}

int RS_VariableDict::getInt(std::string const& name, int def) const
{
    const RS_Variable* v = lookup(name, RS2::VariableInt);
    return v ? v->getInt() : def;
}

double RS_VariableDict::getDouble(std::string const& name, double def) const
{
    const RS_Variable* v = lookup(name, RS2::VariableDouble);
    return v ? v->getDouble() : def;
}
