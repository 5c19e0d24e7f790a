// One named drawing setting: a value of one of four types with the DXF group code it is written under.
#pragma once

#include <string>

#include "rs.h"
#include "rs_vector.h"

class RS_Variable {
public:
    RS_Variable(std::string const& value, int code);
    RS_Variable(int value, int code);
    RS_Variable(double value, int code);
    RS_Variable(RS_Vector const& value, int code);

    // Each setter switches the type; the code stays.
    void setString(std::string const& value);
    void setInt(int value);
    void setDouble(double value);
    void setVector(RS_Vector const& value);

    // The stored field, whatever the type.
    std::string getString() const { return stringValue; }
    int getInt() const { return intValue; }
    double getDouble() const { return doubleValue; }
    RS_Vector getVector() const { return vectorValue; }
    RS2::VariableType getType() const { return type; }
    int getCode() const { return code; }

private:
    std::string stringValue;
    int intValue = 0;
    double doubleValue = 0.0;
    RS_Vector vectorValue{false};
    RS2::VariableType type = RS2::VariableVoid;
    int code = 0;
};
