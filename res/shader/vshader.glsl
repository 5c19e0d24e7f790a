// The G-code 3D view's vertices: position, colour and the start triple (a component above 65535 is "none").
// Both start x and y real: the line's start point, for dashes; start x none: a texture coordinate in start y
// and z; start x and y none and start z real: a point of start z pixels.
#ifdef GL_ES
precision highp float;
#endif

uniform mat4 mvp_matrix;
uniform mat4 mv_matrix;

attribute vec4 a_position;
attribute vec4 a_color;
attribute vec4 a_start;

varying vec4 v_color;
varying vec2 v_position;
varying vec2 v_start;
varying vec2 v_texcoord;

bool isNone(float component)
{
    return component > 65535.0;
}

void main()
{
    v_color = a_color;
    v_position = (mv_matrix * a_position).xy;
    gl_PointSize = 1.0;
    if (!isNone(a_start.x) && !isNone(a_start.y)) {
        v_start = (mv_matrix * a_start).xy;
        v_texcoord = vec2(65536.0, 0.0);
    } else {
        v_start = a_start.xy;
        v_texcoord = a_start.yz;
        if (isNone(a_start.y) && !isNone(a_start.z))
            gl_PointSize = a_start.z;
    }
    gl_Position = mvp_matrix * a_position;
}
