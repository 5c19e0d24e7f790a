// The rest of the OpenGL marker view's kit: small classes that hold nothing the view uses today. Shader reads a
// pair of shader files (and compiles nothing); the others are empty.
#pragma once

class Shader {
public:
    // Reads both files; a file that cannot be read is reported to the log. The id stays 0.
    Shader(const char* vertexPath, const char* fragmentPath);
    unsigned int id() const { return programId; }

private:
    unsigned int programId = 0;
};

class Texture {};
class GraphicScene {};
class MarkerLineItem {};
class MarkerDashLineItem {};
