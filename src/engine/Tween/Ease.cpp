/*
 * Turns linear progress into eased progress with one closed formula per curve, and converts eases
 * to and from their names. EvaluateEase settles both ends first, so the formulas only see values
 * strictly between 0 and 1. The power, bounce and flash curves share small helpers, with the In
 * and InOut forms of bounce built by mirroring OutBounce. The name functions use the enum value as
 * an index into the name table, so the table must keep the order of the enum.
 */
#include "engine/Tween/Ease.h"

#include <iterator>
#include <cmath>

namespace gv {

namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the Back curves (about 10 %), as published.
constexpr float kBackOvershoot = 1.70158f;
// The InOut form runs each half in half the time and height, and uses this larger constant, about
// 2.595.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// Period constants of the Elastic curves (a third of a cycle per 0.1 of progress).
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
// One full swing takes 4.5 / 20 = 0.225 of the progress here, against 0.3 for the In and Out
// forms.
constexpr float kElasticPeriodInOut = 2.0f * kPi / 4.5f;
// Blinks of the Flash curves; odd, so the last half-blink ends on the end value.
constexpr int kFlashCount = 3;

constexpr auto& kNames = EnumNames<Ease>::kNames;
// Checks the count only, not the order, and counts up to InOutFlash: an ease added after it must
// take its place here.
static_assert(static_cast<size_t>(Ease::InOutFlash) + 1 == std::size(kNames), "one name per ease");

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }
// Two half-size power curves that meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and
// t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, int power) {
    float p = static_cast<float>(power);
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Triangle wave up and down kFlashCount times over the shaped progress.
float FlashWave(float shaped) {
    float phase = shaped * static_cast<float>(kFlashCount);
    float blink = std::floor(phase);
    float within = phase - blink;
    // Even stretches rise and odd ones fall: 0.4 gives phase 1.2, so 1 - 0.2 = 0.8. A shaped value
    // that rounds up to 1 gives phase 3, which is odd with nothing left over, and so still ends on
    // 1.
    return static_cast<int>(blink) % 2 == 0 ? within : 1.0f - within;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // Exact ends matter because some formulas miss them: InExpo would start at 2^-10, about 0.001,
    // and OutExpo would stop as far short of 1.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            // The phase shift puts the sine at -1 when t reaches 1, where the power is 1, so the
            // curve arrives at 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut)) / 2.0f + 1.0f;
        // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors this above 1.
        case Ease::InBack: return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            float c = kBackOvershootInOut;
            return t < 0.5f ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce at double speed and half height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash: return FlashWave(t);
        case Ease::InFlash: return FlashWave(InPower(t, 2));
        case Ease::OutFlash: return FlashWave(OutPower(t, 2));
        case Ease::InOutFlash: return FlashWave(InOutPower(t, 2));
    }
    // Reached only by a value outside the enum, which plays as linear, in line with the name
    // EaseName gives it.
    return t;
}

std::string_view EaseName(Ease ease) {
    auto index = static_cast<size_t>(ease);
    return index < std::size(kNames) ? kNames[index] : std::string_view{"Linear"};
}

// Matches the exact spelling, including case. The caller decides what an unknown name falls back
// to.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace gv
