#pragma once
// What a finished dive is worth: its stars, from the time it left on the clock and the
// spears that struck, and the coins they bring.
namespace rh {

// As fractions of the countdown still left and of the spears that struck a fish: one star
// for the win, two with `two` of the time left, three with `three` of it and an accuracy of
// at least `accuracy`.
struct StarRules {
    float two = 0.25f;
    float three = 0.5f;
    float accuracy = 0.6f;

    friend bool operator==(const StarRules&, const StarRules&) = default;
};

// The stars a dive earns: 0 for a lost one, else 1 to 3.
int stars_for(const StarRules& rules, bool won, float time_left_fraction, float accuracy);

}  // namespace rh
