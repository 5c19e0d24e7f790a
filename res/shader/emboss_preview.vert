// The relief's vertices: a world position, a colour and an unnormalised normal.
#ifdef GL_ES
precision highp float;
#endif

attribute vec3 aPos;
attribute vec3 aColor;
attribute vec3 aNormal;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vColor;
varying vec3 vNormal;
varying vec3 vWorld;

void main()
{
    vec4 world = modelMatrix * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = projectionMatrix * viewMatrix * world;
    vColor = aColor;
    vNormal = normalMatrix * aNormal;
}
