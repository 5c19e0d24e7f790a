#version 400 core
// Crosses and outline in their vertex colour.
in vec3 colour;
in vec2 uv;
out vec4 fragColour;
void main()
{
    fragColour = vec4(colour, 1.0);
}
