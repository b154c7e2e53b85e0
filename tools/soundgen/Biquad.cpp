/*
 * Turns a shape, frequency and q into five coefficients, then filters samples one by one. Set
 * changes only the coefficients and Process only the two past inputs and outputs, so a sweep can
 * retune mid-signal without losing the filter's state.
 */
#include "Biquad.hpp"

#include <algorithm>
#include <cmath>

#include "Signal.hpp"

Biquad::Biquad(Shape filterShape, float frequency, float q, float gainDecibels) : shape(filterShape) {
    Set(frequency, q, gainDecibels);
}

void Biquad::Set(float frequency, float q, float gainDecibels) {
    // Staying below half the sample rate keeps sin(w), and so alpha and a0, above zero.
    const float w = 2.f * 3.14159265f * std::clamp(frequency, 10.f, Signal::RATE * 0.45f) / Signal::RATE;
    const float cosW = std::cos(w);
    const float alpha = std::sin(w) / (2.f * std::max(q, 0.05f));
    float a0 = 1;
    switch (shape) {
        case Shape::LowPass:
            b0 = (1 - cosW) / 2;
            b1 = 1 - cosW;
            b2 = b0;
            a0 = 1 + alpha;
            a1 = -2 * cosW;
            a2 = 1 - alpha;
            break;
        case Shape::HighPass:
            b0 = (1 + cosW) / 2;
            b1 = -(1 + cosW);
            b2 = b0;
            a0 = 1 + alpha;
            a1 = -2 * cosW;
            a2 = 1 - alpha;
            break;
        case Shape::BandPass:
            // The centre passes at gain 1 whatever q is; a higher q only narrows the band.
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cosW;
            a2 = 1 - alpha;
            break;
        case Shape::Peak: {
            // The square root of the linear gain, since the centre gets a * a: +6 dB gives 1.41,
            // squared about 2.
            const float a = std::pow(10.f, gainDecibels / 40.f);
            b0 = 1 + alpha * a;
            b1 = -2 * cosW;
            b2 = 1 - alpha * a;
            a0 = 1 + alpha / a;
            a1 = -2 * cosW;
            a2 = 1 - alpha / a;
            break;
        }
        case Shape::LowShelf: {
            const float a = std::pow(10.f, gainDecibels / 40.f);
            const float root = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) - (a - 1) * cosW + root);
            b1 = 2 * a * ((a - 1) - (a + 1) * cosW);
            b2 = a * ((a + 1) - (a - 1) * cosW - root);
            a0 = (a + 1) + (a - 1) * cosW + root;
            a1 = -2 * ((a - 1) + (a + 1) * cosW);
            a2 = (a + 1) + (a - 1) * cosW - root;
            break;
        }
    }
    // Process has no a0 term, so the others are scaled to make it 1.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 /= a0;
    a2 /= a0;
}

float Biquad::Process(float input) {
    const float output = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older values move first, or the previous input would be lost.
    x2 = x1;
    x1 = input;
    y2 = y1;
    y1 = output;
    return output;
}
