#pragma once

// A second-order filter (the usual cookbook shapes); coefficients may change per sample for sweeps.
class Biquad {
public:
    enum class Shape { LowPass, HighPass, BandPass, Peak, LowShelf };

    Biquad(Shape filterShape, float frequency, float q, float gainDecibels = 0);

    void Set(float frequency, float q, float gainDecibels = 0);
    float Process(float input);

private:
    Shape shape;
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
