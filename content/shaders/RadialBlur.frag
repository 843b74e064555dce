#version 330 core
// Radial blur from the centre of the screen: "_Samples" taps along the line towards the
// centre, spread over "_EffectAmount" of the distance; 0 leaves the image as it is.
uniform sampler2D _MainTex;
uniform float _EffectAmount;
uniform float _Samples;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec2 toCentre = vec2(0.5) - uv;
  int n = int(clamp(_Samples, 1.0, 32.0));
  vec4 sum = vec4(0.0);
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(max(n - 1, 1));
    sum += texture(_MainTex, uv + toCentre * (_EffectAmount * t));
  }
  fragColor = sum / float(n);
}
