// The relief's Phong light: diffuse and ambient in the surface colour, highlights in the light's colour.
#ifdef GL_ES
precision highp float;
#endif

// The direction the light travels, from the light towards the surface.
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform float specularIntensity;
uniform float shiness;
uniform vec3 ambientColor;
uniform vec3 cameraPosition;

varying vec3 vColor;
varying vec3 vNormal;
varying vec3 vWorld;

void main()
{
    vec3 N = normalize(vNormal);
    vec3 L = normalize(lightDirection);
    vec3 V = normalize(vWorld - cameraPosition);
    float lit = dot(-L, N);
    vec3 diffuse = lightColor * clamp(lit, 0.0, 1.0) * vColor;
    float facing = step(0.0, lit);
    vec3 R = normalize(reflect(L, N));
    float shine = pow(clamp(dot(R, -V), 0.0, 1.0), shiness);
    vec3 specular = lightColor * shine * facing * specularIntensity;
    vec3 ambient = vColor * ambientColor;
    gl_FragColor = vec4(diffuse + specular + ambient, 1.0);
}
