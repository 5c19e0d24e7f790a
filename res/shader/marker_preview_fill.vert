#version 400 core
// The marker preview's crosses and outline: widget pixels through the view matrix, their colour passed on.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 viewMatrix;
out vec3 colour;
out vec2 uv;
void main()
{
    gl_Position = viewMatrix * vec4(aPos, 1.0);
    colour = aColor;
    uv = aUV;
}
