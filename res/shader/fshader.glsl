// The G-code 3D view's fragments: rapid moves dashed along their main screen direction, textured triangles
// (a raster program's picture) from their texture, everything else in its vertex colour.
#ifdef GL_ES
precision highp float;
#endif

uniform sampler2D texture;
// 1 while a drawable's triangles are drawn with a texture bound.
uniform float textured;

varying vec4 v_color;
varying vec2 v_position;
varying vec2 v_start;
varying vec2 v_texcoord;

void main()
{
    if (v_start.x <= 65535.0) {
        vec2 delta = v_position - v_start;
        float coordinate = abs(delta.x) > abs(delta.y) ? gl_FragCoord.x : gl_FragCoord.y;
        if (cos(coordinate / 2.0) > 0.0)
            discard;
    }
    if (textured > 0.5 && v_texcoord.x <= 65535.0)
        gl_FragColor = vec4(texture2D(texture, v_texcoord).rgb, 1.0);
    else
        gl_FragColor = v_color;
}
