#version 330 core
// Colour grading through a 16-step lookup strip: "_LUT" is 256 x 16 texels, sixteen 16 x 16
// tiles side by side, tile = blue, x in a tile = red, y = green. "_Contribution" blends from
// the source colour (0) to the graded one (1).
uniform sampler2D _MainTex;
uniform sampler2D _LUT;
uniform float _Contribution;
in vec2 uv;
out vec4 fragColor;

vec3 lookup(vec3 c) {
  float b = clamp(c.b, 0.0, 1.0) * 15.0;
  float b0 = floor(b);
  float b1 = min(b0 + 1.0, 15.0);
  vec2 rg = clamp(c.rg, 0.0, 1.0) * 15.0 + 0.5;
  vec2 uv0 = vec2((b0 * 16.0 + rg.x) / 256.0, rg.y / 16.0);
  vec2 uv1 = vec2((b1 * 16.0 + rg.x) / 256.0, rg.y / 16.0);
  return mix(texture(_LUT, uv0).rgb, texture(_LUT, uv1).rgb, b - b0);
}

void main() {
  vec4 src = texture(_MainTex, uv);
  fragColor = vec4(mix(src.rgb, lookup(src.rgb), clamp(_Contribution, 0.0, 1.0)), src.a);
}
