#version 400 core
// The photo's own colours; the vertex colour is not used.
in vec3 colour;
in vec2 uv;
uniform sampler2D sampler;
out vec4 fragColour;
void main()
{
    fragColour = texture(sampler, uv);
}
