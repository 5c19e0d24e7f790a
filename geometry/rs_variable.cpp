// Typed drawing variables.
#include "rs_variable.h"

// Stores a value in the field of its type and sets the type tag to match; the constructors set the
// code and then use the same setters. The other fields keep their old contents, so the tag tells
// which one is current.
RS_Variable::RS_Variable(std::string const& value, int c) : code(c) { setString(value); }

RS_Variable::RS_Variable(int value, int c) : code(c) { setInt(value); }

RS_Variable::RS_Variable(double value, int c) : code(c) { setDouble(value); }

RS_Variable::RS_Variable(RS_Vector const& value, int c) : code(c) { setVector(value); }

void RS_Variable::setString(std::string const& value)
{
    stringValue = value;
    type = RS2::VariableString;
}

void RS_Variable::setInt(int value)
{
    intValue = value;
    type = RS2::VariableInt;
}

void RS_Variable::setDouble(double value)
{
    doubleValue = value;
    type = RS2::VariableDouble;
}

void RS_Variable::setVector(RS_Vector const& value)
{
    vectorValue = value;
    type = RS2::VariableVector;
}
