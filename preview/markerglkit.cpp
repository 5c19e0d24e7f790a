// The shader file pair of the OpenGL marker view's kit.
#include "markerglkit.h"

#include <fstream>
#include <sstream>

#include "lc_previewlog.h"

// Reads the vertex file, then the fragment file, each through its own stream with exceptions on,
// so a failed open is logged and the loop still reaches the other path.
Shader::Shader(const char* vertexPath, const char* fragmentPath)
{
    for (const char* path : {vertexPath, fragmentPath}) {
        std::ifstream file;
        file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        try {
            file.open(path);
            std::stringstream text;
            text << file.rdbuf();
        } catch (const std::ios_base::failure& e) {
            qCWarning(lcPreview) << "Shader File Error:" << e.what();
        }
    }
}
